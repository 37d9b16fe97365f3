/*
 * Supplies one static provider for Linux, which reports that no macOS minimum applies and an
 * all-zero running version.
 */
#include "update/OsVersion.h"

namespace {

class LinuxOsVersionProvider : public ZYQOsVersionProvider {
public:
    bool macVersionRequirementApplies() const override { return false; }
    ZYQSystemVersion runningVersion() const override { return {0, 0, 0}; }
};

}  // namespace

const ZYQOsVersionProvider& systemOsVersionProvider() {
    static const LinuxOsVersionProvider provider;
    return provider;
}
