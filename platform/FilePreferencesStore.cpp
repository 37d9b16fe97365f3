#include "platform/FilePreferencesStore.h"

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/LinkTarget.h"
#include "platform/PlistDictionary.h"
#include "platform/PlistNesting.h"

#include <cerrno>
#include <cstdio>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <unistd.h>

namespace ZYQsonics {

namespace {

enum class LoadResult { Loaded, Missing, Unparsable, Failed };

LoadResult loadDictionary(const std::string& path, PlistDictionary* dictionary) {
    std::vector<uint8_t> bytes;
    switch (readWholeFile(path, kMaxPlistFileBytes, &bytes)) {
    case FileReadStatus::Missing:
        *dictionary = PlistDictionary();
        return LoadResult::Missing;
    case FileReadStatus::Ok:
        break;
    case FileReadStatus::TooLarge:
        return LoadResult::Unparsable;
    default:
        return LoadResult::Failed;
    }
    std::optional<PlistDictionary> parsed = PlistDictionary::parse(bytes);
    if (!parsed) return LoadResult::Unparsable;
    *dictionary = std::move(*parsed);
    return LoadResult::Loaded;
}

// What loadDictionary takes back, so that no write leaves a file the next read would refuse.
bool readsBack(const std::vector<uint8_t>& bytes) {
    return !bytes.empty() && bytes.size() <= kMaxPlistFileBytes &&
           checkPlistShape(bytes.data(), bytes.size()) == PlistShape::Within;
}

// Moves `from` to `to` unless `to` exists; false with errno EEXIST when it does.
bool renameNoReplace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    // A file system without the flag: a hard link is created only under a free name.
    if (::link(from.c_str(), to.c_str()) != 0) return false;
    return ::unlink(from.c_str()) == 0;
}

// Keeps an unreadable file for the user instead of overwriting it, under a name of its own:
// an earlier copy moved aside in the same second stays.
bool moveAside(const std::string& path) {
    const std::string stem = path + ".unreadable-" + std::to_string(std::time(nullptr));
    constexpr int kAttempts = 1000;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const std::string aside = attempt == 0 ? stem : stem + "-" + std::to_string(attempt);
        if (renameNoReplace(path, aside)) return true;
        if (errno != EEXIST) return false;
    }
    return false;
}

}  // namespace

FilePreferencesStore::FilePreferencesStore(std::string filePath) : filePath_(std::move(filePath)) {}

std::optional<PreferenceValue> FilePreferencesStore::get(const std::string& key) {
    std::lock_guard<std::mutex> guard(mutex_);
    const auto pending = pending_.find(key);
    if (pending != pending_.end()) return pending->second;
    // Renames are atomic, so reading needs no lock: it sees the old file or the new one.
    PlistDictionary dictionary;
    if (loadDictionary(filePath_, &dictionary) != LoadResult::Loaded) return std::nullopt;
    return dictionary.get(key);
}

bool FilePreferencesStore::set(const std::string& key, const PreferenceValue& value) {
    std::lock_guard<std::mutex> guard(mutex_);
    pending_[key] = value;
    return synchronizeLocked();
}

bool FilePreferencesStore::remove(const std::string& key) {
    std::lock_guard<std::mutex> guard(mutex_);
    pending_[key] = std::nullopt;
    return synchronizeLocked();
}

bool FilePreferencesStore::synchronize() {
    std::lock_guard<std::mutex> guard(mutex_);
    return synchronizeLocked();
}

bool FilePreferencesStore::synchronizeLocked() {
    if (pending_.empty()) return true;
    std::error_code error;
    std::filesystem::create_directories(folderOf(filePath_), error);
    if (error) return false;

    // Everything below acts on the file at the end of a symbolic link, so that the link stays.
    std::string target;
    if (!finalLinkTarget(filePath_, &target)) return false;

    FileLock lock(target + ".lock");
    if (!lock.locked()) return false;

    PlistDictionary dictionary;
    const LoadResult loaded = loadDictionary(target, &dictionary);
    switch (loaded) {
    case LoadResult::Loaded:
    case LoadResult::Missing:
        break;
    case LoadResult::Unparsable:
        if (!moveAside(target)) return false;
        dictionary = PlistDictionary();
        break;
    case LoadResult::Failed:
        return false;
    }
    std::vector<uint8_t> bytes = withPending(std::move(dictionary)).toXml();
    if (!readsBack(bytes) && loaded == LoadResult::Loaded) {
        // What the file held cannot be written back in a form a read takes (a binary list
        // full of text the XML escapes, say): it is kept aside as it is, and the changes are
        // written alone.
        bytes = withPending(PlistDictionary()).toXml();
        if (readsBack(bytes) && !moveAside(target)) return false;
    }
    if (!readsBack(bytes) || !writeFileAtomically(target, bytes.data(), bytes.size())) return false;
    pending_.clear();
    return true;
}

PlistDictionary FilePreferencesStore::withPending(PlistDictionary dictionary) const {
    for (const auto& [key, value] : pending_) {
        if (value)
            dictionary.set(key, *value);
        else
            dictionary.remove(key);
    }
    return dictionary;
}

}  // namespace ZYQsonics
