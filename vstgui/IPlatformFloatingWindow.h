// VSTGUI subset: the window-system side of a floating window: a borderless top-level window
// that stays above the editor's window and holds one frame. It tells its delegate when the user
// closes it (Escape, or the focus went elsewhere). The X11 window and the headless double are
// its two implementations.
#pragma once

#include "vstgui/IPlatformFrame.h"
#include "vstgui/Screens.h"

#include <algorithm>
#include <vector>

namespace VSTGUI {

// A window side larger than this is an X error that would end the host.
constexpr CCoord kMaxWindowSpan = 32767.;

// Not a number gives 1.
inline CCoord clampWindowSpan(CCoord span) { return span >= 1. ? std::min(span, kMaxWindowSpan) : 1.; }

class IFloatingWindowDelegate {
public:
    virtual ~IFloatingWindowDelegate() = default;
    // Escape, or the window lost the focus to a window outside it.
    virtual void floatingWindowUserClose() = 0;
};

class IPlatformFloatingWindow : public CBaseObject {
public:
    // Null lets go of the delegate; nothing is told any more.
    virtual void setDelegate(IFloatingWindowDelegate* delegate) = 0;
    // The native view a frame opens on inside the window, and the type to open it with.
    virtual void* getContentView() const = 0;
    virtual PlatformType getContentType() const = 0;
    // The window the floating window stays above.
    virtual void* getParentWindow() const = 0;
    // Pixels, each side clamped to 1..kMaxWindowSpan.
    virtual void setContentSize(CCoord width, CCoord height) = 0;
    // Screen coordinates, y growing downward from the top of the first screen.
    virtual void setTopLeft(const CPoint& where) = 0;
    // Shows the window above the others; it takes the focus once it is on screen.
    virtual void orderFront() = 0;
    virtual void orderOut() = 0;
    virtual void setHasShadow(bool) {}
    virtual void invalidateShadow() {}
    virtual std::vector<Screen> getScreens() const = 0;
};

// The floating window of an editor whose frame has the platform type and native view given;
// null when the type has no floating windows or the window cannot be made.
SharedPointer<IPlatformFloatingWindow> createPlatformFloatingWindow(PlatformType type, void* editorView,
                                                                    CCoord width, CCoord height);

}  // namespace VSTGUI
