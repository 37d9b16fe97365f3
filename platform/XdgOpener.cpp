/*
 * Spawns xdg-open on a checked target and reports how it ended. openFile also requires an absolute
 * path. The child is polled for up to three seconds; after that a detached thread reaps it.
 */
#include "platform/SystemOpener.h"

#include <cerrno>
#include <chrono>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace ZYQsonics {

namespace {

constexpr auto kLauncherWait = std::chrono::seconds(3);
constexpr auto kPollInterval = std::chrono::milliseconds(10);

bool acceptableTarget(const std::string& target) {
    if (target.empty() || target[0] == '-') return false;
    for (const char c : target)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    return true;
}

// Waits a little for the launcher's verdict; one still running then is left to finish alone.
bool awaitLauncher(pid_t child) {
    const auto deadline = std::chrono::steady_clock::now() + kLauncherWait;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        // WNOHANG returns 0 while the launcher still runs.
        const pid_t done = ::waitpid(child, &status, WNOHANG);
        if (done == child) return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        // An interrupted wait is retried on the next poll.
        if (done < 0 && errno != EINTR) return false;
        std::this_thread::sleep_for(kPollInterval);
    }
    try {
        std::thread([child] {
            int status = 0;
            // Blocks until the child ends, retrying only on EINTR.
            while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (...) {
        // Without a reaper thread the finished launcher stays a zombie until the host exits.
    }
    return true;
}

bool runXdgOpen(const std::string& target) {
    if (!acceptableTarget(target)) return false;
    std::string program = "xdg-open";
    std::string argument = target;
    // argv needs non-const char pointers, so writable copies are passed.
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t child = 0;
    // posix_spawnp finds xdg-open on PATH and passes the current environment.
    if (::posix_spawnp(&child, "xdg-open", nullptr, nullptr, argv, environ) != 0) return false;
    return awaitLauncher(child);
}

}  // namespace

bool XdgOpener::openFile(const std::string& path) {
    return !path.empty() && path[0] == '/' && runXdgOpen(path);
}

bool XdgOpener::openUrl(const std::string& url) {
    return runXdgOpen(url);
}

}  // namespace ZYQsonics
