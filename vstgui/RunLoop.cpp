/*
 * Keeps one process-wide run loop by counting its users: the first init stores its run loop, later
 * inits only count, and the last matching exit drops it.
 */
#include "vstgui/RunLoop.h"

namespace VSTGUI {

namespace {
struct Current {
    SharedPointer<X11::IRunLoop> runLoop;
    int users = 0;
};
Current& current() {
    static Current instance;
    return instance;
}
}  // namespace

void RunLoop::init(const SharedPointer<X11::IRunLoop>& runLoop) {
    Current& c = current();
    if (c.users++ == 0)
        c.runLoop = runLoop;
}

void RunLoop::exit() {
    Current& c = current();
    // An exit without a matching init is ignored, so the count never drops below zero.
    if (c.users > 0 && --c.users == 0)
        c.runLoop.reset();
}

SharedPointer<X11::IRunLoop> RunLoop::get() { return current().runLoop; }

}  // namespace VSTGUI
