// Platform: the home and Documents folders, folder listing and creation. Errors come back as
// error codes; nothing throws.
#pragma once

#include <string>
#include <system_error>
#include <vector>

namespace ZYQsonics {

struct FolderEntry {
    std::string name;
    bool isFolder = false;  // after following a symbolic link
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual std::string homeFolder() = 0;
    virtual std::string documentsFolder() = 0;
    // Entries in the order the system returns them, without "." and "..".
    virtual std::error_code listFolder(const std::string& path, std::vector<FolderEntry>* entries) = 0;
    // Creates the folder with its missing parents; an existing folder is success.
    virtual std::error_code createFolders(const std::string& path) = 0;
    virtual bool exists(const std::string& path) = 0;
    virtual bool isFolder(const std::string& path) = 0;
};

// std::filesystem on Linux. The home folder is $HOME when it is an absolute path, else the
// account's home from the password database; Documents is "<home>/Documents".
class LinuxFileSystem : public FileSystem {
public:
    std::string homeFolder() override;
    std::string documentsFolder() override;
    std::error_code listFolder(const std::string& path, std::vector<FolderEntry>* entries) override;
    std::error_code createFolders(const std::string& path) override;
    bool exists(const std::string& path) override;
    bool isFolder(const std::string& path) override;
};

// Test double: the real file system with the home folder fixed to a (temporary) folder.
class FixedHomeFileSystem : public LinuxFileSystem {
public:
    explicit FixedHomeFileSystem(std::string home) : home_(std::move(home)) {}
    std::string homeFolder() override { return home_; }

private:
    std::string home_;
};

}  // namespace ZYQsonics
