// Update check: the running operating system's version, as far as the manifest's minimum
// macOS version concerns it. Injectable so that tests can play any system.
#pragma once

#include <cstdint>

struct ZYQSystemVersion {
    int32_t major;
    int32_t minor;
    int32_t patch;
};

class ZYQOsVersionProvider {
public:
    virtual ~ZYQOsVersionProvider() = default;
    // False on every system to which a minimum macOS version does not apply.
    virtual bool macVersionRequirementApplies() const = 0;
    // All zero when the version cannot be had.
    virtual ZYQSystemVersion runningVersion() const = 0;
};

// The provider of the system the plug-in runs on. On Linux no macOS requirement applies, so
// no user is ever told that the system is too old.
const ZYQOsVersionProvider& systemOsVersionProvider();
