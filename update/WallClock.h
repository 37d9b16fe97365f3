// Update check: the time of day in seconds since 1970, injectable so that tests can move it.
#pragma once

class ZYQWallClock {
public:
    virtual ~ZYQWallClock() = default;
    virtual double secondsSince1970() const = 0;
};

// The C library's time().
const ZYQWallClock& systemWallClock();
