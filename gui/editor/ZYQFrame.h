// Editor: the VSTGUI frame of the editor and of floating windows. It records the mouse for the
// editor's idle tick (inside or not, pressed buttons, wheel use) and takes the zoom as a pure
// drawing transform; the platform view is sized by the editor.
#pragma once

#include "vstgui/CFrame.h"

namespace ZYQsonics {

class ZYQFrame : public VSTGUI::CFrame {
public:
    ZYQFrame(const VSTGUI::CRect& size, VSTGUI::VSTGUIEditorInterface* editor);

    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    // The platform lost the pointer during a press: no button counts as pressed any more.
    VSTGUI::CMouseEventResult onMouseCancel() override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
                 const VSTGUI::CButtonState& buttons) override;

    // Clamped like every zoom of the GUI; exactly 0 leaves the frame unscaled and answers false.
    bool setZoom(double zoomFactor) override;

    // Reads and clears the wheel mark.
    bool takeWheelSeen();

    bool mouseInside = false;
    int32_t mouseButtons = 0;
    bool wheelSeen = false;
    double zoom = 1.0;

protected:
    ~ZYQFrame() override;
};

// Lets go of the caller's reference to a frame: the last reference closes it; while another
// holder (an event the frame is handling) keeps it, it only drops this one.
void releaseFrame(VSTGUI::CFrame* frame);

}  // namespace ZYQsonics
