// GUI adapters: what every control peer does the same way: tooltip and hint attributes, the
// mapping of the engine's mouse answers, button masking and the offscreen surface.
#pragma once

#include "gui/engine/ZYQMouseState.h"
#include "gui/engine/ZYQOffscreenContext.h"
#include "vstgui/CControl.h"

namespace ZYQsonics {

// The hint text of a control ('ZYhA'), its text with the terminating zero.
constexpr VSTGUI::CViewAttributeID kZYQViewHintAttribute = 0x5A596841;

// Text with its terminating zero as the view's tooltip; null does nothing.
void setTooltipAttribute(VSTGUI::CView* view, const char* text);
// Text with its terminating zero as the view's hint; null does nothing.
void setHintAttribute(VSTGUI::CView* view, const char* text);

// 1 handled, 3 handled without moved or up events, anything else not handled.
VSTGUI::CMouseEventResult mouseDownResult(int32_t engineResult);
// Only 1 counts as handled.
VSTGUI::CMouseEventResult mouseResult(int32_t engineResult);
inline int32_t engineButtons(const VSTGUI::CButtonState& buttons) { return buttons.state & kZYQButtonMask; }

// A new surface of the size when the editor (the control listener, else the view's own frame)
// has an open frame; null otherwise. The caller owns its one reference.
ZYQOffscreenContext* createPeerOffscreen(VSTGUI::CControl* peer, double width, double height, double scaleFactor);

// Sets the cursor of the view's frame: kinds 1 to 11 as they are, any other the default.
void setPeerCursor(VSTGUI::CView* view, int32_t kind);

}  // namespace ZYQsonics
