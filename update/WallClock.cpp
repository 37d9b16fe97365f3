/*
 * Provides the process-wide system clock, which reports time() in whole seconds as a double.
 */
#include "update/WallClock.h"

#include <ctime>

namespace {

class SystemWallClock : public ZYQWallClock {
public:
    double secondsSince1970() const override { return static_cast<double>(std::time(nullptr)); }
};

}  // namespace

const ZYQWallClock& systemWallClock() {
    static const SystemWallClock clock;
    return clock;
}
