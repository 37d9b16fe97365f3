// The editor base of a plug-in whose GUI is a VSTGUI frame: an IPlugView for X11 embedding. On
// attached it opens the frame in the host's window, sizes itself, asks the host to resize and
// runs its idle timer and the X11 connection on the host's run loop; removed stops them and
// closes the frame. The GUI starts no threads of its own.
#pragma once

#include "public.sdk/source/vst/vsteditcontroller.h"
#include "vst3/HostRunLoop.h"
#include "vstgui/CFrame.h"
#include "vstgui/CVSTGUITimer.h"
#include "vstgui/VSTGUIEditorInterface.h"

namespace Steinberg::Vst {

class VSTGUIEditor : public EditorView, public VSTGUI::VSTGUIEditorInterface, public VSTGUI::CBaseObject {
public:
    VSTGUIEditor(EditController* controller, ViewRect* size = nullptr);
    ~VSTGUIEditor() override;

    // Makes and opens the frame in parent; frame must be set on success.
    virtual bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType) = 0;
    virtual void PLUGIN_API close() = 0;

    // The idle timer's period; the timer sends kMsgTimer to notify.
    void setIdleRate(int32 milliseconds);
    int32 getIdleRate() const { return idleRate; }

    tresult PLUGIN_API isPlatformTypeSupported(FIDString type) override;
    tresult PLUGIN_API attached(void* parent, FIDString type) override;
    tresult PLUGIN_API removed() override;
    tresult PLUGIN_API onSize(ViewRect* newSize) override;

    void beginEdit(int32_t index) override;
    void endEdit(int32_t index) override;
    VSTGUI::CFrame* getFrame() const override { return frame; }
    int32_t getKnobMode() const override;
    void restoreWindowSize() override;

    // The GUI's view of the host's run loop while attached, else null.
    HostRunLoop* getRunLoop() const { return runLoop.get(); }

    OBJ_METHODS(VSTGUIEditor, EditorView)
    REFCOUNT_METHODS(EditorView)

protected:
    VSTGUI::CFrame* frame = nullptr;

private:
    void stopRunLoop();

    VSTGUI::SharedPointer<VSTGUI::CVSTGUITimer> timer;
    VSTGUI::SharedPointer<HostRunLoop> runLoop;
    int32 idleRate = 100;
};

}  // namespace Steinberg::Vst
