#include "BarActionFixture.h"

#include "gui/editor/EditorAlertView.h"
#include "platform/Platform.h"
#include "presetbar/PresetBarTags.h"
#include "vstgui/VstKeyCode.h"

#include <string>

namespace {

using namespace bar_test;

class EditorAlerts : public BarActionFixture {
protected:
    ZYQsonics::EditorAlertView* shownAlert() {
        return dynamic_cast<ZYQsonics::EditorAlertView*>(editor->getFrame()->getModalView());
    }
};

TEST_F(EditorAlerts, AlertsShowInTheOpenEditorUntilAnswered) {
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
             const VSTGUI::CRect panel = shownAlert()->getView(0)->getViewSize();
             platform()->click(VSTGUI::CPoint(panel.right - 50., panel.bottom - 20.));
         }},
    };
    for (const auto& a : answers) {
        SCOPED_TRACE(a.how);
        ZYQsonics::platformAlertSink().showAlert({message, "", "OK"});
        ZYQsonics::EditorAlertView* alert = shownAlert();
        ASSERT_NE(alert, nullptr);
        EXPECT_GT(alert->getLines().size(), 1u);
        // Keys and clicks go to the alert while it is shown.
        platform()->click({30, 40});
        ASSERT_NE(shownAlert(), nullptr);
        a.answer();
        EXPECT_EQ(shownAlert(), nullptr);
    }
    editor->close();
    EXPECT_NE(dynamic_cast<ZYQsonics::StderrAlertSink*>(&ZYQsonics::platformAlertSink()), nullptr);
}

TEST_F(EditorAlerts, AFailedSaveIsReportedInTheEditor) {
    useManager();
    // No test double: the alerts take the road they take for a user.
    ZYQsonics::ScopedAlertSink builtIn(nullptr);
    ASSERT_TRUE(openHeadless());
    dialog->answers = {environment->userFolder() + "/missing folder/Lost.zyq"};
    gActingBar->onControlEvent(kTagSave, 1.);
    ZYQsonics::EditorAlertView* alert = shownAlert();
    ASSERT_NE(alert, nullptr);
    std::string text;
    for (const std::string& line : alert->getLines())
        text += line + " ";
    EXPECT_NE(text.find("Lost.zyq"), std::string::npos) << text;
    platform()->pressKey(VSTGUI::VKEY_ESCAPE);
    EXPECT_EQ(shownAlert(), nullptr);
    editor->close();
}

}  // namespace
