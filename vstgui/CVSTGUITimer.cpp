/*
 * Takes the run loop from RunLoop::get on start and holds it while registered, releasing it on
 * stop. Each tick calls the callback, or notifies the target object with kMsgTimer when no
 * callback is set.
 */
#include "vstgui/CVSTGUITimer.h"

namespace VSTGUI {

IdStringPtr kMsgTimer = "timer fired";

CVSTGUITimer::CVSTGUITimer(CBaseObject* timerObject, uint32_t fireTime, bool doStart)
    : fireTime(fireTime), timerObject(timerObject) {
    // The object constructor defaults to not starting; the callback constructor defaults to
    // starting.
    if (doStart)
        start();
}

CVSTGUITimer::CVSTGUITimer(const CallbackFunc& callback, uint32_t fireTime, bool doStart)
    : fireTime(fireTime), callback(callback) {
    if (doStart)
        start();
}

CVSTGUITimer::~CVSTGUITimer() { stop(); }

bool CVSTGUITimer::start() {
    if (running)
        return true;
    runLoop = RunLoop::get();
    // On failure the timer stays stopped and holds no run loop.
    if (!runLoop || !runLoop->registerTimer(fireTime, this)) {
        runLoop.reset();
        return false;
    }
    running = true;
    return true;
}

bool CVSTGUITimer::stop() {
    if (!running)
        return false;
    running = false;
    runLoop->unregisterTimer(this);
    runLoop.reset();
    return true;
}

bool CVSTGUITimer::setFireTime(uint32_t newFireTime) {
    fireTime = newFireTime;
    // A stopped timer only records the time for its next start.
    if (running) {
        stop();
        return start();
    }
    return true;
}

void CVSTGUITimer::onTimer() {
    // Ticks that arrive after stop are ignored.
    if (!running)
        return;
    // remember and forget bracket the dispatch, so the timer holds a reference to itself while its
    // callback or target runs.
    remember();
    if (callback)
        callback(this);
    else if (timerObject)
        timerObject->notify(this, kMsgTimer);
    forget();
}

}  // namespace VSTGUI
