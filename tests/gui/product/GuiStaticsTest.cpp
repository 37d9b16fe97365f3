/*
 * Checks the global GUI state that exists before any editor opens: the shared fonts and the
 * handles that alias them, the font maker installed at load, and the default hint and scale
 * settings. It also checks how stored setting values map to hints shown and scale percent, read
 * through a reader function keyed by id. Palette constants must repeat their colour in their
 * second channels.
 */
#include "gui/adapters/CZYQFontWrapper.h"
#include "gui/engine/ZYQFontMaker.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQPalettes.h"
#include "gui/product/GuiSettings.h"

#include <gtest/gtest.h>
#include <map>
#include <string>

namespace {

TEST(GuiStaticsTest, GlobalFontsAreMadeAtLoad) {
    struct Case {
        ZYQFont* font;
        const char* name;
        double size;
    } cases[] = {
        {gFontArial14, "Arial", 14.}, {gFontArial12, "Arial", 12.}, {gFontArial10, "Arial", 10.},
        {gFontArial9, "Arial", 9.},   {gFontArial8, "Arial", 8.},   {gFontArial6, "Arial", 6.},
        {gFontComicSans32, "Comic Sans MS", 32.},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.font, nullptr) << c.name << " " << c.size;
        EXPECT_STREQ(c.font->getName(), c.name);
        EXPECT_EQ(c.font->getSize(), c.size);
        // Every global font is made in style 0.
        EXPECT_EQ(c.font->getStyle(), 0);
    }
}

// No view container exists in this program, so this is the state the first editor opens in.
TEST(GuiStaticsTest, FontMakerIsInstalledAtLoad) {
    // makeFont goes through the installed createFont, and the one reference it returns is released
    // at the end.
    EXPECT_EQ(currentFontMaker(), &createFont);
    ZYQFont* title = makeFont("Arial", 0, 26.);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getSize(), 26.);
    title->release();
}

TEST(GuiStaticsTest, ExtraHandlesNameTheSameFonts) {
    // These are pointer comparisons, so each extra handle is the same font object, not just an
    // equal one.
    EXPECT_EQ(gBarFontArial14, gFontArial14);
    EXPECT_EQ(gBrowserFontArial14, gFontArial14);
    EXPECT_EQ(gBarFontArial12, gFontArial12);
    EXPECT_EQ(gBarFontArial10, gFontArial10);
    EXPECT_EQ(gBarFontArial8, gFontArial8);
    EXPECT_EQ(gBarFontArial6, gFontArial6);
}

TEST(GuiStaticsTest, WithoutStoredSettingsHintsAreShownAtOneHundredPercent) {
    EXPECT_EQ(gHintsShown, 1);
    EXPECT_EQ(gGuiScalePercent, 100);
}

TEST(GuiSettingsTest, HintsFromTheStoredValue) {
    // Zero, which the reader gives for an absent key, means hints are shown, and so do 1, 2 and
    // -0.5. -1, 0.5 and 0.999 hide them.
    const std::pair<double, int32_t> cases[] = {
        {0., 1}, {-1., 0}, {1., 1}, {0.5, 0}, {0.999, 0}, {2., 1}, {-0.5, 1},
    };
    for (const auto& [stored, shown] : cases)
        EXPECT_EQ(hintsShownFromStoredValue(stored), shown) << stored;
}

TEST(GuiSettingsTest, ScaleFromTheStoredValue) {
    const std::pair<double, int32_t> cases[] = {
        {0., 100}, {-1., 100}, {0.15, 150}, {0.05, 70}, {0.5, 400}, {1., 400}, {0.1, 100},
        {0.07, 70}, {0.001, 100}, {0.0005, 100}, {1.5, 100}, {0.125, 125}, {0.0999, 100},
    };
    for (const auto& [stored, percent] : cases)
        EXPECT_EQ(guiScalePercentFromStoredValue(stored), percent) << stored;
}

std::map<int32_t, double> gStored;
// Keys not in gStored read as 0, the same as nothing being stored.
double fakeReader(int32_t id) { return gStored.count(id) ? gStored[id] : 0.; }

TEST(GuiSettingsTest, ReadsKeysSeventyEightAndEighty) {
    // readGuiSettings writes the two globals, so they are saved and put back. Otherwise later
    // tests would not see the defaults they expect.
    const int32_t savedHints = gHintsShown;
    const int32_t savedScale = gGuiScalePercent;
    gStored = {{78, -1.}, {80, 0.2}};
    // Key 78 stores -1, which hides hints, and key 80 stores 0.2, which gives 200 percent.
    readGuiSettings(&fakeReader);
    EXPECT_EQ(gHintsShown, 0);
    EXPECT_EQ(gGuiScalePercent, 200);
    gHintsShown = savedHints;
    gGuiScalePercent = savedScale;
}

TEST(PaletteTest, ConstantsRepeatTheirColourInTheLastThreeBytes) {
    const ZYQColor colours[] = {kMenuBackgroundColor, kGuiSelectionColor, kTextEditBackColor, kPanelTextColor};
    for (const auto& c : colours) {
        EXPECT_EQ(c.red2, c.red);
        EXPECT_EQ(c.green2, c.green);
        EXPECT_EQ(c.blue2, c.blue);
    }
    // The text edit background is fully transparent even though its colour channels repeat.
    EXPECT_EQ(kTextEditBackColor.alpha, 0);
    EXPECT_EQ(kPanelTextColor.red, 208);
}

}  // namespace
