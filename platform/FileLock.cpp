/*
 * Takes an exclusive flock on a lock file in the constructor and releases it in the destructor.
 * While the lock is held elsewhere, it retries every 10 ms until the wait runs out.
 */
#include "platform/FileLock.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace ZYQsonics {

namespace {
constexpr std::chrono::milliseconds kRetryInterval(10);
}

FileLock::FileLock(const std::string& lockPath, std::chrono::milliseconds wait) {
    int fd;
    do {
        // O_NOFOLLOW refuses a lock file that is a symbolic link, and an interrupted open is
        // retried.
        fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0) return;
    const auto deadline = std::chrono::steady_clock::now() + wait;
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        // Any error other than a held or interrupted lock gives up at once. A held lock gives up
        // only once the deadline has passed.
        if ((!held && errno != EINTR) || (held && std::chrono::steady_clock::now() >= deadline)) {
            ::close(fd);
            return;
        }
        if (held) std::this_thread::sleep_for(kRetryInterval);
    }
    // fd_ is set only on success, so locked() is false after any failure.
    fd_ = fd;
}

FileLock::~FileLock() {
    if (fd_ >= 0) {
        ::flock(fd_, LOCK_UN);
        ::close(fd_);
    }
}

}  // namespace ZYQsonics
