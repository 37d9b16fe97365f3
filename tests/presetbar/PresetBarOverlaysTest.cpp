// The strip and its overlays as shipped together: the browser opened from the name, a preset
// loaded from it and undone, the configuration menu opened from its button and its tabs.
#include "BarActionFixture.h"

#include "presetbar/PresetBarConfigMenu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace bar_test {
namespace {

constexpr double kStrip = 52.;

// The browser lists' font, as the plug-in makes it when it is loaded.
class BrowserFont : public ::testing::Environment {
public:
    void SetUp() override {
        if (!gBrowserFontArial14)
            gBrowserFontArial14 = createFont("Arial", 0, 14.);
    }
    void TearDown() override { releaseGlobalFont(gBrowserFontArial14); }
};
testing::Environment* const browserFont = testing::AddGlobalTestEnvironment(new BrowserFont);

class BarWithOverlays : public BarActionFixture {
protected:
    void openBar() {
        openWithManager();
        tick();
    }
    void clickFrame(double x, double y) { platform()->click({x, y}); }
    void doubleClickFrame(double x, double y) {
        platform()->mouseDown({x, y}, VSTGUI::kLButton | VSTGUI::kDoubleClick);
        platform()->mouseUp({x, y}, VSTGUI::kLButton);
    }
    // Saves a picture of the editor when ZYQ_TEST_SHOTS names a folder (for looking at it).
    void keepPicture(const char* name) {
        drawEditor();
        if (const char* folder = std::getenv("ZYQ_TEST_SHOTS"))
            cairo_surface_write_to_png(surface, (std::string(folder) + "/" + name + ".png").c_str());
    }
};

TEST_F(BarWithOverlays, BrowserOpensFromTheNameLoadsAPresetAndUndoBringsTheOldOneBack) {
    openBar();
    const ZYQPresetRecord before = manager->liveRecord();
    const int32_t indexBefore = manager->currentPresetIndex();
    clickFrame(300., 13.);
    ASSERT_TRUE(acting->browserOpen);
    keepPicture("browser");

    // Factory presets, category "All": a double click on the third entry loads it and closes.
    doubleClickFrame(300., kStrip + 45. + 40.);
    EXPECT_FALSE(acting->browserOpen);
    EXPECT_NE(manager->currentPresetIndex(), indexBefore);
    EXPECT_STREQ(manager->liveRecord().name, "Vox 2");
    EXPECT_EQ(manager->currentPresetIndex(), 2);
    EXPECT_NE(std::memcmp(&manager->liveRecord(), &before, sizeof before), 0);

    tick();  // the arrows learn that undo is possible
    platform()->click({325., 39.});  // the undo half of the undo/redo arrows
    EXPECT_EQ(std::memcmp(&manager->liveRecord(), &before, sizeof before), 0);
}

TEST_F(BarWithOverlays, ConfigurationMenuOpensItsTabsAndClosesFromTheVersionRow) {
    openBar();
    clickFrame(800., 13.);
    ASSERT_TRUE(acting->configOpen);
    keepPicture("config");

    // "Plugin information": the rear panel opens and the overlay keeps only its tab strip.
    hooked->calls.clear();
    clickFrame(600., kStrip + 15.);
    tick();
    EXPECT_TRUE(acting->configOpen);
    EXPECT_NE(std::find(hooked->calls.begin(), hooked->calls.end(), "set 114"), hooked->calls.end());
    keepPicture("config-info");

    // "Global settings" again, then a click on the version row closes the overlay.
    clickFrame(150., kStrip + 15.);
    tick();
    EXPECT_TRUE(acting->configOpen);
    clickFrame(560., kStrip + 93. + 12.);
    tick();
    EXPECT_FALSE(acting->configOpen);
}

}  // namespace
}  // namespace bar_test
