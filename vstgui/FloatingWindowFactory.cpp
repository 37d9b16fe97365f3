/*
 * Chooses the floating window for the editor's platform type: a headless double or an X11 window,
 * and null for any other type.
 */
#include "vstgui/HeadlessFloatingWindow.h"
#include "vstgui/IPlatformFloatingWindow.h"
#include "vstgui/X11FloatingWindow.h"

namespace VSTGUI {

SharedPointer<IPlatformFloatingWindow> createPlatformFloatingWindow(PlatformType type, void* editorView,
                                                                    CCoord width, CCoord height) {
    switch (type) {
        case PlatformType::kHeadless: {
            auto window = makeOwned<HeadlessFloatingWindow>(editorView);
            // The window clamps the size to 1..kMaxWindowSpan.
            window->setContentSize(width, height);
            return window;
        }
        case PlatformType::kX11EmbedWindowID:
            // For X11 the editor view is a window ID carried in the pointer value.
            return X11FloatingWindow::create(reinterpret_cast<unsigned long>(editorView), width, height,
                                             RunLoop::get());
        default:
            return {};
    }
}

}  // namespace VSTGUI
