// The editor shell with the real preset bar (dispatch, notifications and idle as shipped) over a
// preset manager of the test's own, opened on a headless frame. Save dialogs answer what the
// test scripts.
#pragma once

#include "BarEditorFixture.h"

#include "vstgui/CNewFileSelector.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace bar_test {

inline ZYQPresetBar* gActingBar = nullptr;

inline ZYQsonics::IZYQPresetBar* makeActingBar(ZYQsonics::ZYQPresetBarEditor* editor) {
    gActingBar = new ZYQPresetBar(editor);
    return gActingBar;
}

// Answers every file dialog with the next scripted path (nothing: cancelled) and keeps the requests.
class ScriptedDialog : public VSTGUI::IFileDialogRunner {
public:
    std::vector<std::string> run(const VSTGUI::FileDialogRequest& request) override {
        requests.push_back(request);
        if (answers.empty())
            return {};
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return {answer};
    }
    std::vector<std::string> answers;
    std::vector<VSTGUI::FileDialogRequest> requests;
};

// Calls the hook before recording each value the editor sets on the controller (the GUI
// messages among them), so that a test can see the editor's state at that moment.
class HookedController : public ZYQsonics::test::RecordingController {
public:
    Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID tag,
                                                     Steinberg::Vst::ParamValue value) override {
        if (onSet)
            onSet(static_cast<int32_t>(tag));
        return RecordingController::setParamNormalized(tag, value);
    }
    std::function<void(int32_t)> onSet;
};

class BarActionFixture : public BarEditorFixture {
protected:
    void SetUp() override {
        savedGuiScale = gGuiScalePercent;
        gGuiScalePercent = 100;
        ZYQsonics::setPresetBarMaker(&makeActingBar);
        hooked = new HookedController();
        controller = hooked;
        editor = new ZYQsonics::test::TestEditor(controller);
        dialog = std::make_shared<ScriptedDialog>();
        VSTGUI::CNewFileSelector::setRunner(dialog);
    }
    void TearDown() override {
        BarEditorFixture::TearDown();
        VSTGUI::CNewFileSelector::setRunner(nullptr);
        gGuiScalePercent = savedGuiScale;
    }
    // A preset manager, then the editor opened with the bar built over it.
    void openWithManager() {
        useManager();
        ASSERT_TRUE(openHeadless());
        acting = gActingBar;
        ASSERT_NE(acting, nullptr);
        ASSERT_TRUE(acting->built);
    }
    // One tick of the editor's idle timer.
    void tick(int count = 1) {
        for (int i = 0; i < count; ++i)
            editor->idle();
    }

    ZYQPresetBar* acting = nullptr;
    HookedController* hooked = nullptr;
    // Zoom changes write the process-wide GUI scale that every new preset manager starts from.
    int32_t savedGuiScale = 100;
    std::shared_ptr<ScriptedDialog> dialog;
};

}  // namespace bar_test
