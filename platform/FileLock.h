// Platform: an exclusive advisory lock on a lock file, held for the object's lifetime. It
// serialises writers in different processes and, because each object opens the file anew,
// also different objects in one process.
#pragma once

#include <string>

namespace ZYQsonics {

class FileLock {
public:
    explicit FileLock(const std::string& lockPath);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace ZYQsonics
