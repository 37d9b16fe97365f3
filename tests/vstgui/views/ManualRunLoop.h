// A run loop whose timers fire only when a test says so.
#pragma once

#include "vstgui/RunLoop.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace ZYQsonics::Testing {

class ManualRunLoop : public VSTGUI::X11::IRunLoop {
public:
    // Event handlers are refused; only timers are kept, so nothing runs except through fireAll.
    bool registerEventHandler(int, VSTGUI::X11::IEventHandler*) override { return false; }
    bool unregisterEventHandler(VSTGUI::X11::IEventHandler*) override { return false; }
    // The interval is stored but never consulted, and the same handler may be added more than
    // once.
    bool registerTimer(uint64_t interval, VSTGUI::X11::ITimerHandler* handler) override {
        timers.push_back({interval, handler});
        return true;
    }
    // Removes only the first entry for this handler and returns false if it was never registered.
    bool unregisterTimer(VSTGUI::X11::ITimerHandler* handler) override {
        auto it = std::find_if(timers.begin(), timers.end(), [&](auto& t) { return t.second == handler; });
        if (it == timers.end())
            return false;
        timers.erase(it);
        return true;
    }
    void fireAll() {
        // Iterating a copy keeps the loop valid when a handler unregisters itself in onTimer; a
        // handler registered during this pass first fires on the next one.
        auto copy = timers;
        for (auto& t : copy)
            t.second->onTimer();
    }
    std::vector<std::pair<uint64_t, VSTGUI::X11::ITimerHandler*>> timers;
};

}  // namespace ZYQsonics::Testing
