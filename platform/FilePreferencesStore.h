// Platform: a preferences store kept in one property-list file.
//
// Every synchronisation merges this process's pending changes into the file's current content
// under an exclusive lock on a companion lock file (so two processes or two store objects on
// one file never lose each other's keys), writes a temporary file in the same folder, flushes
// it and renames it into place, so a crash or a full disk leaves the previous file whole.
// A lock that another process keeps for about a second makes that synchronisation fail; the
// file keeps its content and the changes stay pending in this process.
// A file that cannot be parsed, or that holds more than any preferences file needs (see
// PlistNesting.h), reads as empty and is moved aside, renamed as it is, before the next write.
// No write leaves a file that a read would refuse: a file whose content could be written back
// only in such a form is moved aside too, and changes that alone make such a file are not
// written (the synchronisation fails).
// A file that is a symbolic link is written through and the link kept: the file at the end of
// the link chain is replaced in its own folder, where its lock file and any copy moved aside
// are made too; a dangling link's file is created when its folder exists. A loop fails.
#pragma once

#include "platform/PlistDictionary.h"
#include "platform/PreferencesStore.h"

#include <map>
#include <mutex>

namespace ZYQsonics {

class FilePreferencesStore : public PreferencesStore {
public:
    explicit FilePreferencesStore(std::string filePath);

    std::optional<PreferenceValue> get(const std::string& key) override;
    bool set(const std::string& key, const PreferenceValue& value) override;
    bool remove(const std::string& key) override;
    bool synchronize() override;

    const std::string& filePath() const { return filePath_; }

private:
    bool synchronizeLocked();
    // The dictionary with this process's pending changes made in it.
    PlistDictionary withPending(PlistDictionary dictionary) const;

    const std::string filePath_;
    std::mutex mutex_;
    // Changes not yet written; an empty optional is a removal.
    std::map<std::string, std::optional<PreferenceValue>> pending_;
};

}  // namespace ZYQsonics
