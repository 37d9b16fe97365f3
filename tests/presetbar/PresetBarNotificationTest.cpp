/*
 * Drives the bar through the editor notifications and timer ticks of BarActionFixture and checks
 * how its views respond. The cases are the stored GUI scale becoming the zoom, the name label's
 * modified mark, the assign button's timeout, the undo/redo arrows and the periodic status
 * refresh. Each test opens the editor with a manager first, and several call tick() so the bar
 * polls its state before the check.
 */
#include "BarActionFixture.h"
#include "BarDrawRecorder.h"

#include "effect/tables/ParameterIds.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarLabelOnOffButton.h"
#include "presetbar/PresetBarNameControl.h"
#include "presetbar/PresetBarScaleMenuButton.h"
#include "presetbar/PresetBarTags.h"
#include "presetbar/PresetBarUndoRedoControl.h"

#include <cstdint>
#include <limits>

namespace {

using namespace bar_test;

using BarNotifications = BarActionFixture;

TEST_F(BarNotifications, StoredGuiScaleBecomesTheZoomWhateverTheValueSays) {
    openWithManager();
    const int32_t savedScale = gGuiScalePercent;
    const struct {
        int32_t stored;
        double zoom;
        const char* label;
    } cases[] = {{55, 0.7, "70%"}, {0, 1.0, "100%"}, {450, 4.0, "400%"}, {150, 1.5, "150%"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The global is set before `stored` is constructed, and the expected zoom follows it, not
        // the 0.123 sent next. Rows: 55 is raised to 70 %, 0 gives 100 % and 450 is cut to 400 %.
        gGuiScalePercent = c.stored;
        ZYQPresetManager stored(&sink);
        editor->setPresetManager(&stored);
        editor->setParameter(kGuiScaleId, 0.123);
        EXPECT_DOUBLE_EQ(editor->requestedZoom, c.zoom);
        EXPECT_STREQ(acting->views.zoomButton->getLabel(), c.label);
        // Puts the fixture's manager back before `stored` is destroyed at the end of the
        // iteration, so the editor is not left pointing at a destroyed manager.
        editor->setPresetManager(manager.get());
    }
    // Restores the global so later tests start from the saved value.
    gGuiScalePercent = savedScale;
}

TEST_F(BarNotifications, NameLabelFollowsParametersAndTheCleanMark) {
    openWithManager();
    manager->renameActivePreset("Name");
    manager->setParameter(6, 0.321);
    // Both sides get the change: the manager records the edit, and the editor notification updates
    // the label and its mark.
    editor->setParameter(6, 0.321);
    PresetBarNameControl* name = acting->views.nameControl;
    EXPECT_STREQ(name->getPrefix(), "00: ");
    EXPECT_TRUE(name->isModifiedMarked());
    BarDrawRecorder context;
    name->draw(&context);
    bool drawn = false;
    for (const DrawnString& s : context.strings)
        if (s.text == "Name *") {
            drawn = true;
            EXPECT_TRUE(sameColor(s.color, kNameModifiedTextColor)) << colorText(s.color);
        }
    EXPECT_TRUE(drawn);

    // The mark-clean parameter clears the manager's modified state and the label's mark together.
    editor->setParameter(kPresetMarkCleanId, 1.);
    EXPECT_FALSE(manager->isModified());
    EXPECT_FALSE(name->isModifiedMarked());
}

TEST_F(BarNotifications, AssignEndsWithAParameterOrAfter333Ticks) {
    openWithManager();
    PresetBarLabelOnOffButton* assign = acting->views.assignButton;
    platform()->click({651, 13});
    ASSERT_EQ(assign->getValue(), 1.);
    // Assign stays on through 333 ticks and goes off on the 334th.
    tick(333);
    EXPECT_EQ(assign->getValue(), 1.);
    tick();
    EXPECT_EQ(assign->getValue(), 0.);

    platform()->click({651, 13});
    ASSERT_EQ(assign->getValue(), 1.);
    // A parameter change ends the assign mode at once, before the timeout.
    editor->setParameter(3, 0.5);
    EXPECT_EQ(assign->getValue(), 0.);
}

TEST_F(BarNotifications, UndoArrowsFollowTheHistory) {
    openWithManager();
    tick();
    PresetBarUndoRedoControl* undoRedo = acting->views.undoRedo;
    EXPECT_FALSE(undoRedo->isUndoEnabled());
    EXPECT_FALSE(undoRedo->isRedoEnabled());
    manager->selectPreset(2);
    // The arrows update on the tick after the history changes, not at the change itself.
    tick();
    EXPECT_TRUE(undoRedo->isUndoEnabled());
    // Value 0 acts as undo here: afterwards only redo is possible.
    acting->onControlEvent(kTagUndoRedo, 0.);
    tick();
    EXPECT_FALSE(undoRedo->isUndoEnabled());
    EXPECT_TRUE(undoRedo->isRedoEnabled());
}

// The update status is evaluated again every half hour on the 32-bit millisecond clock, also
// across its wrap.
TEST_F(BarNotifications, StatusRefreshSurvivesTheClockWrapping) {
    openWithManager();
    const uint64_t wrap = uint64_t{1} << 32;
    const struct {
        uint64_t now;
        uint32_t lastAfter;
    } steps[] = {
        {wrap - 1000, static_cast<uint32_t>(wrap - 1000)},
        {wrap + kUpdateStatusRefreshMs - 1001, static_cast<uint32_t>(wrap - 1000)},
        {wrap + kUpdateStatusRefreshMs - 1000, kUpdateStatusRefreshMs - 1000},
    };
    // The last refresh is set exactly one period before wrap - 1000. Step one is a full period
    // later and refreshes. In step two the 32-bit clock reads kUpdateStatusRefreshMs - 1001, which
    // counted modulo 2^32 is 1 ms short of a period after wrap - 1000, so nothing changes. Step
    // three reaches the full period and refreshes.
    acting->lastStatusRefreshMs = static_cast<uint32_t>(wrap - 1000 - kUpdateStatusRefreshMs);
    for (const auto& step : steps) {
        environment->clock.milliseconds = step.now;
        tick();
        EXPECT_EQ(acting->lastStatusRefreshMs, step.lastAfter) << step.now;
    }
}

}  // namespace
