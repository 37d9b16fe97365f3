// Platform: the monotonic millisecond clock and the local time of day.
#pragma once

#include <cstdint>
#include <ctime>

namespace ZYQsonics {

class Clock {
public:
    virtual ~Clock() = default;
    // Milliseconds since an arbitrary fixed point; never goes back.
    virtual uint64_t monotonicMilliseconds() = 0;
    // False when the local time is not available.
    virtual bool localTime(std::tm* out) = 0;
};

class SystemClock : public Clock {
public:
    uint64_t monotonicMilliseconds() override;
    bool localTime(std::tm* out) override;
};

// Test double: time moves only when told.
class FakeClock : public Clock {
public:
    uint64_t monotonicMilliseconds() override { return milliseconds; }
    bool localTime(std::tm* out) override {
        if (!localTimeAvailable) return false;
        *out = time;
        return true;
    }
    void advance(uint64_t step) { milliseconds += step; }

    uint64_t milliseconds = 0;
    std::tm time{};
    bool localTimeAvailable = true;
};

}  // namespace ZYQsonics
