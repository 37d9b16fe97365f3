/*
 * Offers plug-in views a Linux run loop built on poll over the registered file descriptors and
 * timers. Registering takes a reference on the handler, and unregistering or destruction gives it
 * back. runOnce waits until the nearest timer is due, dispatches readable descriptors from a
 * snapshot of the handlers, then fires the timers that are due. runUntil repeats runOnce in short
 * slices until its predicate holds or the time is up. The reference count starts at 1, and the
 * final release deletes the object.
 */
#include "host/RunLoop.h"

#include <algorithm>
#include <poll.h>

namespace ZYQsonics::Host {

using namespace Steinberg;

RunLoop::~RunLoop() {
    // Releases the reference taken at registration for every handler and timer still registered.
    for (auto& h : handlers)
        h.handler->release();
    for (auto& t : timers)
        t.handler->release();
}

tresult PLUGIN_API RunLoop::queryInterface(const TUID iid, void** obj) {
    // Only FUnknown and IRunLoop are answered, and each success adds a reference the caller must
    // release.
    if (FUnknownPrivate::iidEqual(iid, FUnknown::iid) || FUnknownPrivate::iidEqual(iid, Linux::IRunLoop::iid)) {
        addRef();
        *obj = static_cast<Linux::IRunLoop*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API RunLoop::release() {
    // When the count reaches zero the object deletes itself, so it must live on the heap.
    const uint32 left = --refCount;
    if (left == 0)
        delete this;
    return left;
}

tresult PLUGIN_API RunLoop::registerEventHandler(Linux::IEventHandler* handler, Linux::FileDescriptor fd) {
    // Rejects a null handler or a negative descriptor. Duplicates are not checked, and unregister
    // removes one entry per call.
    if (!handler || fd < 0)
        return kInvalidArgument;
    handler->addRef();
    handlers.push_back({handler, fd});
    return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterEventHandler(Linux::IEventHandler* handler) {
    auto it = std::find_if(handlers.begin(), handlers.end(), [&](const Handler& h) { return h.handler == handler; });
    if (it == handlers.end())
        return kInvalidArgument;
    handlers.erase(it);
    handler->release();
    return kResultTrue;
}

tresult PLUGIN_API RunLoop::registerTimer(Linux::ITimerHandler* handler, Linux::TimerInterval milliseconds) {
    // A zero interval is refused.
    if (!handler || milliseconds == 0)
        return kInvalidArgument;
    handler->addRef();
    const std::chrono::milliseconds interval(milliseconds);
    // The first firing comes one interval after registration.
    timers.push_back({handler, interval, Clock::now() + interval});
    return kResultTrue;
}

tresult PLUGIN_API RunLoop::unregisterTimer(Linux::ITimerHandler* handler) {
    auto it = std::find_if(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; });
    if (it == timers.end())
        return kInvalidArgument;
    timers.erase(it);
    handler->release();
    return kResultTrue;
}

void RunLoop::fireDueTimers() {
    const auto now = Clock::now();
    // Due handlers are collected first and called afterwards, because a callback may change the
    // timers vector.
    std::vector<Linux::ITimerHandler*> due;
    for (auto& t : timers) {
        if (t.due <= now) {
            // Rescheduled from now, not from the old due time, so a late timer fires once. E.g.
            // with a 100 ms interval, due at 1000 and run at 1250, it is next due at 1350, not
            // 1100.
            t.due = now + t.interval;
            due.push_back(t.handler);
        }
    }
    for (auto* handler : due) {
        // A callback may unregister other timers; only those still registered run.
        if (std::none_of(timers.begin(), timers.end(), [&](const Timer& t) { return t.handler == handler; }))
            continue;
        // The extra reference keeps the handler alive if its own callback unregisters it.
        handler->addRef();
        handler->onTimer();
        handler->release();
        ++firings;
    }
}

void RunLoop::runOnce(std::chrono::milliseconds maxWait) {
    auto wait = maxWait;
    const auto now = Clock::now();
    // The wait shrinks to the nearest timer, but not below zero; duration_cast truncates, so a
    // timer due in 0.9 ms gives a wait of 0.
    for (const auto& t : timers)
        wait = std::min(wait, std::chrono::duration_cast<std::chrono::milliseconds>(
                                  std::max(Clock::duration::zero(), t.due - now)));
    std::vector<pollfd> fds;
    for (const auto& h : handlers)
        fds.push_back({h.fd, POLLIN, 0});
    // With no descriptors, poll just sleeps for the wait; a result of -1 counts as nothing ready.
    const int ready = poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
    if (ready > 0) {
        // Callbacks may unregister handlers, so positions are read from this copy, which matches
        // fds index for index.
        const auto snapshot = handlers;
        for (size_t i = 0; i < fds.size(); ++i) {
            // Hang-up and error are dispatched too, so a handler learns that its descriptor
            // closed.
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            auto* handler = snapshot[i].handler;
            if (std::none_of(handlers.begin(), handlers.end(), [&](const Handler& h) { return h.handler == handler; }))
                continue;
            handler->addRef();
            handler->onFDIsSet(snapshot[i].fd);
            handler->release();
        }
    }
    // Timers are checked after every poll, whether or not a descriptor was ready.
    fireDueTimers();
}

bool RunLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    const auto end = Clock::now() + timeout;
    while (!done()) {
        const auto now = Clock::now();
        if (now >= end)
            return false;
        // No slice is longer than 50 ms, so done() is asked at least that often; e.g. a 120 ms
        // timeout runs slices of 50, 50 and 20 ms.
        runOnce(std::min(std::chrono::milliseconds(50),
                         std::chrono::duration_cast<std::chrono::milliseconds>(end - now)));
    }
    return true;
}

}  // namespace ZYQsonics::Host
