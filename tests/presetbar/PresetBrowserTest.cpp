// The preset browser in an open editor: its parts for each group, choices reaching the real
// preset manager (loads, undo steps), the user's preset folder, closing, and the drawn picture.
#include "BarEditorFixture.h"

#include "effect/tables/ProductTables.h"
#include "gui/engine/ZYQViewContainer.h"
#include "presetbar/PresetBarNameControl.h"
#include "presetbar/PresetBarPresetMenu.h"
#include "presetbar/PresetBarTags.h"
#include "presetbar/ZYQCategoryColumn.h"
#include "presetbar/ZYQDesignerLogo.h"
#include "presetbar/ZYQPresetColumns.h"
#include "presetbar/ZYQPresetMenuBottomTextInfo.h"
#include "presetbar/ZYQPresetMenuGroupSwitch.h"
#include "presets/PresetLibrary.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

using namespace bar_test;

// The browser's fonts, as the plug-in makes them when it is loaded.
class BrowserFonts : public ::testing::Environment {
public:
    // A font that already exists is kept, and only a missing one is created. TearDown releases
    // both after the last test.
    void SetUp() override {
        if (!gBrowserFontArial14)
            gBrowserFontArial14 = createFont("Arial", 0, 14.);
        if (!gFontComicSans32)
            gFontComicSans32 = createFont("Comic Sans MS", 0, 32.);
    }
    void TearDown() override {
        releaseGlobalFont(gBrowserFontArial14);
        releaseGlobalFont(gFontComicSans32);
    }
};

// Registering during static initialisation makes the fonts exist before any test runs.
testing::Environment* const fonts = testing::AddGlobalTestEnvironment(new BrowserFonts);

std::string rectText(const ZYQRect& r) {
    char text[64];
    // %g prints whole coordinates without decimals, so "0,1,814,29" can be compared directly.
    std::snprintf(text, sizeof text, "%g,%g,%g,%g", r.left, r.top, r.right, r.bottom);
    return text;
}

TEST(PresetBrowserLayout, PlacesFollowTheOverlay) {
    const struct {
        const char* part;
        // A pointer to a member of the layout, so one table checks each part at both sizes.
        ZYQRect PresetBrowserLayout::*rect;
        const char* at814x366;
        const char* at814x183;
    } cases[] = {
        {"group switch", &PresetBrowserLayout::groupSwitch, "0,1,814,29", "0,1,814,29"},
        {"categories", &PresetBrowserLayout::productCategories, "0,31,200,197", "0,14,200,31"},
        {"user categories", &PresetBrowserLayout::userCategories, "0,31,200,337", "0,14,200,171"},
        {"designer area", &PresetBrowserLayout::designerArea, "0,197,200,337", "0,14,200,154"},
        {"preset columns", &PresetBrowserLayout::presetColumns, "201,31,815,337", "201,31,815,154"},
        {"footer", &PresetBrowserLayout::footer, "0,339,814,367", "0,156,814,184"},
    };
    // Laying out needs no bar, so none is given.
    PresetBarPresetMenu menu(nullptr);
    // The rect is in editor coordinates with the browser starting 52 down; the parts come back
    // relative to the browser, 814 x 366 here and 814 x 183 below.
    menu.layout({0., 52., 814., 418.});
    for (const auto& c : cases)
        EXPECT_EQ(rectText(menu.rects().*c.rect), c.at814x366) << c.part;
    menu.layout({0., 52., 814., 235.});
    for (const auto& c : cases)
        EXPECT_EQ(rectText(menu.rects().*c.rect), c.at814x183) << c.part;
}

// Passes the browser's tags on to it, as the bar's dispatcher does, and records every event.
class BrowserBar : public RecordingBar {
public:
    using RecordingBar::RecordingBar;
    // Every event is recorded first. Only the browser's tag range, kTagBrowserGroup to
    // kTagDesignerLogo, is then passed to the browser, and only once one is set.
    void onControlEvent(int32_t tag, double value) override {
        RecordingBar::onControlEvent(tag, value);
        if (browser && tag >= kTagBrowserGroup && tag <= kTagDesignerLogo)
            browser->onControlEvent(tag, value);
    }
};

ZYQsonics::IZYQPresetBar* makeBrowserBar(ZYQsonics::ZYQPresetBarEditor* editor) {
    // Kept in gLastBar so that the fixture can reach the bar as a BrowserBar.
    gLastBar = new BrowserBar(editor);
    return gLastBar;
}

// The height of the strip above the browser: a browser point plus 52 gives the editor point.
constexpr double kStrip = 52.;

class PresetBrowser : public BarEditorFixture {
protected:
    void SetUp() override {
        // The maker must be set before the editor is built in EditorFixture::SetUp, or the editor
        // would not make a BrowserBar.
        ZYQsonics::setPresetBarMaker(&makeBrowserBar);
        EditorFixture::SetUp();
        bar = gLastBar;
    }
    // The editor with the browser shown over a product area grown to 814 x 366, as the name
    // control opens it.
    void openBrowser() {
        ASSERT_TRUE(openHeadless());
        // The browser is added only after the size change.
        editor->setSize(814, 366);
        engine()->addView(bar->views.browserContainer);
        ASSERT_NE(menu(), nullptr);
        menu()->refreshFromModel();
        // Events from opening are dropped, so the checks see only what the test itself causes.
        bar->events.clear();
    }
    PresetBarPresetMenu* menu() { return bar->browser; }
    // Points are in the browser's coordinates.
    void click(double x, double y, int32_t buttons = VSTGUI::kLButton) { platform()->click({x, y + kStrip}, buttons); }
    // x 140, 408 and 676 lie inside segments 0, 1 and 2, whose spans are 4–272, 273–541 and
    // 542–810.
    void chooseGroup(int32_t group) { click(140. + 268. * group, 15.); }
    // Cell i of the category column or of the first preset column.
    void clickCategory(int32_t i) { click(60., 45. + 20. * i); }
    void clickPreset(int32_t i) { click(300., 45. + 20. * i); }
    bool closeRequested() const {
        // A close request shows up as kTagPresetName with value 1.
        for (const auto& event : bar->events)
            if (event.first == kTagPresetName && event.second == 1.)
                return true;
        return false;
    }
    // The undo ring's cursor counts the steps taken, so a difference gives the steps a choice
    // added.
    int32_t undoSteps() const { return manager->undoRing().cursor(); }
    std::string presetText(int32_t i) {
        char text[kPresetMenuCellTextSize];
        menu()->presetColumns()->cellText(i, text);
        return text;
    }
};

TEST_F(PresetBrowser, EachGroupPlacesItsPartsAlsoAfterAResize) {
    useManager();
    openBrowser();
    const struct {
        int32_t group;
        const char* categories;
        const char* photo;
        const char* footerText;
    } cases[] = {
        {kDesignerGroup, "0,31,200,197", "0,197,200,337", "0,339,814,367"},
        // "My presets": the tall column, no photo, the footer's button in its middle third.
        {kUserGroup, "0,31,200,337", "0,0,0,0", "273,343,541,363"},
        {kFactoryGroup, "0,31,200,197", "0,197,200,337", "0,339,814,367"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group);
        chooseGroup(c.group);
        EXPECT_EQ(menu()->group(), c.group);
        EXPECT_EQ(manager->currentGroup(), c.group);
        EXPECT_EQ(rectText(menu()->categoryColumn()->getViewSize()), c.categories);
        EXPECT_EQ(rectText(menu()->designerLogo()->getViewSize()), c.photo);
        EXPECT_EQ(rectText(menu()->footer()->textRect()), c.footerText);
        EXPECT_EQ(rectText(menu()->presetColumns()->getViewSize()), "201,31,815,337");
        EXPECT_EQ(rectText(menu()->groupSwitch()->getViewSize()), "0,1,814,29");
        EXPECT_EQ(rectText(menu()->footer()->getViewSize()), "0,339,814,367");
    }
    chooseGroup(kUserGroup);
    // Heights grow by 34 along with the editor: the tall column and the preset columns now end at
    // 371.
    editor->setSize(900, 400);
    EXPECT_EQ(rectText(menu()->categoryColumn()->getViewSize()), "0,31,200,371");
    EXPECT_EQ(rectText(menu()->designerLogo()->getViewSize()), "0,0,0,0");
    EXPECT_EQ(rectText(menu()->presetColumns()->getViewSize()), "201,31,901,371");
    chooseGroup(kFactoryGroup);
    // The photo keeps its 140-point height, now at the new bottom.
    EXPECT_EQ(rectText(menu()->designerLogo()->getViewSize()), "0,231,200,371");
    EXPECT_FALSE(closeRequested());
}

TEST_F(PresetBrowser, ChoicesMoveThePresetManagerOneUndoStepEach) {
    useManager();
    openBrowser();
    const int32_t start = undoSteps();
    chooseGroup(kFactoryGroup);
    // Choosing the group already shown adds no undo step.
    EXPECT_EQ(undoSteps(), start) << "the group already shown";

    chooseGroup(kDesignerGroup);
    EXPECT_EQ(undoSteps(), start + 1);
    clickCategory(1);
    EXPECT_EQ(manager->currentCategory(), 1);
    // Choosing a category clears the browser's preset to -1.
    EXPECT_EQ(menu()->preset(), -1);
    EXPECT_EQ(undoSteps(), start + 2);
    EXPECT_EQ(manager->currentPresetIndex(), 0) << "a category loads nothing";

    // The manager goes back while the browser still shows the designer's category.
    manager->undo();
    manager->undo();
    ASSERT_EQ(manager->currentGroup(), kFactoryGroup);
    ASSERT_EQ(undoSteps(), start);
    const ZYQPresetRecord before = manager->liveRecord();
    sink.sent.clear();
    clickPreset(2);
    EXPECT_EQ(manager->currentGroup(), kDesignerGroup);
    EXPECT_EQ(manager->currentCategory(), 1);
    EXPECT_EQ(manager->currentPresetIndex(), 2);
    // So the one click applies the group, the category and the preset, each as its own step.
    EXPECT_EQ(undoSteps(), start + 3) << "group, category and preset";
    EXPECT_FALSE(closeRequested());

    // The sound follows: every preset-stored parameter of factory preset 2 was sent.
    double values[kPresetParamCount];
    char name[kFactoryPresetNameSize] = {};
    getFactoryPreset(2, values, name, nullptr);
    ASSERT_FALSE(sink.sent.empty());
    // The last value sent goes to kPresetOutParamId.
    EXPECT_EQ(sink.sent.back().first, kPresetOutParamId);
    int differences = 0;
    for (int32_t id = 0; id < kPresetParamCount; ++id) {
        // Only parameters stored in a preset are compared to the factory values.
        if (!(getParameterFlags(id) & kParamStoredInPreset))
            continue;
        EXPECT_FLOAT_EQ(manager->liveRecord().params[id], static_cast<float>(values[id])) << "parameter " << id;
        // At least one stored parameter must differ from before, or the check would prove nothing
        // about loading.
        differences += manager->liveRecord().params[id] != before.params[id];
    }
    EXPECT_GT(differences, 0);
    EXPECT_STREQ(bar->views.nameControl->getDisplayName(), name);

    // Three undos take back the three steps of that one click and restore every parameter exactly.
    manager->undo();
    manager->undo();
    manager->undo();
    EXPECT_EQ(manager->currentGroup(), kFactoryGroup);
    for (int32_t id = 0; id < kPresetParamCount; ++id)
        EXPECT_EQ(manager->liveRecord().params[id], before.params[id]) << "parameter " << id;
}

TEST_F(PresetBrowser, DoubleClicksAndClicksOutsideTheEntriesClose) {
    useManager();
    openBrowser();
    // Row 3's middle: 45 + 3 * 20. The double click loads preset 3 and asks the browser to close.
    platform()->mouseDown({300., 45. + 60. + kStrip}, VSTGUI::kLButton | VSTGUI::kDoubleClick);
    platform()->mouseUp({300., 45. + 60. + kStrip});
    EXPECT_EQ(manager->currentPresetIndex(), 3);
    EXPECT_TRUE(closeRequested());

    // A double click below the entries closes, and the next single click on a preset only loads.
    bar->events.clear();
    // y 300 lies below the entries, so nothing loads but the browser still closes.
    platform()->mouseDown({300., 300. + kStrip}, VSTGUI::kLButton | VSTGUI::kDoubleClick);
    platform()->mouseUp({300., 300. + kStrip});
    EXPECT_TRUE(closeRequested());
    bar->events.clear();
    // The double-click mark was used up, so this single click only loads.
    clickPreset(1);
    EXPECT_EQ(manager->currentPresetIndex(), 1);
    EXPECT_FALSE(closeRequested());

    const struct {
        const char* where;
        ZYQPoint point;
    } outside[] = {
        {"below the last category", {60., 150.}},
        {"between the preset cells and the scrollbar", {798., 100.}},
        {"on the designer's photo", {100., 260.}},
        {"beside the designer's photo", {10., 330.}},
    };
    for (const auto& c : outside) {
        bar->events.clear();
        click(c.point.x, c.point.y);
        EXPECT_TRUE(closeRequested()) << c.where;
    }
    // Of the four outside clicks, only the one on the photo opened the designer's link.
    ASSERT_EQ(environment->opener.urls.size(), 1u);
    EXPECT_EQ(environment->opener.urls[0], "https://www.zyqsonics.example/");
    // None of the outside clicks loaded a preset.
    EXPECT_EQ(manager->currentPresetIndex(), 1);
}

TEST_F(PresetBrowser, ShiftWheelLoadsEntryAfterEntryAndNothingFromAnEmptyList) {
    useManager();
    openBrowser();
    const VSTGUI::CPoint overPresets{300., 100. + kStrip};
    // Each Shift turn loads the next entry; the fifth stays on 4, the last entry here.
    for (int32_t expected : {1, 2, 3, 4, 4}) {
        platform()->wheel(overPresets, -1.f, VSTGUI::kMouseWheelAxisY, VSTGUI::kShift);
        EXPECT_EQ(manager->currentPresetIndex(), expected);
    }
    platform()->wheel(overPresets, 1.f, VSTGUI::kMouseWheelAxisY, VSTGUI::kShift);
    EXPECT_EQ(manager->currentPresetIndex(), 3);
    char name[kFactoryPresetNameSize] = {};
    getFactoryPreset(3, nullptr, name, nullptr);
    EXPECT_STREQ(manager->liveRecord().name, name);

    // "My presets" of an empty folder: there is no entry to load.
    chooseGroup(kUserGroup);
    ASSERT_EQ(menu()->presetColumns()->cellCount(), 0);
    const int32_t steps = undoSteps();
    platform()->wheel(overPresets, -1.f, VSTGUI::kMouseWheelAxisY, VSTGUI::kShift);
    platform()->wheel(overPresets, 1.f, VSTGUI::kMouseWheelAxisY, VSTGUI::kShift);
    EXPECT_STREQ(manager->liveRecord().name, name);
    // No undo step is added, and the previous sound and index stay.
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(manager->currentPresetIndex(), 3);
    EXPECT_FALSE(closeRequested());
}

TEST_F(PresetBrowser, MyPresetsListTheUserFolderWithAnUnreadableFile) {
    useManager();
    const std::string folder = environment->userFolder();
    std::filesystem::create_directories(folder + "/Pads");
    // Parameter 3 is given a different value for each file, so a load can be told apart from the
    // live sound, which is left at 0.5.
    manager->renameActivePreset("Warm");
    manager->setParameter(3, 0.9);
    ASSERT_TRUE(manager->writePresetFile((folder + "/Warm.zyq").c_str()));
    manager->setParameter(3, 0.2);
    ASSERT_TRUE(manager->writePresetFile((folder + "/Pads/Soft.zyq").c_str()));
    std::ofstream(folder + "/Broken.zyq") << "not a preset";
    manager->setParameter(3, 0.5);
    openBrowser();

    chooseGroup(kUserGroup);
    ZYQCategoryColumn* categories = menu()->categoryColumn();
    // Two categories; the second is the subfolder.
    ASSERT_EQ(categories->cellCount(), 2);
    char name[kPresetMenuCellTextSize];
    categories->cellText(1, name);
    EXPECT_STREQ(name, "Pads");
    ASSERT_EQ(menu()->presetColumns()->cellCount(), 3);
    // Entries from the root and from the subfolder are listed together, sorted by name and
    // numbered.
    EXPECT_EQ(presetText(0), "00. Broken");
    EXPECT_EQ(presetText(1), "01. Soft");
    EXPECT_EQ(presetText(2), "02. Warm");
    ZYQPresetMenuBottomTextInfo* footer = menu()->footer();
    EXPECT_STREQ(footer->displayText(), "Show file in file manager");

    clickPreset(1);
    EXPECT_STREQ(manager->liveRecord().name, "Soft");
    EXPECT_FLOAT_EQ(manager->liveRecord().params[3], 0.2f);
    const std::string tooltip = footer->tooltipText();
    const std::string ending = "/Pads/\nSoft.zyq";
    ASSERT_GE(tooltip.size(), ending.size());
    EXPECT_EQ(tooltip.substr(tooltip.size() - ending.size()), ending);
    // (400, 353) is the footer button. It opens the folder of the loaded preset's file.
    click(400., 353.);
    ASSERT_FALSE(environment->opener.files.empty());
    EXPECT_EQ(environment->opener.files.back(), folder + "/Pads");

    // The unreadable file is listed; loading it keeps the sound and says so in the name.
    clickPreset(0);
    // The failed load keeps parameter 3 at 0.2 from Soft.
    EXPECT_STREQ(manager->liveRecord().name, "error loading preset");
    EXPECT_FLOAT_EQ(manager->liveRecord().params[3], 0.2f);
    click(400., 353.);
    // Now the footer opens the user folder itself.
    EXPECT_EQ(environment->opener.files.back(), folder);

    clickCategory(1);
    // The subfolder's category lists only its own file.
    ASSERT_EQ(menu()->presetColumns()->cellCount(), 1);
    EXPECT_EQ(presetText(0), "00. Soft");
    EXPECT_FALSE(closeRequested());
}

TEST_F(PresetBrowser, EachGroupIsDrawn) {
    useManager();
    openBrowser();
    const struct {
        int32_t group;
        int accentX;  // in the chosen segment's coloured bottom
        uint32_t accent;
    } cases[] = {
        {kFactoryGroup, 100, 0x32588Du},
        {kDesignerGroup, 400, 0x32588Du},
        {kUserGroup, 676, 0x318B77u},
    };
    // Indexed by group value, so each group constant must be 0, 1 or 2.
    double photoBrightness[3] = {};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group);
        chooseGroup(c.group);
        if (c.group != kUserGroup)
            clickPreset(0);
        drawEditor();
        for (int segment = 0; segment < 3; ++segment) {
            // Samples x 100, 400 and 676 at y 76 (24 + 52), one in each segment's bottom; the
            // third sample is moved in by 24.
            const int x = 100 + 300 * segment - (segment == 2 ? 24 : 0);
            if (x == c.accentX) {
                EXPECT_EQ(pixel(x, 76), c.accent) << "segment " << segment;
            } else {
                EXPECT_NE(pixel(x, 76), c.accent) << "segment " << segment;
            }
        }
        // The chosen category "All" in the group's colour; the chosen preset likewise.
        EXPECT_EQ(pixel(150, 97), c.accent);
        if (c.group != kUserGroup) {
            EXPECT_EQ(pixel(450, 97), c.accent);
        }
        // The footer's panel.
        EXPECT_EQ(pixel(790, 405), 0x2C2C2Fu);
        // The sampled region lies inside the photo, 250 to 284 below the browser's top.
        photoBrightness[c.group] = brightness(86, 302, 114, 336);
    }
    // The designer's initials in the photo; "My presets" have none.
    EXPECT_GT(photoBrightness[kFactoryGroup], photoBrightness[kUserGroup] + 20.);
    EXPECT_GT(photoBrightness[kDesignerGroup], photoBrightness[kUserGroup] + 20.);
    // The footer's button between its two separators.
    EXPECT_GT(brightness(540, 400, 542, 410), 55.);
    EXPECT_LT(brightness(600, 400, 602, 410), 50.);
}

}  // namespace
