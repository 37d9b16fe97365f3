/*
 * Maps preference domains and the host program's defaults to plist files in one folder. Every name
 * passes through safeFileNamePart, so none can reach outside that folder. Each store is created on
 * first request and kept for the provider's lifetime, so the returned references stay valid.
 */
#include "platform/FilePreferencesProvider.h"

#include "platform/Platform.h"

#include <cstdlib>
#include <unistd.h>

namespace ZYQsonics {

namespace {
constexpr size_t kMaxNamePart = 64;
}

FilePreferencesProvider::FilePreferencesProvider(std::string folder, std::string hostProgram)
    : folder_(std::move(folder)), hostProgram_(safeFileNamePart(hostProgram)) {}

PreferencesStore& FilePreferencesProvider::domainStore(const std::string& domain) {
    return storeFor(safeFileNamePart(domain) + ".plist");
}

PreferencesStore& FilePreferencesProvider::hostUserDefaults() {
    return storeFor("host-" + hostProgram_ + ".plist");
}

FilePreferencesStore& FilePreferencesProvider::storeFor(const std::string& fileName) {
    std::lock_guard<std::mutex> guard(mutex_);
    // For a new name, operator[] inserts an empty pointer that is filled below, so one file name
    // always yields the same store.
    auto& store = stores_[fileName];
    if (!store) store = std::make_unique<FilePreferencesStore>(folder_ + "/" + fileName);
    return *store;
}

std::string safeFileNamePart(const std::string& name) {
    std::string safe;
    for (const char c : name) {
        // Output is cut at 64 bytes, so a 100-letter name keeps only its first 64.
        if (safe.size() == kMaxNamePart) break;
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
        safe += plain ? c : '_';
    }
    // A leading '.' becomes '_': ".." gives "_.", so no result is hidden or a parent reference.
    if (!safe.empty() && safe[0] == '.') safe[0] = '_';
    // An empty name, or one whose result is empty, gives "unnamed".
    return safe.empty() ? std::string("unnamed") : safe;
}

std::string hostProgramName() {
    char path[4096];
    // readlink does not add a terminator, so the string is built from the returned length.
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
    if (length <= 0) return "host";
    const std::string executable(path, static_cast<size_t>(length));
    const size_t slash = executable.rfind('/');
    const std::string base = slash == std::string::npos ? executable : executable.substr(slash + 1);
    return base.empty() ? std::string("host") : safeFileNamePart(base);
}

std::string defaultPreferencesFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    // Only an absolute XDG_CONFIG_HOME is used; otherwise the file goes under the home folder's
    // .config.
    if (config && config[0] == '/') return std::string(config) + "/ZYQsonics";
    return platformFileSystem().homeFolder() + "/.config/ZYQsonics";
}

}  // namespace ZYQsonics
