// Test support: another process that takes an exclusive flock on a file and keeps it until
// it is released (killed).
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

namespace ZYQsonics::Testing {

// Forks a child that opens or creates the file, takes an exclusive flock, and only then writes one
// byte to a pipe before pausing for good. The parent reads that byte, so locked() is true only
// once the child holds the lock.
class LockHolder {
public:
    explicit LockHolder(const std::string& lockPath)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        child = ::fork();
        if (child == 0) {
            const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT, 0644);
            if (fd >= 0 && ::flock(fd, LOCK_EX) == 0 && ::write(ready[1], "x", 1) == 1)
                for (;;)
                    ::pause();
            ::_exit(1);
        }
        char signal = 0;
        // False when the pipe or the fork failed; child then stays at -1, so release does nothing.
        holding = child > 0 && ::read(ready[0], &signal, 1) == 1;
        ::close(ready[0]);
        ::close(ready[1]);
    }
    ~LockHolder() { release(); }
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    bool locked() const { return holding; }
    // SIGKILL ends the child, whose death closes its descriptor and frees the lock. waitpid reaps
    // it, and setting child to -1 turns later calls, including the destructor's, into no-ops.
    void release()
    {
        if (child <= 0)
            return;
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        child = -1;
    }

private:
    pid_t child = -1;
    bool holding = false;
};

}  // namespace ZYQsonics::Testing
