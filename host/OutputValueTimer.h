// Host: the 20 ms timer that hands the processor's output values to the controller. An offline
// render has no wall clock worth following, so the timer counts processed audio instead.
#pragma once

namespace ZYQsonics::Host {

class OutputValueTimer {
public:
    static constexpr double kIntervalSeconds = 0.02;

    explicit OutputValueTimer(double sampleRate) : intervalFrames(sampleRate * kIntervalSeconds) {}

    // Adds processed frames; the number of timer ticks now due.
    int advance(int frames);

private:
    double intervalFrames;
    double pending = 0.0;
};

}  // namespace ZYQsonics::Host
