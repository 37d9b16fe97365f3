/*
 * Runs an external file chooser and turns its standard output into a list of chosen paths.
 * findProgram picks the first of zenity and kdialog on PATH, and arguments builds that program's
 * command line from the request. runAndCapture spawns it without a shell and collects its output,
 * and run splits that output into one path per line. A missing program, a failed start or a
 * non-zero exit gives an empty list.
 */
#include "vstgui/FileDialog.h"

#include <cstdio>
#include <cstdlib>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace VSTGUI {

namespace {
bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    if (!path)
        return false;
    std::string dirs(path);
    size_t start = 0;
    // Looping while start <= size checks the entry after the final colon; empty entries, as in
    // "/usr/bin::", are skipped rather than searched.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        const std::string candidate = dirs.substr(start, end - start) + "/" + program;
        if (end > start && access(candidate.c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

std::vector<std::string> splitLines(const std::string& text, char separator) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(separator, start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        // Trailing CR and LF are stripped and empty lines dropped, so "a\r\n\nb" gives "a" and
        // "b".
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        if (!line.empty())
            out.push_back(line);
        start = end + 1;
    }
    return out;
}
}  // namespace

std::string ExternalFileDialog::findProgram() {
    // zenity wins when both are installed.
    for (const char* program : {"zenity", "kdialog"})
        if (onPath(program))
            return program;
    return {};
}

std::string dialogStartPath(const FileDialogRequest& request) {
    std::string start = request.initialDirectory;
    // A slash is added so the name joins as a file inside the directory: "/tmp" with save name
    // "x.txt" gives "/tmp/x.txt".
    if (!start.empty() && start.back() != '/')
        start += '/';
    if (request.save)
        start += request.defaultSaveName;
    return start;
}

std::vector<std::string> ExternalFileDialog::arguments(const std::string& program, const FileDialogRequest& r) {
    const std::string start = dialogStartPath(r);
    std::vector<std::string> args{program};
    if (program == "zenity") {
        args.push_back("--file-selection");
        if (r.save)
            args.insert(args.end(), {"--save", "--confirm-overwrite"});
        if (r.directory)
            args.push_back("--directory");
        if (r.multiple)
            args.insert(args.end(), {"--multiple", "--separator=\n"});
        if (!r.title.empty())
            args.push_back("--title=" + r.title);
        if (!start.empty())
            args.push_back("--filename=" + start);
        for (const auto& ext : r.extensions)
            args.push_back("--file-filter=" + ext.getDescription().getString() + " | *." + ext.getExtension().getString());
    } else {
        args.push_back(r.directory ? "--getexistingdirectory" : r.save ? "--getsavefilename" : "--getopenfilename");
        // kdialog takes the start path positionally after the mode, so "." is passed when none is
        // given.
        args.push_back(start.empty() ? "." : start);
        std::string filter;
        for (const auto& ext : r.extensions)
            filter += (filter.empty() ? "" : "\n") + std::string("*.") + ext.getExtension().getString() + "|" +
                      ext.getDescription().getString();
        if (!filter.empty() && !r.directory)
            args.push_back(filter);
        if (r.multiple && !r.save)
            args.insert(args.begin() + 1, {"--multiple", "--separate-output"});
        if (!r.title.empty())
            args.insert(args.end(), {"--title", r.title});
    }
    return args;
}

bool runAndCapture(const std::vector<std::string>& arguments, std::string& output) {
    if (arguments.empty())
        return false;
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return false;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // In the child, standard output becomes the pipe's write end and both original descriptors are
    // closed, so only the duplicate stays open.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);
    posix_spawn_file_actions_addclose(&actions, pipeFds[1]);
    std::vector<char*> argv;
    for (const auto& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The parent closes its write end at once, so the read loop sees end of file when the child
    // exits.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return false;
    }
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeFds[0], buffer, sizeof(buffer))) > 0)
        output.append(buffer, static_cast<size_t>(n));
    close(pipeFds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
    }
    // Only a normal exit with status 0 counts as success; any other exit yields false and run
    // returns no paths.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::vector<std::string> ExternalFileDialog::run(const FileDialogRequest& request) {
    if (program.empty()) {
        std::fprintf(stderr, "ZYQ Lumenta: no file dialog program (zenity or kdialog) is installed\n");
        return {};
    }
    std::string output;
    if (!runAndCapture(arguments(program, request), output))
        return {};
    auto paths = splitLines(output, '\n');
    // Without multiple selection only the first path is kept.
    if (!request.multiple && paths.size() > 1)
        paths.resize(1);
    return paths;
}

}  // namespace VSTGUI
