/*
 * Implements the file-system interface with the std::filesystem error-code overloads, so failures
 * come back as std::error_code. The home folder is $HOME when it is absolute, otherwise the
 * password database entry, otherwise "/". Documents is placed under the home folder.
 */
#include "platform/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <unistd.h>

namespace ZYQsonics {

namespace fs = std::filesystem;

std::string LinuxFileSystem::homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[4096];
    // getpwuid_r writes into the caller's buffer. A failed call, a missing entry or a relative
    // directory all fall through to "/".
    if (::getpwuid_r(::getuid(), &entry, buffer, sizeof(buffer), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return "/";
}

std::string LinuxFileSystem::documentsFolder() {
    return homeFolder() + "/Documents";
}

std::error_code LinuxFileSystem::listFolder(const std::string& path,
                                            std::vector<FolderEntry>* entries) {
    std::error_code error;
    fs::directory_iterator iterator(path, error);
    if (error) return error;
    std::vector<FolderEntry> found;
    // increment(error) records a failed step, which is checked at the top of the next pass and
    // again after the loop.
    for (const fs::directory_iterator end; iterator != end; iterator.increment(error)) {
        if (error) return error;
        std::error_code kindError;
        FolderEntry entry;
        entry.name = iterator->path().filename().string();
        // is_directory follows links. An error on one entry is ignored and leaves isFolder false.
        entry.isFolder = iterator->is_directory(kindError);
        found.push_back(std::move(entry));
    }
    if (error) return error;
    // The entries are swapped in only when the whole listing succeeded, so a failure leaves the
    // caller's vector unchanged.
    entries->swap(found);
    return {};
}

std::error_code LinuxFileSystem::createFolders(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    // A path that exists but is not a folder is reported as not_a_directory rather than success.
    if (!error && !fs::is_directory(path, error) && !error)
        error = std::make_error_code(std::errc::not_a_directory);
    return error;
}

bool LinuxFileSystem::exists(const std::string& path) {
    std::error_code error;
    return fs::exists(path, error);
}

bool LinuxFileSystem::isFolder(const std::string& path) {
    std::error_code error;
    return fs::is_directory(path, error);
}

}  // namespace ZYQsonics
