#include "host/NonRegularFile.h"

#include <sys/stat.h>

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

}  // namespace

std::string nonRegularFileAt(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return {};
    if (const char* kind = kindOf(status.st_mode))
        return kind;
    // The link would be replaced, but a user who names it means what it leads to.
    if (S_ISLNK(status.st_mode) && ::stat(path.c_str(), &status) == 0)
        if (const char* kind = kindOf(status.st_mode))
            return std::string("a symbolic link to ") + kind;
    return {};
}

}  // namespace ZYQsonics::Host
