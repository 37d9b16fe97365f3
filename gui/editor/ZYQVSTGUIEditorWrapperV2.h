// Editor level 2: the host's view of fixed size. A 52-point strip for the preset bar sits above
// the product area; the host can only confirm the size the editor chose; the VSTGUI editor timer
// drives the idle tick; VSTGUI's control edit notices become the engine's edit gestures.
#pragma once

#include "gui/editor/ZYQVSTGUIEditorWrapperV1.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "pluginterfaces/vst/ivstplugview.h"

namespace ZYQsonics {

constexpr int32_t kPresetBarHeight = 52;
constexpr int32_t kEditorIdleMilliseconds = 30;

struct ZYQSize {
    double width = 0.;
    double height = 0.;
};

class ZYQVSTGUIEditorWrapperV2 : public ZYQVSTGUIEditorWrapperV1, public Steinberg::Vst::IParameterFinder {
public:
    ZYQVSTGUIEditorWrapperV2(Steinberg::Vst::EditController* controller, ProductEditorMaker makeProductEditor);

    // FUnknown: the VSTGUI editor's interfaces plus IParameterFinder.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return ZYQQuietVSTGUIEditor::addRef(); }
    Steinberg::uint32 PLUGIN_API release() override { return ZYQQuietVSTGUIEditor::release(); }

    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType) override;
    void PLUGIN_API close() override;

    // The editor timer's tick: the idle tick, then the frame's redraw of dirty views.
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

    Steinberg::tresult PLUGIN_API onSize(Steinberg::ViewRect* newSize) override;
    // The user cannot resize the view: its size always follows the zoom. A host told otherwise
    // may keep the size the view had when it was attached as its window's minimum, and the
    // window would then not follow a zoom below it.
    Steinberg::tresult PLUGIN_API canResize() override { return Steinberg::kResultFalse; }
    Steinberg::tresult PLUGIN_API checkSizeConstraint(Steinberg::ViewRect* rect) override;
    Steinberg::tresult PLUGIN_API findParameter(Steinberg::int32 xPos, Steinberg::int32 yPos,
                                                Steinberg::Vst::ParamID& resultTag) override;

    void controlBeginEdit(VSTGUI::CControl* control) override;
    void controlEndEdit(VSTGUI::CControl* control) override;
    void controlTagWillChange(VSTGUI::CControl* control) override;
    void controlTagDidChange(VSTGUI::CControl* control) override;

    // False when the maximum is smaller than the minimum in either dimension.
    bool setMinMaxSize(ZYQSize minimum, ZYQSize maximum);

protected:
    // The product rectangle's size, truncated to whole points.
    int32_t productWidth() const;
    int32_t productHeight() const;

    ZYQSize minSize;
    ZYQSize maxSize;
    int32_t oldTag = -1;
};

}  // namespace ZYQsonics
