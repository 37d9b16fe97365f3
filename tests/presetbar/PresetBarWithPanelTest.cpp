// The preset bar over the real product panel: the GUI messages the bar sends come back from the
// controller, the panel grows for the browser and the bar lays the browser out for it.
#include "EditorFixture.h"

#include "gui/engine/ZYQBaseEditor.h"
#include "presetbar/ZYQPresetBar.h"
#include "presets/PresetManager.h"
#include "PresetTestSupport.h"
#include "vstgui/CFrame.h"
#include "vstgui/HeadlessFrame.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Set by makeBar so the test can reach the bar the editor created; it is neither owned nor deleted
// here.
ZYQPresetBar* gBar = nullptr;

// Registered in SetUp with setPresetBarMaker, so the editor builds its bar through this function.
ZYQsonics::IZYQPresetBar* makeBar(ZYQsonics::ZYQPresetBarEditor* editor) {
    gBar = new ZYQPresetBar(editor);
    return gBar;
}

// Echoes the GUI messages (110 and up) to the editor, as the edit controller does.
class EchoingController : public ZYQsonics::test::RecordingController {
public:
    Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID tag,
                                                     Steinberg::Vst::ParamValue value) override {
        // Echoes before recording, so the editor handles the GUI message within the controller
        // call. echoTo is null until SetUp wires it, and nothing is echoed while it is.
        if (tag >= 110 && echoTo)
            echoTo->setParameter(static_cast<int32_t>(tag), value);
        return RecordingController::setParamNormalized(tag, value);
    }
    ZYQEditorLink* echoTo = nullptr;
};

class BarOverPanel : public ::testing::Test {
protected:
    void SetUp() override {
        // The maker is registered and echoTo is set before open(), so both the bar and the echo
        // are in place when the editor opens.
        ZYQsonics::setPresetBarMaker(&makeBar);
        environment = std::make_unique<presets_test::PresetEnvironment>();
        manager = std::make_unique<ZYQPresetManager>(&sink);
        controller = new EchoingController();
        editor = new ZYQsonics::ZYQVST3EditorWrapper(controller, &createProductEditor);
        controller->echoTo = editor;
        editor->setPresetManager(manager.get());
        ASSERT_TRUE(editor->open(nullptr, VSTGUI::PlatformType::kHeadless));
    }
    void TearDown() override {
        // Closes only if a frame is still open, then releases the editor and terminates and
        // releases the controller. It unregisters the maker so later tests build no bar through
        // makeBar.
        if (editor->getFrame())
            editor->close();
        editor->release();
        controller->terminate();
        controller->release();
        ZYQsonics::setPresetBarMaker(nullptr);
    }
    VSTGUI::CRect frameSize() { return editor->getFrame()->getViewSize(); }
    // Gives the headless platform frame, through which clicks are sent in frame coordinates.
    VSTGUI::HeadlessFrame* platform() { return VSTGUI::HeadlessFrame::of(editor->getFrame()); }

    std::unique_ptr<presets_test::PresetEnvironment> environment;
    presets_test::RecordingController sink;
    std::unique_ptr<ZYQPresetManager> manager;
    EchoingController* controller = nullptr;
    ZYQsonics::ZYQVST3EditorWrapper* editor = nullptr;
};

TEST_F(BarOverPanel, TheBrowserCoversTheDoubledProductAreaWhileItIsOpen) {
    // The frame is 235 high with the browser closed. Once the browser is open it grows to 814 x
    // 418 and the browser overlay reaches the new bottom; a second click on the name shrinks it
    // back.
    EXPECT_EQ(frameSize().getHeight(), 235.);
    platform()->click({300., 13.});
    ASSERT_TRUE(gBar->browserOpen);
    EXPECT_EQ(frameSize().getWidth(), 814.);
    EXPECT_EQ(frameSize().getHeight(), 418.);
    EXPECT_EQ(gBar->layout.browserOverlay.bottom, 418.);

    platform()->click({300., 13.});
    EXPECT_FALSE(gBar->browserOpen);
    EXPECT_EQ(frameSize().getHeight(), 235.);
}

}  // namespace
