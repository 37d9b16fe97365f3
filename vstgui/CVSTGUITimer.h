// VSTGUI subset: a repeating timer on the process-wide run loop. It calls its callback, or sends
// kMsgTimer to its target object, every fire time.
#pragma once

#include "vstgui/CBaseObject.h"
#include "vstgui/RunLoop.h"

#include <functional>

namespace VSTGUI {

extern IdStringPtr kMsgTimer;

class CVSTGUITimer : public CBaseObject, private X11::ITimerHandler {
public:
    using CallbackFunc = std::function<void(CVSTGUITimer*)>;

    CVSTGUITimer(CBaseObject* timerObject, uint32_t fireTime = 100, bool doStart = false);
    CVSTGUITimer(const CallbackFunc& callback, uint32_t fireTime = 100, bool doStart = true);
    ~CVSTGUITimer() override;

    // False when no run loop is there to run it.
    bool start();
    bool stop();
    bool isRunning() const { return running; }
    // Restarts a running timer with the new time.
    bool setFireTime(uint32_t newFireTime);
    uint32_t getFireTime() const { return fireTime; }

private:
    void onTimer() override;

    uint32_t fireTime;
    CBaseObject* timerObject = nullptr;
    CallbackFunc callback;
    SharedPointer<X11::IRunLoop> runLoop;
    bool running = false;
};

}  // namespace VSTGUI
