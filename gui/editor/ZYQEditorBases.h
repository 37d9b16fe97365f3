// Editor: two thin bases that keep apart the two beginEdit/endEdit operations the editor
// inherits with the same signature: the engine's (the controls' edit gestures) and the VSTGUI
// editor's (VSTGUI's own edit notices, which never reach the controller this way).
#pragma once

#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "vst3/VSTGUIEditor.h"

namespace ZYQsonics {

class ZYQEngineEditsBase : public ZYQMasterGraphicalEngine {
public:
    void beginEdit(int32_t tag) final { engineBeginEdit(tag); }
    void endEdit(int32_t tag) final { engineEndEdit(tag); }

protected:
    virtual void engineBeginEdit(int32_t tag) = 0;
    virtual void engineEndEdit(int32_t tag) = 0;
};

class ZYQQuietVSTGUIEditor : public Steinberg::Vst::VSTGUIEditor {
public:
    using VSTGUIEditor::VSTGUIEditor;
    void beginEdit(int32_t) final {}
    void endEdit(int32_t) final {}
};

}  // namespace ZYQsonics
