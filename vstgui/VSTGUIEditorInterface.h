// VSTGUI subset: what a frame asks of the editor that owns it.
#pragma once

#include "vstgui/CRect.h"

namespace VSTGUI {

class CFrame;

class VSTGUIEditorInterface {
public:
    virtual ~VSTGUIEditorInterface() = default;
    virtual void beginEdit(int32_t /*index*/) {}
    virtual void endEdit(int32_t /*index*/) {}
    virtual CFrame* getFrame() const { return nullptr; }
    // Answers false to veto a size change of the frame.
    virtual bool beforeSizeChange(const CRect& /*newSize*/, const CRect& /*oldSize*/) { return true; }
    virtual int32_t getKnobMode() const { return 0; }
    // The frame's window, or the host's window around it, was made smaller from outside where
    // the host could not see it: the editor asks the host for the frame's size again.
    virtual void restoreWindowSize() {}
};

}  // namespace VSTGUI
