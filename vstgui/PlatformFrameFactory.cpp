/*
 * Builds the platform frame of the requested type: a headless frame, or an X11 frame embedded in
 * the parent window given as its window id. The X11 frame uses the run loop from an
 * X11::FrameConfig when one with a run loop is given, and otherwise the shared RunLoop. Any other
 * type yields an empty pointer.
 */
#include "vstgui/HeadlessFrame.h"
#include "vstgui/IPlatformFrame.h"
#include "vstgui/X11Frame.h"

namespace VSTGUI {

SharedPointer<IPlatformFrame> createPlatformFrame(IPlatformFrameCallback* callback, const CRect& size,
                                                  void* parent, PlatformType type,
                                                  IPlatformFrameConfig* config) {
    switch (type) {
        case PlatformType::kHeadless:
            // false adopts the new frame's initial reference instead of adding one.
            return SharedPointer<IPlatformFrame>(new HeadlessFrame(callback, size), false);
        case PlatformType::kX11EmbedWindowID: {
            SharedPointer<X11::IRunLoop> runLoop = RunLoop::get();
            // A config of any other type, or one without a run loop, leaves the default run loop
            // in place.
            if (auto* x11Config = dynamic_cast<X11::FrameConfig*>(config); x11Config && x11Config->runLoop)
                runLoop = x11Config->runLoop;
            auto frame = X11Frame::create(callback, size, reinterpret_cast<unsigned long>(parent), runLoop);
            return SharedPointer<IPlatformFrame>(frame.get());
        }
        default:
            // Unsupported platform types give an empty pointer instead of a frame.
            return {};
    }
}

}  // namespace VSTGUI
