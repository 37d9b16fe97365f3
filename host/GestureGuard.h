// Host: keeps host automation away from the controller while the plug-in's own edit gesture on
// that parameter is open or ended less than 0.15 s ago, so that the host's echo of an edit does
// not fight the edit itself.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <functional>
#include <map>
#include <mutex>

namespace ZYQsonics::Host {

class GestureGuard {
public:
    using Clock = std::function<double()>;  // seconds, never going back

    static constexpr double kHoldSeconds = 0.15;

    explicit GestureGuard(Clock clock = steadySeconds);

    void begin(Steinberg::Vst::ParamID id);
    void end(Steinberg::Vst::ParamID id);
    // True when host automation of id may reach the controller now.
    bool allows(Steinberg::Vst::ParamID id) const;

    static double steadySeconds();

private:
    struct Gesture {
        int open = 0;
        double endedAt = 0.0;
    };
    Clock clock;
    mutable std::mutex lock;
    std::map<Steinberg::Vst::ParamID, Gesture> gestures;
};

}  // namespace ZYQsonics::Host
