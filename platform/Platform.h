// Platform: the stand-ins for what Linux lacks (preferences and host user defaults, folders,
// the file and URL opener, alerts, clocks). Each is an interface; code reaches the process's
// current implementation here, and tests install doubles. install* returns the previously
// installed object (null for the built-in Linux one); installing null restores the built-in.
#pragma once

#include "platform/AlertSink.h"
#include "platform/Clock.h"
#include "platform/FileSystem.h"
#include "platform/PreferencesStore.h"
#include "platform/SystemOpener.h"

namespace ZYQsonics {

FileSystem& platformFileSystem();
FileSystem* installFileSystem(FileSystem* replacement);

SystemOpener& platformOpener();
SystemOpener* installOpener(SystemOpener* replacement);

AlertSink& platformAlertSink();
AlertSink* installAlertSink(AlertSink* replacement);

Clock& platformClock();
Clock* installClock(Clock* replacement);

// Built in: files under defaultPreferencesFolder(), made on first use.
PreferencesProvider& platformPreferences();
PreferencesProvider* installPreferences(PreferencesProvider* replacement);

// Installs a double for the life of a scope and puts the previous one back.
template <typename Service, Service* (*Install)(Service*)>
class ScopedInstall {
public:
    explicit ScopedInstall(Service* replacement) : previous_(Install(replacement)) {}
    ~ScopedInstall() { Install(previous_); }
    ScopedInstall(const ScopedInstall&) = delete;
    ScopedInstall& operator=(const ScopedInstall&) = delete;

private:
    Service* previous_;
};

using ScopedFileSystem = ScopedInstall<FileSystem, installFileSystem>;
using ScopedOpener = ScopedInstall<SystemOpener, installOpener>;
using ScopedAlertSink = ScopedInstall<AlertSink, installAlertSink>;
using ScopedClock = ScopedInstall<Clock, installClock>;
using ScopedPreferences = ScopedInstall<PreferencesProvider, installPreferences>;

}  // namespace ZYQsonics
