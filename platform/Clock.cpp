/*
 * Implements the system clock from steady_clock milliseconds and the local time from time() and
 * localtime_r.
 */
#include "platform/Clock.h"

#include <chrono>

namespace ZYQsonics {

uint64_t SystemClock::monotonicMilliseconds() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

bool SystemClock::localTime(std::tm* out) {
    const std::time_t now = std::time(nullptr);
    // time() gives -1 on failure, so that is checked before localtime_r fills out.
    return now != static_cast<std::time_t>(-1) && ::localtime_r(&now, out) != nullptr;
}

}  // namespace ZYQsonics
