/*
 * Opens and closes the browser and configuration overlays through control events, GUI-message
 * parameters and the rename box. It checks the bar's open flags, the button values and the GUI
 * messages the bar sends. recordMessages hooks the recorder so each message in the browser-open to
 * rear-panel-close range is logged with the overlay containers attached when it went out.
 * startRename right-clicks the name to enter rename mode, which the rename tests then drive with
 * typed text and keys.
 */
#include "BarActionFixture.h"

#include "effect/tables/ParameterIds.h"
#include "gui/engine/ZYQViewContainer.h"
#include "presetbar/PresetBarConfigMenuButton.h"
#include "presetbar/PresetBarNameControl.h"
#include "presetbar/PresetBarTags.h"
#include "vstgui/VstKeyCode.h"

#include <memory>
#include <string>
#include <vector>

namespace {

using namespace bar_test;

class BarOverlays : public BarActionFixture {
protected:
    // Each GUI message with whether the overlays were in the frame when it was sent.
    void recordMessages() {
        // Ids outside the GUI message range are ignored, so other parameter traffic from the
        // editor does not reach `messages`.
        hooked->onSet = [this](int32_t id) {
            if (id < kGuiMessageBrowserOpen || id > kGuiMessageRearPanelClose)
                return;
            // The suffixes " browser" and " config" mark an overlay that was still attached when
            // the message was sent.
            messages.push_back(std::to_string(id) + (acting->views.browserContainer->isAttached() ? " browser" : "") +
                               (acting->views.configContainer->isAttached() ? " config" : ""));
        };
    }
    PresetBarNameControl* name() const { return acting->views.nameControl; }
    void startRename() {
        platform()->click({300, 13}, VSTGUI::kRButton);
        // An ASSERT in a void helper returns only from the helper; the calling test goes on and
        // fails later on its own expectations.
        ASSERT_TRUE(name()->isRenaming());
    }

    std::vector<std::string> messages;
};

TEST_F(BarOverlays, MessagesFrameTheOverlaysComingAndGoing) {
    openWithManager();
    recordMessages();
    acting->onControlEvent(kTagPresetName, 1.);
    EXPECT_TRUE(acting->browserOpen);
    EXPECT_EQ(name()->getValue(), 1.);
    acting->onControlEvent(kTagPresetName, 0.);
    EXPECT_FALSE(acting->browserOpen);
    EXPECT_EQ(name()->getValue(), 0.);
    acting->onControlEvent(kTagConfigMenu, 1.);
    EXPECT_TRUE(acting->configOpen);
    EXPECT_EQ(acting->views.configButton->getValue(), 1.);
    // The configuration button closes an open browser before the configuration overlay opens;
    // a click on the name closes the configuration overlay.
    acting->onControlEvent(kTagPresetName, 1.);
    acting->onControlEvent(kTagConfigMenu, 1.);
    acting->onControlEvent(kTagConfigMenu, 1.);
    EXPECT_FALSE(acting->configOpen);
    EXPECT_EQ(acting->views.configButton->getValue(), 0.);
    // Ten messages, the same five twice, and none carries a suffix: every message went out while
    // neither overlay was attached.
    const std::vector<std::string> expected = {"110", "111", "112", "115", "113", "110", "111", "112", "115", "113"};
    EXPECT_EQ(messages, expected);
}

// A product panel's own name field beside the bar's: one click opens the browser once.
TEST_F(BarOverlays, TheBrowserTogglesOncePerEventWithTwoNameFields) {
    openWithManager();
    // A second control with the same tag as the bar's own name field.
    auto attached = std::make_unique<PresetBarNameControl>(ZYQRect{0., 0., 200., 20.}, kTagPresetName);
    editor->attachPresetNameControl(nullptr, attached.get());
    acting->onControlEvent(kTagPresetName, 1.);
    EXPECT_TRUE(acting->browserOpen);
    // One event toggles the browser once, and the extra field follows it to 1.
    EXPECT_EQ(attached->getValue(), 1.);
    acting->onControlEvent(kTagPresetName, 0.);
    EXPECT_FALSE(acting->browserOpen);
    // Closed while `attached` still exists; the unique_ptr frees the control only at the end of
    // the test.
    editor->close();
}

TEST_F(BarOverlays, CloseOverlaysAndRearPanelMessages) {
    openWithManager();
    acting->onControlEvent(kTagPresetName, 1.);
    // kTagCloseOverlays shuts whichever overlay is open: the browser here, the configuration
    // overlay further down.
    acting->onControlEvent(kTagCloseOverlays, 1.);
    EXPECT_FALSE(acting->browserOpen);
    // The rear panel opening brings the configuration overlay up; its closing from the product
    // panel closes it.
    editor->setParameter(kGuiMessageRearPanelOpen, 1.);
    EXPECT_TRUE(acting->configOpen);
    EXPECT_TRUE(acting->views.configContainer->isAttached());
    editor->setParameter(kGuiMessageRearPanelClose, 1.);
    EXPECT_FALSE(acting->configOpen);
    // The bar is not left in its notification state after handling the rear-panel message.
    EXPECT_FALSE(acting->inNotification);
    acting->onControlEvent(kTagConfigMenu, 1.);
    acting->onControlEvent(kTagCloseOverlays, 1.);
    EXPECT_FALSE(acting->configOpen);
}

TEST_F(BarOverlays, ReturnRenamesTheModifiedPreset) {
    openWithManager();
    manager->renameActivePreset("Warm Bass");
    manager->setParameter(6, 0.123);
    recordMessages();
    startRename();
    platform()->typeText("Cool Pad");
    // Return commits the rename: the live record is renamed and its modified flag cleared, and the
    // label and mark update. The edit box loses its owner, and no GUI message is sent, so no
    // overlay opened or closed on the way.
    platform()->pressKey(VSTGUI::VKEY_RETURN);
    EXPECT_STREQ(manager->liveRecord().name, "Cool Pad");
    EXPECT_FALSE(manager->isModified());
    EXPECT_STREQ(name()->getDisplayName(), "Cool Pad");
    EXPECT_FALSE(name()->isModifiedMarked());
    EXPECT_EQ(name()->getRenameEdit()->getOwner(), nullptr);
    EXPECT_FALSE(acting->browserOpen);
    EXPECT_TRUE(messages.empty());
}

TEST_F(BarOverlays, EscapeOrAnEmptiedBoxOnlyEndTheRename) {
    openWithManager();
    manager->renameActivePreset("Warm Bass");
    manager->setParameter(6, 0.123);
    editor->setParameter(6, 0.123);
    startRename();
    platform()->typeText("zzz");
    // Escape drops the typed text, and both the name and the modified state stay as they were.
    platform()->pressKey(VSTGUI::VKEY_ESCAPE);
    EXPECT_STREQ(manager->liveRecord().name, "Warm Bass");
    EXPECT_TRUE(manager->isModified());
    EXPECT_TRUE(name()->isModifiedMarked());
    EXPECT_FALSE(acting->browserOpen);

    startRename();
    // Backspace and then Return keep the old name; only the rename mode ends.
    platform()->pressKey(VSTGUI::VKEY_BACK);
    platform()->pressKey(VSTGUI::VKEY_RETURN);
    EXPECT_STREQ(manager->liveRecord().name, "Warm Bass");
    EXPECT_FALSE(name()->isRenaming());
    EXPECT_EQ(name()->getRenameEdit()->getOwner(), nullptr);
    EXPECT_FALSE(acting->browserOpen);
}

}  // namespace
