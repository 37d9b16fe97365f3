// Editor: the frame of a floating window. An Escape that no view of the frame takes closes the
// window, as the window itself does with the keys it receives.
#pragma once

#include "gui/editor/ZYQFrame.h"
#include "vstgui/IPlatformFloatingWindow.h"

namespace ZYQsonics {

class ZYQFloatingFrame : public ZYQFrame {
public:
    ZYQFloatingFrame(const VSTGUI::CRect& size, VSTGUI::VSTGUIEditorInterface* editor,
                     VSTGUI::IFloatingWindowDelegate* closer);

    int32_t onKeyDown(VSTGUI::VstKeyCode& keyCode) override;

    // Cleared when the window lets go of the frame; the frame may outlive it.
    VSTGUI::IFloatingWindowDelegate* closer;

protected:
    ~ZYQFloatingFrame() override = default;
};

}  // namespace ZYQsonics
