// Editor: the complete editor shell bound to one edit controller. It fills the GUI with the
// controller's values, applies every echo the controller sends back, carries GUI edits to the
// controller and gives it its idle turn. Once the controller has terminated it ignores
// everything that would reach it.
#pragma once

#include "controller/EditorLink.h"
#include "gui/editor/ZYQVSTGUIEditorWrapperV4_PresetBar.h"

namespace ZYQsonics {

class ZYQVST3ControllerWrapper;

class ZYQVST3EditorWrapper : public ZYQVSTGUIEditorWrapperV4_PresetBar, public ZYQEditorLink {
public:
    ZYQVST3EditorWrapper(ZYQVST3ControllerWrapper* controller, ProductEditorMaker makeProductEditor);

    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType) override;

    void setParameter(int32_t id, double value) override;
    void editParameter(int32_t id, double value) override;
    void idle() override;
    void setDirty(bool dirty) override;

    // ZYQEditorLink
    void linkAddRef() override { addRef(); }
    void linkRelease() override { release(); }
    bool takeHostGesture(int32_t id) override { return !controllerIsGone && holdsHostGesture(id); }
    void controllerGone() override;
    ZYQBaseEditor* productEditor() override { return ZYQVSTGUIEditorWrapperV1::productEditor; }

protected:
    void hostBeginEdit(int32_t id) override;
    void hostEndEdit(int32_t id) override;

private:
    bool controllerUsable() const;
    // Whether the host knows id as a parameter it may be told edits of.
    bool isWritableHostParameter(int32_t id) const;
    void pushControllerValues(bool toPanelAndBar);

    ZYQVST3ControllerWrapper* vst3Controller;
    bool controllerIsGone = false;
};

}  // namespace ZYQsonics
