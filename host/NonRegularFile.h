// Host: what stands where a new file would be renamed into place, when it must not be replaced.
#pragma once

#include <string>

namespace ZYQsonics::Host {

// What stands at `path` that is not a regular file: "a FIFO", "a socket", "a character device",
// "a block device" or "a folder"; for a symbolic link, what it leads to ("a symbolic link to a
// FIFO"), and "a symbolic link to a file a process has open" for one that leads through /proc
// (as /dev/stdout does) to a regular file. Empty when nothing is there, a regular file is, or a
// symbolic link leads to a regular file by its name or to nothing.
std::string nonRegularFileAt(const std::string& path);

}  // namespace ZYQsonics::Host
