#include "platform/FilePreferencesStore.h"

#include "platform/AtomicFile.h"
#include "platform/FileLock.h"
#include "platform/PlistDictionary.h"

#include <cstdio>
#include <ctime>
#include <filesystem>

namespace ZYQsonics {

namespace {

constexpr size_t kMaxPreferencesFileSize = 16u * 1024u * 1024u;

enum class LoadResult { Loaded, Unparsable, Failed };

LoadResult loadDictionary(const std::string& path, PlistDictionary* dictionary) {
    std::vector<uint8_t> bytes;
    switch (readWholeFile(path, kMaxPreferencesFileSize, &bytes)) {
    case FileReadStatus::Missing:
        *dictionary = PlistDictionary();
        return LoadResult::Loaded;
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

// Keeps an unreadable file for the user instead of overwriting it.
bool moveAside(const std::string& path) {
    const std::string aside = path + ".unreadable-" + std::to_string(std::time(nullptr));
    return std::rename(path.c_str(), aside.c_str()) == 0;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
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

    FileLock lock(filePath_ + ".lock");
    if (!lock.locked()) return false;

    PlistDictionary dictionary;
    switch (loadDictionary(filePath_, &dictionary)) {
    case LoadResult::Loaded:
        break;
    case LoadResult::Unparsable:
        if (!moveAside(filePath_)) return false;
        dictionary = PlistDictionary();
        break;
    case LoadResult::Failed:
        return false;
    }
    for (const auto& [key, value] : pending_) {
        if (value)
            dictionary.set(key, *value);
        else
            dictionary.remove(key);
    }
    const std::vector<uint8_t> bytes = dictionary.toXml();
    // The lock makes a fixed temporary name safe, and a leftover of a killed writer is reused.
    if (bytes.empty() || !writeFileAtomically(filePath_, bytes.data(), bytes.size(), ".tmp"))
        return false;
    pending_.clear();
    return true;
}

}  // namespace ZYQsonics
