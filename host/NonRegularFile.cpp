#include "host/NonRegularFile.h"

#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <climits>

namespace ZYQsonics::Host {

namespace {

const char* kindOf(mode_t mode)
{
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISSOCK(mode))
        return "a socket";
    if (S_ISCHR(mode))
        return "a character device";
    if (S_ISBLK(mode))
        return "a block device";
    if (S_ISDIR(mode))
        return "a folder";
    return nullptr;
}

std::string folderOf(const std::string& path)
{
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Whether the chain of symbolic links from `path` passes through a link in /proc, such as
// /proc/self/fd/1 behind /dev/stdout: that leads to whatever a process has open, not to a file
// by its name, so replacing the link is never what its user means.
bool leadsThroughProcess(std::string path)
{
    for (int hop = 0; hop < 40; ++hop) {
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.c_str(), target, sizeof target);
        if (length <= 0 || static_cast<size_t>(length) >= sizeof target)
            return false;
        const std::string folder = folderOf(path);
        struct statfs system {};
        if (::statfs(folder.c_str(), &system) == 0 && system.f_type == PROC_SUPER_MAGIC)
            return true;
        path.assign(target, static_cast<size_t>(length));
        if (path[0] != '/')
            path = folder + "/" + path;
    }
    return false;
}

}  // namespace

std::string nonRegularFileAt(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return {};
    if (const char* kind = kindOf(status.st_mode))
        return kind;
    // The link would be replaced, but a user who names it means what it leads to.
    if (S_ISLNK(status.st_mode) && ::stat(path.c_str(), &status) == 0) {
        if (const char* kind = kindOf(status.st_mode))
            return std::string("a symbolic link to ") + kind;
        if (leadsThroughProcess(path))
            return "a symbolic link to a file a process has open";
    }
    return {};
}

}  // namespace ZYQsonics::Host
