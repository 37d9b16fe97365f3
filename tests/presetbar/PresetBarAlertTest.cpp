/*
 * Tests how alerts reach the user while an editor is open. Without an editor the platform sink
 * writes to stderr. Opening a headless editor makes alerts appear as an EditorAlertView set as the
 * frame's modal view, and closing the editor restores the stderr sink. An alert stays modal
 * through clicks elsewhere and goes away on Return, Escape or a click on its OK button. A failed
 * save and a refused preset name are both reported this way, with the text wrapped to fit above
 * the button inside the editor.
 */
#include "BarActionFixture.h"

#include "gui/editor/EditorAlertView.h"
#include "platform/Platform.h"
#include "presetbar/PresetBarTags.h"
#include "vstgui/VstKeyCode.h"

#include <filesystem>
#include <string>

namespace {

using namespace bar_test;

class EditorAlerts : public BarActionFixture {
protected:
    // Returns null both when no modal view is shown and when the modal view is not an alert.
    ZYQsonics::EditorAlertView* shownAlert() {
        return dynamic_cast<ZYQsonics::EditorAlertView*>(editor->getFrame()->getModalView());
    }
};

TEST_F(EditorAlerts, AlertsShowInTheOpenEditorUntilAnswered) {
    // The stderr sink is in place before the editor opens.
    EXPECT_NE(dynamic_cast<ZYQsonics::StderrAlertSink*>(&ZYQsonics::platformAlertSink()), nullptr);
    ASSERT_TRUE(openHeadless());
    const std::string message =
        "The preset could not be saved to the file \"/home/someone/Documents/ZYQsonics/User Presets/"
        "ZYQ Lumenta/A rather long preset name that needs more than one line.zyq\".";
    const struct {
        const char* how;
        std::function<void()> answer;
    } answers[] = {
        {"Return", [&] { platform()->pressKey(VSTGUI::VKEY_RETURN); }},
        {"Escape", [&] { platform()->pressKey(VSTGUI::VKEY_ESCAPE); }},
        {"OK", [&] {
             // Measured from the panel's bottom-right corner: 50 points left and 20 up, a point
             // expected to fall on the OK button.
             const VSTGUI::CRect panel = shownAlert()->getView(0)->getViewSize();
             platform()->click(VSTGUI::CPoint(panel.right - 50., panel.bottom - 20.));
         }},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.how);
        ZYQsonics::platformAlertSink().showAlert({message, "", "OK"});
        ZYQsonics::EditorAlertView* alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        // The long path in the message wraps onto more than one line.
        EXPECT_GT(alert->getLines().size(), 1u);
        // Keys and clicks go to the alert while it is shown.
        platform()->click({30, 40});
        // The click outside the button did not dismiss the alert.
        ASSERT_NE(shownAlert(), nullptr);
        a.answer();
        EXPECT_EQ(shownAlert(), nullptr);
    }
    editor->close();
    // Closing the editor puts the stderr sink back.
    EXPECT_NE(dynamic_cast<ZYQsonics::StderrAlertSink*>(&ZYQsonics::platformAlertSink()), nullptr);
}

TEST_F(EditorAlerts, AFailedSaveIsReportedInTheEditor) {
    useManager();
    // No test double: the alerts take the road they take for a user.
    ZYQsonics::ScopedAlertSink builtIn(nullptr);
    ASSERT_TRUE(openHeadless());
    // The folder does not exist, so the save fails and the path's file name should appear in the
    // alert.
    dialog->answers = {environment->userFolder() + "/missing folder/Lost.zyq"};
    gActingBar->onControlEvent(kTagSave, 1.);
    ZYQsonics::EditorAlertView* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    std::string text;
    // Lines are joined with spaces, so words that wrapped apart stay separate.
    for (const std::string& line : alert->getLines())
        text += line + " ";
    EXPECT_NE(text.find("Lost.zyq"), std::string::npos) << text;
    platform()->pressKey(VSTGUI::VKEY_ESCAPE);
    EXPECT_EQ(shownAlert(), nullptr);
    editor->close();
}

// Every name the save refuses gets an alert that says why, laid out whole above its button:
// however long the name or the path, no line runs under the button or out of the panel.
TEST_F(EditorAlerts, RefusedNamesGetAReadableReason) {
    useManager();
    ZYQsonics::ScopedAlertSink builtIn(nullptr);
    ASSERT_TRUE(openHeadless());
    const std::string folder = environment->userFolder();
    struct Case {
        // Each case either answers the save dialog with a path or, when answer is empty, posts an
        // alert directly. The alert text must then contain reason.
        const char* what;
        std::string answer;  // what the dialog answers; empty: the alert is shown directly
        std::string reason;
    };
    const Case cases[] = {
        {"only spaces", folder + "/   .zyq", "only spaces"},
        {"a file name longer than the file system takes", folder + "/" + std::string(260, 'f'),
         "file name is longer than 255 bytes."},
        {"a 600-byte name", folder + "/" + std::string(600, 'n'), "is longer than 511 bytes."},
        {"a path longer than the path buffer", "/tmp/" + std::string(1100, 'q'), "is longer than 1023 bytes."},
        {"an alert with a 3000-byte word", "", std::string(3000, 'w').substr(0, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.answer.empty()) {
            ZYQsonics::platformAlertSink().showAlert({std::string(3000, 'w'), "", "OK"});
        } else {
            dialog->answers = {c.answer};
            gActingBar->onControlEvent(kTagSave, 1.);
        }
        ZYQsonics::EditorAlertView* alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        std::string text;
        // Joined with no separator, so a word cut across lines reads back whole.
        for (const std::string& line : alert->getLines())
            text += line;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
        // The alert's first child is the panel. Within it, child 0 is the message and child 1 is
        // the button.
        auto* panel = dynamic_cast<VSTGUI::CViewContainer*>(alert->getView(0));
        ASSERT_NE(panel, nullptr);
        const VSTGUI::CRect message = panel->getView(0)->getViewSize();
        const VSTGUI::CRect button = panel->getView(1)->getViewSize();
        EXPECT_LE(message.bottom, button.top) << "the text ends above the button";
        EXPECT_GE(message.top, 0.);
        EXPECT_LE(panel->getViewSize().bottom, alert->getViewSize().bottom) << "the panel is inside the editor";
        EXPECT_GE(panel->getViewSize().top, 0.);
        platform()->pressKey(VSTGUI::VKEY_ESCAPE);
        ASSERT_EQ(shownAlert(), nullptr);
    }
    std::error_code error;
    // An empty folder and an unreadable one both compare equal to the end iterator; the error code
    // keeps the constructor from throwing.
    EXPECT_EQ(std::filesystem::directory_iterator(folder, error), std::filesystem::directory_iterator())
        << "nothing saved";
    editor->close();
}

}  // namespace
