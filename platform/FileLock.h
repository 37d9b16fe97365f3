// Platform: an exclusive advisory lock on a lock file, held for the object's lifetime. It
// serialises writers in different processes and, because each object opens the file anew,
// also different objects in one process.
#pragma once

#include <chrono>
#include <string>

namespace ZYQsonics {

class FileLock {
public:
    // Tries for at most `wait`: a process that keeps the lock (hung, stopped) must not block
    // its callers for ever.
    explicit FileLock(const std::string& lockPath,
                      std::chrono::milliseconds wait = std::chrono::milliseconds(1000));
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace ZYQsonics
