/*
 * Tests the zoom: the clamp on stored factors and, through BarActionFixture, the zoom button's
 * wheel, reset clicks and menu, the cap from the main screen and the corner-grip drag. The editor
 * works in points while the platform sees pixels, so pixel scales each point by the current
 * effective zoom before a click or move. setZoom changes the scale through the manager and ticks
 * so the bar picks it up; choose finds a menu item by title and clicks its centre. Results are
 * read from requestedZoom, the button label and the manager's stored percentage.
 */
#include "BarActionFixture.h"

#include "gui/editor/ZYQZoom.h"
#include "presetbar/PresetBarMainScreen.h"
#include "presetbar/PresetBarScaleMenu.h"
#include "presetbar/PresetBarScaleMenuButton.h"

#include <cmath>
#include <limits>
#include <string>

namespace {

using namespace bar_test;

// One 1440 x 900 screen whose work area is the whole frame.
std::vector<VSTGUI::Screen> laptopScreen() {
    VSTGUI::Screen screen;
    screen.frame = VSTGUI::CRect(0, 0, 1440, 900);
    screen.workArea = screen.frame;
    return {screen};
}

TEST(ZoomClamp, UnsetAndOutOfRangeFactors) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        double factor;
        double clamped;
    } cases[] = {{nan, 1.}, {inf, 1.}, {-inf, 1.}, {0., 1.}, {0.01, 1.}, {0.5, 0.7}, {1.234, 1.234}, {5., 4.}};
    // Rows: non-finite factors, 0 and 0.01 all give 1; 0.5 is raised to 0.7, 5 is cut to 4, and
    // 1.234 passes unchanged.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(ZYQsonics::clampZoom(c.factor), c.clamped) << c.factor;
}

class BarZoom : public BarActionFixture {
protected:
    void TearDown() override {
        // The screen source is reset before the base teardown, so a test that sets it does not
        // leave it for the next one.
        setPresetBarScreenSource(nullptr);
        BarActionFixture::TearDown();
    }
    PresetBarScaleMenuButton* button() const { return acting->views.zoomButton; }
    PresetBarScaleModalOptionMenuHandler* menu() const { return acting->views.zoomMenuHandler; }
    // A point of the editor (in points) where the platform sees it at the current zoom.
    VSTGUI::CPoint pixel(double x, double y) const {
        const double zoom = editor->effectiveZoom;
        // Example: after setZoom(1.5) the point (30, 13) goes out as about (44.9, 19.5), because
        // the effective zoom is 352 / 235, not exactly 1.5.
        return VSTGUI::CPoint(x * zoom, y * zoom);
    }
    void setZoom(double factor) {
        manager->setGuiScale(factor);
        tick();
    }
    void clickZoomButton(int32_t buttons = VSTGUI::kLButton) { platform()->click(pixel(30, 13), buttons); }
    // Clicks the zoom menu's item with the title.
    void choose(const std::string& title) {
        ASSERT_TRUE(menu()->isShown());
        for (const ZYQModalOptionMenuItem& item : menu()->getMenu()->getItems())
            if (title == item.title) {
                platform()->click(pixel((item.rect.left + item.rect.right) / 2., (item.rect.top + item.rect.bottom) / 2.));
                return;
            }
        // FAIL returns only from this helper; the calling test continues after the failure is
        // recorded.
        FAIL() << "no item " << title;
    }
    std::string label() const { return button()->getLabel(); }
};

TEST_F(BarZoom, WheelStepsAndResets) {
    openWithManager();
    tick();
    for (int notch = 0; notch < 5; ++notch)
        platform()->wheel(pixel(30, 13), 1.f);
    // Five notches from 100 % reach 125 %, so each notch is 5 %.
    EXPECT_NEAR(editor->requestedZoom, 1.25, 1e-9);
    EXPECT_EQ(label(), "125%");
    EXPECT_EQ(manager->guiScale(), 125);

    const int32_t resets[] = {VSTGUI::kLButton | VSTGUI::kDoubleClick, VSTGUI::kLButton | VSTGUI::kControl,
                              VSTGUI::kLButton | VSTGUI::kAlt};
    // A double click, a Ctrl-click and an Alt-click on the button each reset to 100 % without
    // opening the menu.
    for (int32_t buttons : resets) {
        SCOPED_TRACE(buttons);
        setZoom(1.5);
        ASSERT_EQ(label(), "150%");
        clickZoomButton(buttons);
        EXPECT_DOUBLE_EQ(editor->requestedZoom, 1.);
        EXPECT_EQ(label(), "100%");
        EXPECT_FALSE(menu()->isShown());
        EXPECT_EQ(button()->getValue(), 0.);
    }
    for (int notch = 0; notch < 5; ++notch)
        platform()->wheel(pixel(30, 13), 1.f, VSTGUI::kMouseWheelAxisY, VSTGUI::kShift);
    // With Shift each notch is 1 %: five notches from the reset give 105 %.
    EXPECT_NEAR(editor->requestedZoom, 1.05, 1e-9);
    EXPECT_EQ(label(), "105%");
}

TEST_F(BarZoom, MenuFitsTheEditorAndItsStepsKeepItOpen) {
    openWithManager();
    tick();
    clickZoomButton();
    ASSERT_TRUE(menu()->isShown());
    EXPECT_EQ(button()->getValue(), 1.);
    // At 100 % the menu would reach below the 235-point editor: it moves up to end at its edge.
    const ZYQRect placed = menu()->getMenu()->getViewSize();
    EXPECT_DOUBLE_EQ(placed.bottom, 235.);
    // A height of 228 ending at 235 puts the menu's top at 7.
    EXPECT_DOUBLE_EQ(placed.getHeight(), 228.);
    choose("Close");
    EXPECT_FALSE(menu()->isShown());
    EXPECT_EQ(button()->getValue(), 0.);

    setZoom(4.);
    clickZoomButton();
    choose("Increase 5%");
    // Increase at 400 % stays at the 4.0 cap, and the step items leave the menu open.
    EXPECT_DOUBLE_EQ(editor->requestedZoom, 4.);
    EXPECT_TRUE(menu()->isShown());
    EXPECT_EQ(button()->getValue(), 1.);
    choose("Decrease 5%");
    EXPECT_NEAR(editor->requestedZoom, 3.95, 1e-9);
    EXPECT_EQ(label(), "395%");
    EXPECT_TRUE(menu()->isShown());
    choose("Close");
    EXPECT_FALSE(menu()->isShown());
}

TEST_F(BarZoom, PercentagesAreCappedToTheMainScreen) {
    setPresetBarScreenSource(&laptopScreen);
    openWithManager();
    tick();
    clickZoomButton();
    choose("250%");
    // min (2.5, 1440 / 814, 850 / 235) floored to whole percents.
    EXPECT_NEAR(editor->requestedZoom, 1.76, 1e-9);
    // 1440 / 814 = 1.769... is the smallest of the three, so the label and stored scale both read
    // 176.
    EXPECT_EQ(label(), "176%");
    EXPECT_FALSE(menu()->isShown());
    EXPECT_EQ(manager->guiScale(), 176);
    // A double click beside the open menu resets to 100 % and closes it.
    clickZoomButton();
    platform()->click(pixel(600, 150), VSTGUI::kLButton | VSTGUI::kDoubleClick);
    EXPECT_DOUBLE_EQ(editor->requestedZoom, 1.);
    EXPECT_FALSE(menu()->isShown());
}

TEST_F(BarZoom, CornerGripFollowsTheMouse) {
    openWithManager();
    setZoom(1.5);
    const double start = editor->effectiveZoom;
    // The effective zoom makes the 235-point height 352 pixels rather than 352.5, so start is 352
    // / 235, a little under 1.5.
    ASSERT_NEAR(start, 352. / 235., 1e-12);
    // The grip's centre, in the frame (the strip above the product area).
    const VSTGUI::CPoint grip = pixel(804, 52 + 173);
    platform()->mouseMove(grip);
    tick();
    EXPECT_TRUE(acting->cornerOverlayShown);
    platform()->mouseDown(grip, VSTGUI::kLButton);
    tick();
    // The drag state is set on the tick after the press, not during the press itself.
    ASSERT_TRUE(acting->idleInputs.cornerDragActive);
    // The mouse goes back to 80 % of its place: the zoom shrinks by 1 - 0.2 x 0.9, to 122.8 %,
    // and stops at the whole percentage, as the label and the stored GUI scale have it.
    platform()->mouseMove(VSTGUI::CPoint(grip.x * 0.8, grip.y * 0.8), VSTGUI::kLButton);
    tick();
    // Confirms the arithmetic on the real start: 352 / 235 x 0.82 is within 0.001 of 1.228.
    ASSERT_NEAR(start * 0.82, 1.228, 1e-3);
    EXPECT_NEAR(editor->requestedZoom, 1.23, 1e-9);
    EXPECT_EQ(manager->guiScale(), 123);
    tick();
    // A tick with no mouse movement leaves the zoom where it is.
    EXPECT_NEAR(editor->requestedZoom, 1.23, 1e-9);
    platform()->mouseUp(VSTGUI::CPoint(grip.x * 0.8, grip.y * 0.8), VSTGUI::kLButton);
    tick();
    EXPECT_FALSE(acting->idleInputs.cornerDragActive);
    tick();
    // The overlay hides one tick after the drag ends, not on the same tick.
    EXPECT_FALSE(acting->cornerOverlayShown);
    EXPECT_EQ(label(), "123%");
}

TEST_F(BarZoom, CornerGripIgnoredWhileItsOverlayIsHidden) {
    openWithManager();
    tick();
    acting->views.cornerGrip->zoomFactor = 2.;
    // The grip's factor is set to 2 while its overlay is hidden, and the event still leaves the
    // zoom at 100 %.
    acting->onControlEvent(81, 1.);
    EXPECT_DOUBLE_EQ(editor->requestedZoom, 1.);
}

}  // namespace
