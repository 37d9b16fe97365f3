/*
 * Counts open edit gestures per parameter and records when the last one ended, all under one
 * mutex. allows refuses while a gesture on that id is open, and for kHoldSeconds after it ends.
 */
#include "host/GestureGuard.h"

#include <chrono>

namespace ZYQsonics::Host {

GestureGuard::GestureGuard(Clock clock) : clock(std::move(clock))
{
}

double GestureGuard::steadySeconds()
{
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void GestureGuard::begin(Steinberg::Vst::ParamID id)
{
    std::lock_guard<std::mutex> hold(lock);
    ++gestures[id].open;
}

void GestureGuard::end(Steinberg::Vst::ParamID id)
{
    std::lock_guard<std::mutex> hold(lock);
    auto found = gestures.find(id);
    // An end without a matching begin is ignored, so the open count never goes negative.
    if (found == gestures.end() || found->second.open == 0)
        return;
    --found->second.open;
    found->second.endedAt = clock();
}

bool GestureGuard::allows(Steinberg::Vst::ParamID id) const
{
    std::lock_guard<std::mutex> hold(lock);
    auto found = gestures.find(id);
    if (found == gestures.end())
        return true;
    if (found->second.open > 0)
        return false;
    // If the gesture ended at 10.00, a query at 10.10 is refused and one at 10.15 is allowed.
    return clock() - found->second.endedAt >= kHoldSeconds;
}

}  // namespace ZYQsonics::Host
