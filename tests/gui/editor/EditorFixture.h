// A VST 3 editor over a recording edit controller and a fake product panel, opened on a
// headless frame.
#pragma once

#include "controller/VST3ControllerWrapper.h"
#include "gui/adapters/PeerSupport.h"
#include "gui/editor/ZYQVST3EditorWrapper.h"
#include "gui/engine/ZYQBaseEditor.h"
#include "vstgui/CFrame.h"
#include "vstgui/CView.h"
#include "vstgui/HeadlessFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace ZYQsonics::test {

// Records what reaches the panel; a value change of editTag makes it edit followTag as well.
class FakeProductEditor : public ZYQBaseEditor {
public:
    explicit FakeProductEditor(ZYQMasterGraphicalEngine* engine) : engine(engine) { rect = {0, 0, 814, 183}; }
    void open() override { ++opens; }
    void close() override { ++closes; }
    void setParameter(int32_t id, double value) override { values.emplace_back(id, value); }
    void valueChanged(int32_t tag, double value) override
    {
        changes.emplace_back(tag, value);
        if (tag == editTag)
            engine->editParameter(followTag, value);
        if (onValueChanged)
            onValueChanged(tag);
    }
    bool received(int32_t id, double value) const
    {
        for (const auto& entry : values)
            if (entry.first == id && entry.second == value)
                return true;
        return false;
    }

    ZYQMasterGraphicalEngine* engine;
    int opens = 0;
    int closes = 0;
    int32_t editTag = -1;
    int32_t followTag = -1;
    std::function<void(int32_t)> onValueChanged;
    std::vector<std::pair<int32_t, double>> values;
    std::vector<std::pair<int32_t, double>> changes;
};

inline ZYQBaseEditor* makeFakeProductEditor(ZYQMasterGraphicalEngine* engine)
{
    return new FakeProductEditor(engine);
}

// Records the host side of every edit as "begin 5", "perform 9", "end 5", "set 110".
class RecordingController : public ZYQVST3ControllerWrapper {
public:
    // The host parameters as the plug-in registers them: 0 to 39 writable, the outputs 41 to 43
    // read only; the GUI tags (46, 47, 48) are not parameters.
    RecordingController()
    {
        for (int32_t id = 0; id < 40; ++id)
            parameters.addParameter(STR16("P"), nullptr, 0, 0.0, Steinberg::Vst::ParameterInfo::kCanAutomate, id);
        for (int32_t id = 41; id <= 43; ++id)
            parameters.addParameter(STR16("Out"), nullptr, 0, 0.0, Steinberg::Vst::ParameterInfo::kIsReadOnly, id);
    }
    using ZYQVST3ControllerWrapper::beginEdit;
    using ZYQVST3ControllerWrapper::endEdit;
    Steinberg::tresult beginEdit(Steinberg::Vst::ParamID tag) override { return log("begin", tag); }
    Steinberg::tresult performEdit(Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue) override
    {
        return log("perform", tag);
    }
    Steinberg::tresult endEdit(Steinberg::Vst::ParamID tag) override { return log("end", tag); }
    Steinberg::tresult PLUGIN_API setParamNormalized(Steinberg::Vst::ParamID tag, Steinberg::Vst::ParamValue) override
    {
        return log("set", tag);
    }
    Steinberg::tresult setDirty(Steinberg::TBool state) override
    {
        dirtyCalls.push_back(state != 0);
        return Steinberg::kResultOk;
    }
    Steinberg::tresult log(const char* what, Steinberg::Vst::ParamID tag)
    {
        calls.push_back(std::string(what) + " " + std::to_string(tag));
        return Steinberg::kResultOk;
    }

    std::vector<std::string> calls;
    std::vector<bool> dirtyCalls;
};

// Records the undo steps the editor opens and closes.
class TestEditor : public ZYQVST3EditorWrapper {
public:
    explicit TestEditor(ZYQVST3ControllerWrapper* controller) : ZYQVST3EditorWrapper(controller, &makeFakeProductEditor) {}
    FakeProductEditor* panel() { return static_cast<FakeProductEditor*>(getProductEditor()); }
    using ZYQVST3EditorWrapper::closedFloatingWindows;
    using ZYQVST3EditorWrapper::effectiveZoom;
    using ZYQVST3EditorWrapper::mouseScale;
    using ZYQVST3EditorWrapper::openFloatingWindows;

    void gestureBegin() override { undo.push_back("gesture begin"); }
    void gestureEnd() override { undo.push_back("gesture end"); }
    void singleChangeBegin() override { undo.push_back("single begin"); }
    void singleChangeEnd() override { undo.push_back("single end"); }

    std::vector<std::string> undo;
};

class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        controller = new RecordingController();
        editor = new TestEditor(controller);
    }
    void TearDown() override
    {
        if (editor->getFrame())
            editor->close();
        editor->release();
        controller->terminate();
        controller->release();
    }
    bool openHeadless() { return editor->open(nullptr, VSTGUI::PlatformType::kHeadless); }
    // The engine side of the editor (its beginEdit and endEdit are the gesture ones).
    ZYQMasterGraphicalEngine* engine() { return editor; }
    VSTGUI::HeadlessFrame* platform() { return VSTGUI::HeadlessFrame::of(editor->getFrame()); }

    RecordingController* controller = nullptr;
    TestEditor* editor = nullptr;
};

// The editor open on its headless frame, driven by the idle ticks that show and hide tooltips.
class OpenEditorFixture : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ASSERT_TRUE(openHeadless());
    }
    // A view with a tooltip, and the hint when one is given, at (100, 100) to (200, 150) of the frame.
    void addTooltipView(const char* hint = nullptr)
    {
        auto* view = new VSTGUI::CView(VSTGUI::CRect(100, 100, 200, 150));
        const char tooltip[] = "Tip";
        view->setAttribute(VSTGUI::kCViewTooltipAttribute, sizeof(tooltip), tooltip);
        if (hint)
            view->setAttribute(kZYQViewHintAttribute, static_cast<uint32_t>(std::strlen(hint) + 1), hint);
        editor->getFrame()->addView(view);
    }
    void ticks(int count)
    {
        for (int i = 0; i < count; ++i)
            editor->idle();
    }
    bool tooltipVisible() { return platform()->getTooltip().isVisible(); }
};

}  // namespace ZYQsonics::test
