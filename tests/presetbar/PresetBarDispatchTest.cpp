/*
 * Drives the preset bar's control-event handler one tag and value at a time. It checks what each
 * event does to the preset manager, the bar's views, the fake save dialog and the alert list. The
 * first test runs an ordered table against one opened bar: each case may arrange state, sets the
 * Assign button, sends its event, runs its check, and then compares the Assign button with the
 * state it expects. The cases share the manager, the clipboard, the undo history, the favourite
 * slots and the captured names, so later cases rely on what earlier ones left behind. The second
 * test feeds the save dialog a series of typed answers and checks that the written file, the bar's
 * name and the browser's listing agree, or that a refused answer leaves all three as they were.
 */
#include "BarActionFixture.h"

#include "presetbar/ABCompPresetBarControl.h"
#include "presetbar/PresetBarLabelOnOffButton.h"
#include "presetbar/PresetBarNameControl.h"
#include "presetbar/PresetBarTags.h"
#include "presets/PresetLibrary.h"
#include "vstgui/VstKeyCode.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace bar_test;

// Registers the fonts environment once for the whole test program; gtest takes ownership of the
// pointer and sets the environment up before any test runs.
testing::Environment* const fonts = testing::AddGlobalTestEnvironment(new BarFonts);

// Helpers that read the acting bar's views, the manager's live record and the fake environment's
// alerts and user folder, which keeps each case's lambdas short.
class BarDispatch : public BarActionFixture {
protected:
    // The Assign button holds 1 for on and 0 for off; assignOn treats any non-zero value as on.
    void setAssign(bool on) { acting->views.assignButton->setValue(on ? 1. : 0.); }
    bool assignOn() const { return acting->views.assignButton->getValue() != 0.; }
    // Parameter 6 is the one knob that the cases write and read back to tell preset states apart.
    float param6() const { return manager->liveRecord().params[6]; }
    std::string shownName() const { return acting->views.nameControl->getDisplayName(); }
    size_t alertCount() const { return environment->alerts.alerts.size(); }
    // Only valid once at least one alert exists, so callers assert the count first.
    std::string lastAlert() const { return environment->alerts.alerts.back().message; }
    std::string userFolder() const { return environment->userFolder(); }
    // Joins with "/" so that an answer with a folder part, such as "Pads/Warm.zyq", resolves below
    // the user folder.
    bool fileExists(const std::string& name) const { return std::filesystem::exists(userFolder() + "/" + name); }
};

TEST_F(BarDispatch, EveryTagOfTheBarActsOnThePresetManager) {
    openWithManager();
    // The save cases point the dialog into this folder, so it must exist before the first of them
    // runs.
    std::filesystem::create_directories(userFolder());
    // 300 bytes exceeds the 255-byte file-name limit that the long-name case expects to see named
    // in its alert.
    const std::string longName(300, 'L');
    // The lambdas capture these by reference: arrange fills them and check reads them, in this
    // case or a later one, so they must outlive the table.
    size_t alertsBefore = 0;
    std::string before;
    std::string after;
    // One row: arrange runs if it is set, Assign is set to assign, the tag and value are sent,
    // check runs, and the Assign button must then equal assignAfter.
    struct Case {
        const char* what;
        std::function<void()> arrange;
        int32_t tag;
        double value;
        bool assign;
        std::function<void()> check;
        bool assignAfter;
    };
    // Order matters here. The undo case stores the names that the redo case checks, slot 1 stored
    // in Assign mode is recalled by the next case, the user default stored in Assign mode is
    // recalled and then cleared, and the failing write leaves "Keep Me" modified for the three
    // refusals that follow it.
    const Case cases[] = {
        {"53 above 0.5: next preset", [&] { manager->selectPreset(3); }, kTagNudge, 0.51, true,
         [&] { EXPECT_EQ(manager->currentPresetIndex(), 4); }, false},
        {"53 at 0.5: previous preset", [&] { manager->selectPreset(3); }, kTagNudge, 0.5, false,
         [&] {
             // Exactly 0.5 is not above the threshold, so the nudge goes back from preset 3 to
             // preset 2, and the name field follows the new preset.
             EXPECT_EQ(manager->currentPresetIndex(), 2);
             EXPECT_EQ(shownName(), manager->liveRecord().name);
         },
         false},
        {"70: copy to the clipboard",
         [&] {
             // The copy event runs after 0.66 is set. The check overwrites the value with 0.11 and
             // then pastes, so reading 0.66 back shows that the event put 0.66 on the clipboard.
             manager->setParameter(6, 0.66);
         },
         kTagCopy, 1., true,
         [&] {
             manager->setParameter(6, 0.11);
             ASSERT_TRUE(manager->pasteFromClipboard());
             EXPECT_FLOAT_EQ(param6(), 0.66f);
         },
         false},
        {"72: paste from the clipboard",
         [&] {
             manager->setParameter(6, 0.44);
             manager->copyToClipboard();
             manager->setParameter(6, 0.22);
         },
         kTagPaste, 1., false,
         [&] {
             EXPECT_FLOAT_EQ(param6(), 0.44f);
             // rfind from position 0 can only match at the start, so this checks that the pasted
             // preset's name begins with "clipboard ".
             EXPECT_EQ(shownName().rfind("clipboard ", 0), 0u) << shownName();
         },
         false},
        {"102 below 0.5: undo",
         [&] {
             // The fake clock moves on by 1000 before each selection, so the two selections happen
             // at distinct times.
             environment->clock.advance(1000);
             manager->selectPreset(1);
             // before and after hold the names of presets 1 and 4; undo must restore before, and
             // the next case's redo must restore after.
             before = manager->liveRecord().name;
             environment->clock.advance(1000);
             manager->selectPreset(4);
             after = manager->liveRecord().name;
         },
         kTagUndoRedo, 0., false, [&] { EXPECT_EQ(manager->liveRecord().name, before); }, false},
        {"102 above 0.5: redo", nullptr, kTagUndoRedo, 1., true, [&] { EXPECT_EQ(manager->liveRecord().name, after); },
         false},
        {"103 from 0.5: setup B", nullptr, kTagSetupSwitch, 0.5, false,
         [&] {
             // A value of 0.5 selects setup B, because only values below 0.5 pick A (see the 0.49
             // case). The switch view then shows 1.
             EXPECT_FALSE(manager->isSetupAActive());
             EXPECT_EQ(acting->views.setupSwitch->getValue(), 1.);
         },
         false},
        {"104: B copied to A", [&] { manager->setParameter(6, 0.77); }, kTagSetupCopy, 1., false,
         [&] { EXPECT_FLOAT_EQ(manager->setup(true).live.params[6], 0.77f); }, false},
        {"103 below 0.5: setup A", nullptr, kTagSetupSwitch, 0.49, true,
         [&] {
             // 0.49 is below 0.5, so setup A is active again and the switch view shows 0.
             EXPECT_TRUE(manager->isSetupAActive());
             EXPECT_EQ(acting->views.setupSwitch->getValue(), 0.);
         },
         false},
        {"117: Assign stays as the button set it", nullptr, kTagAssign, 1., true, [&] {}, true},
        {"118 in Assign mode: store slot 1", [&] { manager->renameActivePreset("Warm Bass"); }, kTagFavoriteSlot0, 1.,
         true,
         [&] {
             // Tag kTagFavoriteSlot0 is the first favourite. Storing into it in Assign mode sets
             // its hint to the active preset's name.
             EXPECT_TRUE(manager->isFavoriteAssigned(0));
             EXPECT_STREQ(acting->views.favoriteSlots[0]->getHintText(), "Preset name: Warm Bass");
         },
         false},
        {"118 outside Assign mode: recall slot 1", [&] { manager->renameActivePreset("Other"); }, kTagFavoriteSlot0,
         1., false, [&] { EXPECT_STREQ(manager->liveRecord().name, "Warm Bass"); }, false},
        {"121 in Assign mode with Shift: clear slot 4", [&] { manager->storeFavorite(3); }, kTagFavoriteSlot0 + 3, 0.5,
         true,
         [&] {
             // 0.5 is the value that a Shift-click on a slot sends. In Assign mode it clears slot
             // 4, which arrange had just stored, and the cleared slot is drawn dimmed.
             EXPECT_FALSE(manager->isFavoriteAssigned(3));
             EXPECT_TRUE(acting->views.favoriteSlots[3]->isDimmed());
         },
         false},
        {"116 in Assign mode: store the user default", [&] { manager->renameActivePreset("Night Drive"); },
         kTagUserDefaultSlot, 1., true,
         [&] {
             // Buffer of kPresetNameSize bytes for favoriteName to fill.
             char name[kPresetNameSize];
             ASSERT_TRUE(manager->favoriteName(kFavoriteUserDefault, name));
             EXPECT_STREQ(name, "Night Drive");
             EXPECT_STREQ(acting->views.userDefaultSlot->getHintText(), "Preset name: Night Drive");
         },
         false},
        {"116 outside Assign mode: recall the user default, undo history emptied",
         [&] {
             manager->renameActivePreset("Other");
             manager->selectPreset(1);
         },
         kTagUserDefaultSlot, 1., false,
         [&] {
             // Recalling the user default also empties the undo history, so the selection made in
             // arrange can no longer be undone.
             EXPECT_STREQ(manager->liveRecord().name, "Night Drive");
             EXPECT_FALSE(manager->canUndo());
         },
         false},
        {"116 in Assign mode with Shift: clear the user default", nullptr, kTagUserDefaultSlot, 0.5, true,
         [&] {
             // Once the user default is cleared, its hint falls back to "Default" rather than to
             // the no-preset text.
             EXPECT_FALSE(manager->isFavoriteAssigned(kFavoriteUserDefault));
             EXPECT_STREQ(acting->views.userDefaultSlot->getHintText(), "Preset name: Default");
         },
         false},
        {"57: saved under the chosen name with one extension",
         [&] {
             // The doubled extension in the preset name is cut to a single one in the dialog's
             // suggested name, and the doubled extension in the answer is cut the same way in the
             // file written.
             manager->renameActivePreset("Warm Bass.zyq.zyq");
             manager->setParameter(6, 0.31);
             // The fake dialog answers with this path; the cancel case below empties the list
             // instead.
             dialog->answers = {userFolder() + "/Bright Keys.zyq.zyq"};
             // Alerts accumulate across cases, so each save case compares against the count taken
             // just before its own event.
             alertsBefore = alertCount();
         },
         kTagSave, 1., true,
         [&] {
             ASSERT_FALSE(dialog->requests.empty());
             EXPECT_EQ(dialog->requests.back().defaultSaveName, "Warm Bass.zyq");
             EXPECT_EQ(dialog->requests.back().title, "Save preset");
             // The file name and the preset's new name come from the answer, not from the
             // suggested name, and a successful save clears the modified flag.
             EXPECT_TRUE(fileExists("Bright Keys.zyq"));
             EXPECT_STREQ(manager->liveRecord().name, "Bright Keys");
             EXPECT_FALSE(manager->isModified());
             EXPECT_EQ(alertCount(), alertsBefore);
             // One preset is now listed: the file just written.
             EXPECT_EQ(ZYQPresetLibrary::presetCount(2, 0), 1);
         },
         false},
        {"57: a failing write is reported and changes nothing",
         [&] {
             // The parameter change marks the preset modified, so the check can see that the
             // failed write left the flag set.
             manager->renameActivePreset("Keep Me");
             manager->setParameter(6, 0.32);
             dialog->answers = {userFolder() + "/missing folder/Lost.zyq"};
             alertsBefore = alertCount();
         },
         kTagSave, 1., false,
         [&] {
             // A failed write raises exactly one alert, which names the path, and leaves both the
             // name and the modified flag unchanged.
             ASSERT_EQ(alertCount(), alertsBefore + 1);
             EXPECT_NE(lastAlert().find("missing folder/Lost.zyq"), std::string::npos) << lastAlert();
             EXPECT_STREQ(manager->liveRecord().name, "Keep Me");
             EXPECT_TRUE(manager->isModified());
         },
         false},
        {"57: a 300-character file name is more than the file system takes",
         [&] {
             // The answer is the user folder plus 300 bytes; the preset is still "Keep Me" from
             // the failed write.
             dialog->answers = {userFolder() + "/" + longName};
             alertsBefore = alertCount();
         },
         kTagSave, 1., false,
         [&] {
             ASSERT_EQ(alertCount(), alertsBefore + 1);
             EXPECT_NE(lastAlert().find("file name is longer than 255 bytes"), std::string::npos) << lastAlert();
             EXPECT_STREQ(manager->liveRecord().name, "Keep Me");
         },
         false},
        {"57: a path of 512 bytes or more is refused",
         [&] {
             // "/tmp/" plus 520 bytes gives 525 bytes, above the 511-byte limit that the alert has
             // to name.
             dialog->answers = {"/tmp/" + std::string(520, 'p')};
             alertsBefore = alertCount();
         },
         kTagSave, 1., false,
         [&] {
             ASSERT_EQ(alertCount(), alertsBefore + 1);
             EXPECT_NE(lastAlert().find("511"), std::string::npos) << lastAlert();
             EXPECT_STREQ(manager->liveRecord().name, "Keep Me");
         },
         false},
        {"57: a cancelled dialog changes nothing",
         [&] {
             // With no answers queued the dialog counts as cancelled: no alert is raised, and the
             // preset keeps its name and stays modified.
             dialog->answers.clear();
             alertsBefore = alertCount();
         },
         kTagSave, 1., false,
         [&] {
             EXPECT_EQ(alertCount(), alertsBefore);
             EXPECT_STREQ(manager->liveRecord().name, "Keep Me");
             EXPECT_TRUE(manager->isModified());
         },
         false},
        {"a product knob ends Assign mode", nullptr, 6, 0.4, true, [&] {}, false},
        {"108 with both overlays closed only ends Assign mode", nullptr, kTagCloseOverlays, 1., true,
         [&] {
             // Neither overlay was open, so the event only ends Assign mode and both flags stay
             // false.
             EXPECT_FALSE(acting->browserOpen);
             EXPECT_FALSE(acting->configOpen);
         },
         false},
        {"a tag without an action ends Assign mode", nullptr, 300, 1., true, [&] {}, false},
    };
    // SCOPED_TRACE attaches each case's description to any failure raised inside the loop.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.arrange)
            c.arrange();
        setAssign(c.assign);
        acting->onControlEvent(c.tag, c.value);
        c.check();
        // Only the Assign button's own case expects Assign still on; every other event ends Assign
        // mode.
        EXPECT_EQ(assignOn(), c.assignAfter);
    }
}

// What the save dialog answers becomes one name: the file's, the bar's and the browser's. A
// name that is empty, only spaces or only dots is refused, whatever dialog let it through.
TEST_F(BarDispatch, SavedPresetsHaveOneNameEverywhere) {
    // Each case starts from a preset named "Before", so a refusal shows up as that name staying in
    // place.
    openWithManager();
    // The "Pads" subfolder must exist for the folder-part case to save into it.
    std::filesystem::create_directories(userFolder() + "/Pads");
    struct Case {
        const char* what;
        std::string answer;  // below the user preset folder
        std::string file;    // written, below the user preset folder; empty: refused
        std::string name;    // in the bar and in the browser
    };
    const Case cases[] = {
        {"a backslash is part of the name", "a\\b", "a\\b.zyq", "a\\b"},
        {"a dot inside the name stays", "v1.2 Lead.zyq", "v1.2 Lead.zyq", "v1.2 Lead"},
        {"a folder part saves into that folder", "Pads/Warm", "Pads/Warm.zyq", "Warm"},
        {"only the extension", ".zyq", "", ""},
        {"nothing typed", "", "", ""},
        {"a dot", ".", "", ""},
        {"two dots before the extension", "...zyq", "", ""},
        {"only spaces", "   .zyq", "", ""},
        {"only spaces, without the extension", " ", "", ""},
    };
    // Collects every listed preset name, so a refused save can be shown to leave the browser's
    // listing unchanged.
    auto listedNames = [] {
        std::vector<std::string> names;
        for (int32_t i = 0; i < ZYQPresetLibrary::presetCount(2, 0); ++i) {
            char name[256];
            ZYQPresetLibrary::presetName(2, 0, i, name);
            names.emplace_back(name);
        }
        return names;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        manager->renameActivePreset("Before");
        const size_t alertsBefore = alertCount();
        const auto listedBefore = listedNames();
        dialog->answers = {userFolder() + "/" + c.answer};
        acting->onControlEvent(kTagSave, 1.);
        // An empty expected file means a refusal: exactly one alert containing "not saved", the
        // name and the listing unchanged, and no bare ".zyq" file.
        if (c.file.empty()) {
            ASSERT_EQ(alertCount(), alertsBefore + 1);
            EXPECT_NE(lastAlert().find("not saved"), std::string::npos) << lastAlert();
            EXPECT_STREQ(manager->liveRecord().name, "Before");
            EXPECT_EQ(listedNames(), listedBefore);
            EXPECT_FALSE(fileExists(".zyq"));
            continue;
        }
        EXPECT_EQ(alertCount(), alertsBefore);
        EXPECT_TRUE(fileExists(c.file));
        // On success, the name is the answer's last path part without its extension: "Pads/Warm"
        // gives "Warm" and "v1.2 Lead.zyq" gives "v1.2 Lead".
        EXPECT_STREQ(manager->liveRecord().name, c.name.c_str());
        EXPECT_EQ(shownName(), c.name);
        const auto listed = listedNames();
        EXPECT_NE(std::find(listed.begin(), listed.end(), c.name), listed.end()) << "listed by the browser";
    }
    // None of the refused answers may have left a file behind under any of these names.
    for (const char* hidden : {".zyq", "..zyq", "...zyq", "   .zyq", " .zyq"})
        EXPECT_FALSE(fileExists(hidden)) << hidden;
}

}  // namespace
