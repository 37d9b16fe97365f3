// VSTGUI subset: the window-system side of a frame. The X11 frame (through pugl) and the
// headless frame (an image surface with scripted input) are its two implementations.
#pragma once

#include "vstgui/CBaseObject.h"
#include "vstgui/CButtonState.h"
#include "vstgui/CRect.h"
#include "vstgui/CView.h"
#include "vstgui/RunLoop.h"
#include "vstgui/VstKeyCode.h"

#include <string>

namespace VSTGUI {

class CDrawContext;

enum class PlatformType : int32_t {
    kHWND,
    kHWNDTopLevel,
    kNSView,
    kUIView,
    kX11EmbedWindowID,
    kDefaultNative,
    // No window: the frame draws into an image surface and takes scripted input.
    kHeadless,
};

class IPlatformFrameConfig {
public:
    virtual ~IPlatformFrameConfig() = default;
};

namespace X11 {
// The run loop an X11 frame registers its connection and redraw timer with; without one the
// frame uses the process-wide RunLoop.
struct FrameConfig : IPlatformFrameConfig {
    SharedPointer<IRunLoop> runLoop;
};
}  // namespace X11

// The frame's side: events and drawing requests from the window system. Points are in the
// platform view's coordinates (pixels of the zoomed frame, origin top left). A mouse-down
// carries every button held once it went down, a mouse-up the button that went up; each is
// taken from its own event, never from the pointer's state when the event is handled.
class IPlatformFrameCallback {
public:
    virtual ~IPlatformFrameCallback() = default;
    virtual void platformDrawRect(CDrawContext* context, const CRect& rect) = 0;
    virtual CMouseEventResult platformOnMouseDown(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseMoved(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseUp(CPoint& where, const CButtonState& buttons) = 0;
    virtual CMouseEventResult platformOnMouseExited(CPoint& where, const CButtonState& buttons) = 0;
    // The window lost the pointer while buttons were held (the pointer grab ended, the window
    // was hidden): their releases will not come, so the running press ends without one.
    virtual void platformOnMouseCancel() = 0;
    virtual bool platformOnMouseWheel(const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
                                      const CButtonState& buttons) = 0;
    virtual bool platformOnKeyDown(VstKeyCode& keyCode) = 0;
    virtual bool platformOnKeyUp(VstKeyCode& keyCode) = 0;
    virtual void platformOnActivate(bool state) = 0;
    // While the frame's own event loop runs (a prompt waiting for its answer) the host reads
    // none of its window's events: the window system made the frame's window, or the window it
    // is embedded in, smaller than the frame.
    virtual void platformOnWindowShrunk() {}
};

// The window system's two text selections: the clipboard (Copy, Paste) and the primary
// selection (the text last selected, pasted with the middle button).
enum class ClipboardSelection { kClipboard, kPrimary };

// Takes the text a frame was asked for. It may come from the event loop later, once at most.
class IClipboardReceiver {
public:
    virtual ~IClipboardReceiver() = default;
    virtual void clipboardTextReceived(const std::string& utf8Text) = 0;
};

class IPlatformFrame : public CBaseObject {
public:
    virtual bool getGlobalPosition(CPoint& pos) const = 0;
    virtual bool setSize(const CRect& newSize) = 0;
    virtual bool getSize(CRect& size) const = 0;
    virtual bool getCurrentMousePosition(CPoint& mousePosition) const = 0;
    virtual bool getCurrentMouseButtons(CButtonState& buttons) const = 0;
    virtual bool setMouseCursor(CCursorType type) = 0;
    // rect in platform view coordinates.
    virtual bool invalidRect(const CRect& rect) = 0;
    // The frame draws tooltips itself; rect's top left is where the tooltip goes.
    virtual bool showTooltip(const CRect& rect, const char* utf8Text) = 0;
    virtual bool hideTooltip() = 0;
    virtual void* getPlatformRepresentation() const = 0;
    virtual PlatformType getPlatformType() const = 0;
    virtual double getScaleFactor() const { return 1.; }
    // Draws pending invalid areas now.
    virtual void flush() {}
    // A nested event loop's step: waits up to timeoutMs for the window system's events of this
    // frame only, processes them and draws what is invalid. False when no event can come any
    // more, so that the loop ends instead of waiting forever.
    virtual bool waitAndProcessEvents(int timeoutMs) = 0;
    // Asks for the text of a selection for the receiver; false when it cannot be asked. An
    // empty or missing selection answers nothing. A frame may answer every request in turn or
    // only the newest one.
    virtual bool requestClipboardText(ClipboardSelection, IClipboardReceiver*) { return false; }
    // The receiver goes away: what it asked for is not delivered.
    virtual void cancelClipboardRequest(IClipboardReceiver*) {}
};

// Makes the platform frame for a type; null when the type is not supported or the window
// cannot be made.
SharedPointer<IPlatformFrame> createPlatformFrame(IPlatformFrameCallback* callback, const CRect& size,
                                                  void* parent, PlatformType type,
                                                  IPlatformFrameConfig* config);

}  // namespace VSTGUI
