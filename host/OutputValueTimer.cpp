/*
 * Turns processed frames into ticks of the 20 ms interval, carrying the leftover fraction between
 * calls so no time is lost.
 */
#include "host/OutputValueTimer.h"

namespace ZYQsonics::Host {

int OutputValueTimer::advance(int frames)
{
    if (intervalFrames <= 0.0 || frames <= 0)
        return 0;
    pending += frames;
    int ticks = 0;
    while (pending >= intervalFrames) {
        pending -= intervalFrames;
        ++ticks;
    }
    return ticks;
}

}  // namespace ZYQsonics::Host
