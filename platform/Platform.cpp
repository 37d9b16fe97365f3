/*
 * Holds one atomic pointer per platform service. Each accessor returns the installed object or,
 * when none is installed, a built-in made on first use. The install functions exchange the pointer
 * and return the old one, which ScopedInstall puts back.
 */
#include "platform/Platform.h"

#include "platform/FilePreferencesProvider.h"

#include <atomic>

namespace ZYQsonics {

namespace {

std::atomic<FileSystem*> gFileSystem{nullptr};
std::atomic<SystemOpener*> gOpener{nullptr};
std::atomic<AlertSink*> gAlertSink{nullptr};
std::atomic<Clock*> gClock{nullptr};
std::atomic<PreferencesProvider*> gPreferences{nullptr};

template <typename Service, typename Builtin>
Service& current(std::atomic<Service*>& slot) {
    // Callers receive a reference, so a replaced object can still be in use by code that fetched
    // it earlier.
    if (Service* installed = slot.load()) return *installed;
    // The built-in is a function-local static per instantiation, constructed on the first call
    // that finds no installed object and kept until exit.
    static Builtin builtin;
    return builtin;
}

// Gives the file provider a default constructor using the XDG folder and the host program name, so
// current can construct it.
class DefaultPreferencesProvider : public FilePreferencesProvider {
public:
    DefaultPreferencesProvider()
        : FilePreferencesProvider(defaultPreferencesFolder(), hostProgramName()) {}
};

}  // namespace

FileSystem& platformFileSystem() { return current<FileSystem, LinuxFileSystem>(gFileSystem); }
FileSystem* installFileSystem(FileSystem* replacement) { return gFileSystem.exchange(replacement); }

SystemOpener& platformOpener() { return current<SystemOpener, XdgOpener>(gOpener); }
SystemOpener* installOpener(SystemOpener* replacement) { return gOpener.exchange(replacement); }

AlertSink& platformAlertSink() { return current<AlertSink, StderrAlertSink>(gAlertSink); }
AlertSink* installAlertSink(AlertSink* replacement) { return gAlertSink.exchange(replacement); }

Clock& platformClock() { return current<Clock, SystemClock>(gClock); }
Clock* installClock(Clock* replacement) { return gClock.exchange(replacement); }

PreferencesProvider& platformPreferences() {
    return current<PreferencesProvider, DefaultPreferencesProvider>(gPreferences);
}
PreferencesProvider* installPreferences(PreferencesProvider* replacement) {
    return gPreferences.exchange(replacement);
}

}  // namespace ZYQsonics
