// The editor's idle tick (every 30 ms): polls the mouse for the controls and the preset bar,
// runs the product panel's idle, passes a changed hints setting on and shows a tooltip once the
// mouse has rested over a view for tooltipDelay ticks.
#include "gui/editor/ZYQVSTGUIEditorWrapperV1.h"

#include "effect/tables/ParameterIds.h"
#include "gui/adapters/PeerSupport.h"
#include "gui/engine/ZYQBaseEditor.h"
#include "gui/engine/ZYQGuiGlobals.h"

#include <cmath>
#include <string>

using namespace VSTGUI;

namespace ZYQsonics {

namespace {

constexpr int32_t kMouseButtonBits = 0x30E;
constexpr int32_t kModifierBits = 0xF0;
constexpr double kTooltipWidth = 25.;
constexpr double kTooltipHeight = 15.;

std::string textAttribute(const CView* view, CViewAttributeID id)
{
    uint32_t size = 0;
    if (!view->getAttributeSize(id, size) || size == 0)
        return {};
    std::string text(size, '\0');
    uint32_t read = 0;
    if (!view->getAttribute(id, size, text.data(), read))
        return {};
    text.resize(read);
    const size_t end = text.find('\0');
    if (end != std::string::npos)
        text.resize(end);
    return text;
}

}  // namespace

void ZYQVSTGUIEditorWrapperV1::pollMouse(ZYQFrame* editorFrame)
{
    mouseOverFrame = resizeHeld ? false : editorFrame->mouseInside;
    CPoint where;
    if (editorFrame->getCurrentMouseLocation(where))
        mousePosition = {where.x, where.y};
    IPlatformFrame* platform = editorFrame->getPlatformFrame();
    CButtonState platformButtons;
    if (platform)
        platform->getCurrentMouseButtons(platformButtons);
    // A button counts only when the frame saw it pressed and the platform still reports it.
    mouseButtons = ((editorFrame->mouseButtons & kMouseButtonBits) | kModifierBits) &
                   (platform ? platformButtons.state : 0);
}

void ZYQVSTGUIEditorWrapperV1::idle()
{
    ZYQFrame* editorFrame = zyqFrame();
    if (!editorFrame)
        return;
    pollMouse(editorFrame);
    const bool wheelUsed = editorFrame->takeWheelSeen();
    if (productEditor)
        productEditor->idle();
    floatingIdle();
    if (gHintsShown != hintsShown)
        setParameter(kHintsShownId, static_cast<double>(gHintsShown));
    tickTooltip(wheelUsed);
    lastMousePosition = mousePosition;
}

void ZYQVSTGUIEditorWrapperV1::resetTooltip()
{
    if (tooltipShown) {
        if (IPlatformFrame* platform = frame ? frame->getPlatformFrame() : nullptr)
            platform->hideTooltip();
    }
    tooltipShown = false;
    tooltipTicks = 0;
}

void ZYQVSTGUIEditorWrapperV1::hideTooltipUntilMoved()
{
    resetTooltip();
    tooltipHeldBack = true;
}

bool ZYQVSTGUIEditorWrapperV1::mouseMoved() const
{
    return std::fabs(mousePosition.x - lastMousePosition.x) > 1.0 ||
           std::fabs(mousePosition.y - lastMousePosition.y) > 1.0;
}

bool ZYQVSTGUIEditorWrapperV1::tooltipReset(CView* view, bool reachable, bool wheelUsed) const
{
    return mouseMoved() || wheelUsed || !view || !reachable || view != viewUnderMouse;
}

void ZYQVSTGUIEditorWrapperV1::tickTooltip(bool wheelUsed)
{
    if (closing) {
        viewUnderMouse = nullptr;
        tooltipShown = false;
        tooltipTicks = 0;
        return;
    }
    ZYQFrame* editorFrame = zyqFrame();
    if (!editorFrame->mouseInside) {
        resetTooltip();
        tooltipHeldBack = false;
        viewUnderMouse = nullptr;
        return;
    }
    const CPoint where(mousePosition.x, mousePosition.y);
    CView* view = editorFrame->CViewContainer::getViewAt(where, GetViewOptions().deep());
    // The frame's own search looks only inside a running modal view.
    const bool reachable = view && editorFrame->getViewAt(where, GetViewOptions().deep()) == view;
    const int32_t pressed = mouseButtons & kMouseButtonBits;
    if (pressed == kLButton || pressed == kRButton) {
        resetTooltip();
        viewUnderMouse = view;
        return;
    }
    // Only the mouse moving releases a held-back tooltip: the view under a resting mouse also
    // changes when what was opened over the editor covers it.
    if (mouseMoved())
        tooltipHeldBack = false;
    if (tooltipReset(view, reachable, wheelUsed)) {
        resetTooltip();
    } else if (!tooltipShown && !tooltipHeldBack && ++tooltipTicks >= tooltipDelay) {
        showTooltipOf(view);
    }
    viewUnderMouse = view;
}

void ZYQVSTGUIEditorWrapperV1::showTooltipOf(CView* view)
{
    const std::string text = textAttribute(view, hintsShown != 0 ? kCViewTooltipAttribute : kZYQViewHintAttribute);
    IPlatformFrame* platform = frame->getPlatformFrame();
    if (!text.empty() && platform) {
        const CRect rect(mousePosition.x, mousePosition.y, mousePosition.x + kTooltipWidth,
                         mousePosition.y + kTooltipHeight);
        platform->showTooltip(rect, text.c_str());
    }
    // Also without text, so that nothing more is tried until the mouse moves.
    tooltipShown = true;
}

}  // namespace ZYQsonics
