// The host's Linux run loop seen as the GUI's run loop: timers and file descriptor handlers of
// the GUI are registered with the host, and all of them are unregistered together when the
// editor is removed.
#pragma once

#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/RunLoop.h"

#include <vector>

namespace Steinberg::Vst {

class HostRunLoop : public VSTGUI::X11::IRunLoop {
public:
    explicit HostRunLoop(Linux::IRunLoop* host);
    ~HostRunLoop() override;

    bool registerEventHandler(int fd, VSTGUI::X11::IEventHandler* handler) override;
    bool unregisterEventHandler(VSTGUI::X11::IEventHandler* handler) override;
    bool registerTimer(uint64_t intervalMilliseconds, VSTGUI::X11::ITimerHandler* handler) override;
    bool unregisterTimer(VSTGUI::X11::ITimerHandler* handler) override;

    // Unregisters every handler from the host; later registrations are refused.
    void unregisterAll();
    size_t getEventHandlerCount() const { return eventHandlers.size(); }
    size_t getTimerCount() const { return timers.size(); }

private:
    class EventHandler;
    class TimerHandler;

    Linux::IRunLoop* host;
    std::vector<EventHandler*> eventHandlers;
    std::vector<TimerHandler*> timers;
};

}  // namespace Steinberg::Vst
