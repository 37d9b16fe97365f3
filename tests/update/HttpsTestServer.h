// The Python HTTPS server of tests/update (https_test_server.py) on 127.0.0.1 with a certificate
// made by openssl for the run. The including target defines ZYQ_TEST_PYTHON and
// ZYQ_TEST_SERVER_SCRIPT.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

// Declared here so that posix_spawn can pass this process's environment to the server.
extern char** environ;

namespace update_test {

// Started by start() and stopped by its process id.
class TestServer {
public:
    // Creates a temporary folder, spawns the interpreter with the script and the folder as
    // arguments, and reads the first line the server prints to its stdout through a pipe. That
    // line must hold a port and a second token of at most 899 characters. Only when both parse is
    // the token stored as certificate_. Returns false on any failed step and leaves cleanup to
    // stop().
    bool start() {
        char folderTemplate[] = "/tmp/zyq-update-test-XXXXXX";
        if (mkdtemp(folderTemplate) == nullptr) {
            return false;
        }
        folder_ = folderTemplate;
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) {
            return false;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::string python = ZYQ_TEST_PYTHON;
        std::string script = ZYQ_TEST_SERVER_SCRIPT;
        std::vector<char*> argv = {python.data(), script.data(), folder_.data(), nullptr};
        const int spawned = posix_spawn(&pid_, python.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        // The parent closes its write end so that fgets sees end of file if the server exits
        // without printing.
        close(pipeEnds[1]);
        if (spawned != 0) {
            close(pipeEnds[0]);
            pid_ = -1;
            return false;
        }
        FILE* out = fdopen(pipeEnds[0], "r");
        char line[1024] = {};
        const bool read = out != nullptr && std::fgets(line, sizeof line, out) != nullptr;
        if (out != nullptr) {
            std::fclose(out);
        }
        char cert[900] = {};
        return read && std::sscanf(line, "%d %899s", &port_, cert) == 2 && ((certificate_ = cert), true);
    }

    void stop() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            // waitpid reaps the child after SIGTERM, so no zombie process is left behind.
            waitpid(pid_, nullptr, 0);
            pid_ = -1;
        }
        // rmdir only removes an empty folder, so key.pem and cert.pem are removed first.
        if (!folder_.empty()) {
            std::remove((folder_ + "/key.pem").c_str());
            std::remove((folder_ + "/cert.pem").c_str());
            rmdir(folder_.c_str());
        }
    }

    // Before a successful start the port here is 0.
    std::string url(const std::string& path) const { return "https://127.0.0.1:" + std::to_string(port_) + path; }
    const std::string& certificate() const { return certificate_; }

private:
    pid_t pid_ = -1;
    int port_ = 0;
    std::string folder_;
    std::string certificate_;
};

}  // namespace update_test
