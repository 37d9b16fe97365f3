/*
 * Draws each preset-bar icon kind into a BarDrawRecorder and checks the recorded paths, strings
 * and colours against geometry worked out from the button's square. slotButton builds a button of
 * the bar's slot size. drawIcon draws it and checks that every path it made was released.
 * expectStar checks a ten-vertex star against an outer and an inner radius. Star sizes follow the
 * side of the square: in the slot the favourite star's outer radius is 6.5, and every slot star's
 * inner radius is half its outer one.
 */
#include "BarDrawRecorder.h"

#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarLabelOnOffButton.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bar_test;

// The bar's slot size: 22 x 26 with radii (0, 4) leaves an inner rect of 22 x 18 (s = 13).
std::unique_ptr<PresetBarLabelOnOffButton> slotButton(ZYQPresetBarIconKind kind,
                                                      const ZYQRect& rect = {100., 0., 122., 26.}) {
    // The label "1" is what the label-drawing and star kinds are expected to write; the tests
    // below match that exact string.
    auto button = std::make_unique<PresetBarLabelOnOffButton>(rect, 118, "1", kind);
    button->setCornerRadii(0., 4.);
    return button;
}

// Plain Euclidean distance, used to test that points lie on a circle of a given radius around the
// centre.
double distanceFrom(const ZYQPoint& centre, const ZYQPoint& p) { return std::hypot(p.x - centre.x, p.y - centre.y); }

// The distances of a star's ten vertices from the centre.
void expectStar(const Points& star, const ZYQPoint& centre, double outer, double inner) {
    // The first vertex is at the centre's x and `outer` below the centre's y. Even-indexed
    // vertices lie on the outer radius and odd ones on the inner, so the ten alternate point and
    // notch.
    ASSERT_EQ(star.size(), 10u);
    EXPECT_NEAR(star[0].x, centre.x, 1e-9);
    EXPECT_NEAR(star[0].y, centre.y - outer, 1e-9);
    for (size_t k = 0; k < star.size(); ++k)
        EXPECT_NEAR(distanceFrom(centre, star[k]), k % 2 == 0 ? outer : inner, 1e-9) << "vertex " << k;
}

void drawIcon(const std::unique_ptr<PresetBarLabelOnOffButton>& button, BarDrawRecorder& context) {
    button->draw(&context);
    // Checked after every draw, so a path that is created but not released while drawing fails the
    // test that drew it.
    EXPECT_TRUE(context.allPathsReleased());
}

// Midpoint of the default slot rect {100, 0, 122, 26}: x = (100 + 122) / 2 = 111 and y = 26 / 2 =
// 13.
const ZYQPoint kCentre{111., 13.};

TEST(IconPainters, AssignIsARingWithTicksAndAStar) {
    auto button = slotButton(kIconAssign);
    BarDrawRecorder context;
    drawIcon(button, context);
    // Assign draws three paths in order: the ring, the ticks, then the star.
    ASSERT_EQ(context.paths.size(), 3u);

    const DrawnPath& ring = context.paths[0];
    EXPECT_EQ(ring.mode, kZYQPathStroked);
    // The ring is four arcs of 19 points each, and every point is 6 from the centre.
    ASSERT_EQ(ring.subpaths.size(), 4u);
    for (const Points& arc : ring.subpaths) {
        ASSERT_EQ(arc.size(), 19u);
        for (const ZYQPoint& p : arc)
            EXPECT_NEAR(distanceFrom(kCentre, p), 6., 1e-9);
    }

    const DrawnPath& ticks = context.paths[1];
    ASSERT_EQ(ticks.subpaths.size(), 4u);
    for (const Points& tick : ticks.subpaths) {
        ASSERT_EQ(tick.size(), 2u);
        // Each tick runs outward from 5.55, just inside the radius-6 ring, to 8, outside it.
        EXPECT_NEAR(distanceFrom(kCentre, tick[0]), 5.55, 1e-9);
        EXPECT_NEAR(distanceFrom(kCentre, tick[1]), 8., 1e-9);
    }

    const DrawnPath& star = context.paths[2];
    EXPECT_EQ(star.mode, kZYQPathFilledEvenOdd);
    // The assign star is smaller than the slot stars: outer radius 4.55 against 6 and 6.5 below,
    // with the inner radius again half of that.
    expectStar(star.subpaths.at(0), kCentre, 4.55, 2.275);
    EXPECT_TRUE(sameColor(star.fill, kLabelTextColor));
}

TEST(IconPainters, SlotStarsCarryTheirLabel) {
    const struct {
        ZYQPresetBarIconKind kind;
        int32_t mode;
        double outer;
        double inner;
        double textSide;
    } cases[] = {
        {kIconUserDefault, kZYQPathStroked, 6., 3., 5.4},
        {kIconFavorite, kZYQPathFilledEvenOdd, 6.5, 3.25, 5.85},
    };
    // User default is a stroked outline and favourite a filled star. In both rows the text
    // square's side is 0.9 of the outer radius: 0.9 x 6 = 5.4 and 0.9 x 6.5 = 5.85.
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        auto button = slotButton(c.kind);
        BarDrawRecorder context;
        drawIcon(button, context);
        // Each slot star is one path plus one separate string for its label.
        ASSERT_EQ(context.paths.size(), 1u);
        EXPECT_EQ(context.paths[0].mode, c.mode);
        expectStar(context.paths[0].subpaths.at(0), kCentre, c.outer, c.inner);
        ASSERT_EQ(context.strings.size(), 1u);
        EXPECT_EQ(context.strings[0].text, "1");
        EXPECT_NEAR(context.strings[0].rect.getWidth(), c.textSide, 1e-9);
        EXPECT_NEAR(context.strings[0].rect.getHeight(), c.textSide, 1e-9);
    }
}

// The favourite's filled star carries its digit in the bar background colour, so the digit reads
// as a hole cut into the star.
TEST(IconPainters, FavoriteDigitIsKnockedOutInTheBackColour) {
    auto button = slotButton(kIconFavorite);
    BarDrawRecorder context;
    drawIcon(button, context);
    ASSERT_EQ(context.strings.size(), 1u);
    EXPECT_EQ(colorText(context.strings[0].color), colorText(kBarBackgroundColor));

    // The user-default star's label is in the icon colour, dimmed with it.
    auto dimmed = slotButton(kIconUserDefault);
    dimmed->setDimmed(true);
    BarDrawRecorder dimmedContext;
    drawIcon(dimmed, dimmedContext);
    // Dimming gives the star's stroke and its label the same colour value.
    EXPECT_EQ(colorText(dimmedContext.paths[0].frame), "184,184,184,76");
    EXPECT_EQ(colorText(dimmedContext.strings[0].color), "184,184,184,76");
}

TEST(IconPainters, TinyButtonsKeepTheirShapesSane) {
    // Inner rect 6 x 6 (s = 1): radii fall back to 1, the ticks start inside the ring.
    auto userDefault = slotButton(kIconUserDefault, {0., 0., 6., 6.});
    userDefault->setCornerRadii(0., 0.);
    BarDrawRecorder context;
    drawIcon(userDefault, context);
    // With both radii at 1, all ten vertices lie on a circle of radius 1 around (3, 3).
    expectStar(context.paths.at(0).subpaths.at(0), {3., 3.}, 1., 1.);

    auto assign = slotButton(kIconAssign, {0., 0., 6., 6.});
    assign->setCornerRadii(0., 0.);
    BarDrawRecorder assignContext;
    drawIcon(assign, assignContext);
    // The ring radius is read from the first arc point rather than assumed; each tick must start
    // no farther out than it.
    const double ring = distanceFrom({3., 3.}, assignContext.paths.at(0).subpaths.at(0).at(0));
    for (const Points& tick : assignContext.paths.at(1).subpaths)
        EXPECT_LE(distanceFrom({3., 3.}, tick[0]), ring + 1e-9);

    // A wide button draws in the square of its shorter side, centred.
    auto wide = slotButton(kIconFavorite, {0., 0., 60., 26.});
    BarDrawRecorder wideContext;
    drawIcon(wide, wideContext);
    // The shorter side, 26, equals the slot's height, so the favourite star keeps its slot radii
    // of 6.5 and 3.25, centred at x = 60 / 2 = 30.
    expectStar(wideContext.paths.at(0).subpaths.at(0), {30., 13.}, 6.5, 3.25);
}

TEST(IconPainters, EveryKindDrawsItsFigureInsteadOfTheLabel) {
    const std::vector<std::string> none;
    // Kind 0 is left out because it draws the plain label; the loop stops before kIconKindCount.
    for (int kind = 1; kind < kIconKindCount; ++kind) {
        SCOPED_TRACE(kind);
        auto button = slotButton(static_cast<ZYQPresetBarIconKind>(kind), {0., 0., 40., 40.});
        BarDrawRecorder context;
        drawIcon(button, context);
        // Each figure kind must leave at least one path or line.
        EXPECT_FALSE(context.paths.empty() && context.lines.empty());
        std::vector<std::string> expected = none;
        // Only the listed kinds write text, and each writes exactly the strings shown; every other
        // kind writes none, not even its label.
        if (kind == kIconLoudnessBars || kind == kIconLoudnessReading)
            expected = {"LU"};
        else if (kind == kIconRmsReading)
            expected = {"RMS"};
        else if (kind == kIconStarLabel || kind == kIconUserDefault || kind == kIconFavorite)
            expected = {"1"};
        EXPECT_EQ(context.texts(), expected);
    }
    // Kind 0 and kinds past the set draw the label.
    for (int kind : {0, 21, 200}) {
        // Uses the default slot rect; kinds 0, 21 and 200 must write only the label and no path.
        auto button = slotButton(static_cast<ZYQPresetBarIconKind>(kind));
        BarDrawRecorder context;
        button->draw(&context);
        EXPECT_EQ(context.texts(), std::vector<std::string>{"1"}) << kind;
        EXPECT_TRUE(context.paths.empty()) << kind;
    }
}

}  // namespace
