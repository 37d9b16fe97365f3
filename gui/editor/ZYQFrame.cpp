/*
 * Records the pointer for the editor's idle tick alongside VSTGUI's own handling. Each mouse
 * override updates the buttons and the inside mark before it passes the event on to CFrame. The
 * wheel sets a mark that takeWheelSeen reads once, and setZoom clamps the factor before scaling.
 */
#include "gui/editor/ZYQFrame.h"

#include "gui/editor/ZYQZoom.h"

using namespace VSTGUI;

namespace ZYQsonics {

ZYQFrame::ZYQFrame(const CRect& size, VSTGUIEditorInterface* editor) : CFrame(size, editor) {}

ZYQFrame::~ZYQFrame()
{
    mouseInside = false;
}

CMouseEventResult ZYQFrame::onMouseDown(CPoint& where, const CButtonState& buttons)
{
    mouseButtons = buttons.state;
    mouseInside = true;
    return CFrame::onMouseDown(where, buttons);
}

CMouseEventResult ZYQFrame::onMouseUp(CPoint& where, const CButtonState& buttons)
{
    // Only the released button goes up: the left button of a drag stays down while another
    // one is clicked and let go.
    mouseButtons &= ~buttons.getButtonState();
    mouseInside = true;
    return CFrame::onMouseUp(where, buttons);
}

CMouseEventResult ZYQFrame::onMouseMoved(CPoint& where, const CButtonState& buttons)
{
    mouseButtons = buttons.state;
    mouseInside = true;
    return CFrame::onMouseMoved(where, buttons);
}

CMouseEventResult ZYQFrame::onMouseCancel()
{
    mouseButtons = 0;
    return CFrame::onMouseCancel();
}

CMouseEventResult ZYQFrame::onMouseExited(CPoint& where, const CButtonState& buttons)
{
    // Leaving the frame clears the buttons too, so a drag that ends outside never leaves one
    // counted as pressed.
    mouseButtons = 0;
    mouseInside = false;
    return CFrame::onMouseExited(where, buttons);
}

bool ZYQFrame::onWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                       const CButtonState& buttons)
{
    wheelSeen = true;
    return CFrame::onWheel(where, axis, distance, buttons);
}

bool ZYQFrame::setZoom(double zoomFactor)
{
    // Reset first, so a rejected zero leaves zoom at 1 rather than at the previous factor.
    zoom = 1.0;
    if (zoomFactor == 0.0)
        return false;
    zoom = clampZoom(zoomFactor);
    CFrame::setZoom(zoom);
    invalid();
    return true;
}

bool ZYQFrame::takeWheelSeen()
{
    const bool seen = wheelSeen;
    wheelSeen = false;
    return seen;
}

void releaseFrame(CFrame* frame)
{
    if (!frame)
        return;
    // A count of 1 means the caller's reference is the only one, so close tears the frame down;
    // otherwise forget leaves it to the other holder.
    if (frame->getNbReference() == 1)
        frame->close();
    else
        frame->forget();
}

}  // namespace ZYQsonics
