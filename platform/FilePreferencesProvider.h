// Platform: preferences as property-list files in one folder: "<domain>.plist" per domain and
// "host-<program>.plist" for the running host program's user defaults. The default folder is
// ${XDG_CONFIG_HOME:-$HOME/.config}/ZYQsonics.
#pragma once

#include "platform/FilePreferencesStore.h"

#include <map>
#include <memory>
#include <mutex>

namespace ZYQsonics {

class FilePreferencesProvider : public PreferencesProvider {
public:
    FilePreferencesProvider(std::string folder, std::string hostProgram);

    PreferencesStore& domainStore(const std::string& domain) override;
    PreferencesStore& hostUserDefaults() override;

    const std::string& folder() const { return folder_; }

private:
    FilePreferencesStore& storeFor(const std::string& fileName);

    const std::string folder_;
    const std::string hostProgram_;
    std::mutex mutex_;
    std::map<std::string, std::unique_ptr<FilePreferencesStore>> stores_;
};

// ${XDG_CONFIG_HOME:-$HOME/.config}/ZYQsonics (a relative XDG_CONFIG_HOME is ignored).
std::string defaultPreferencesFolder();
// The running program's executable base name restricted to letters, digits, '.', '_' and '-'
// (others become '_', no leading '.', at most 64 bytes); "host" when it cannot be told.
std::string hostProgramName();
// Restricts a name to the characters above, so it can be a file name and never a path.
std::string safeFileNamePart(const std::string& name);

}  // namespace ZYQsonics
