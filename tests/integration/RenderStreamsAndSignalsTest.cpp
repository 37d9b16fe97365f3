// lumenta-host render with files that are not regular files (a FIFO as input; a FIFO, a
// socket, a device, a folder or a symbolic link to one where the output goes) and with SIGINT,
// SIGTERM or SIGHUP while it waits for its input.
#include "host/AudioFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using namespace ZYQsonics::Host;
namespace fs = std::filesystem;

namespace {

std::string readText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using Clock = std::chrono::steady_clock;

// Generous: it only catches a host that never ends.
constexpr std::chrono::seconds kLimit{60};

bool waitUntil(const std::function<bool()>& done)
{
    const auto end = Clock::now() + kLimit;
    while (!done()) {
        if (Clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class RenderStreamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("lumenta-streams-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        // A host that ends while the test writes its input must not take the test down with it.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGPIPE, &ignore, &previousPipeAction);
    }
    void TearDown() override
    {
        if (host > 0) {
            ::kill(host, SIGKILL);
            ::waitpid(host, nullptr, 0);
        }
        if (writer >= 0)
            ::close(writer);
        ::sigaction(SIGPIPE, &previousPipeAction, nullptr);
        fs::remove_all(folder);
    }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    // A stereo 48 kHz sine of `frames` frames, 64-bit float: 16 bytes a frame.
    std::string writeInput(size_t frames)
    {
        AudioBuffer buffer;
        buffer.sampleRate = 48000;
        buffer.channels.assign(2, std::vector<double>(frames));
        for (size_t i = 0; i < frames; ++i)
            buffer.channels[0][i] = buffer.channels[1][i] = 0.3 * std::sin(2 * M_PI * 1000 * i / 48000.0);
        std::string error;
        EXPECT_TRUE(writeAudioFile(path("in.wav"), buffer, true, error)) << error;
        return path("in.wav");
    }

    // "lumenta-host ARGUMENTS" after the shell command `before`, with the null device as
    // standard input, stopped after a minute at most (exit code 124).
    int runHost(const std::string& arguments, const std::string& before = "")
    {
        const std::string command = before + "timeout 60 \"" + ZYQ_HOST_PATH + "\" " + arguments + " </dev/null >\"" +
                                    path("stdout") + "\" 2>\"" + path("stderr") + "\"";
        const int status = std::system(command.c_str());
        out_ = readText(path("stdout"));
        err_ = readText(path("stderr"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int render(const std::string& in, const std::string& out, const std::string& before = "",
               const std::string& options = "")
    {
        return runHost("render \"" + std::string(ZYQ_BUNDLE_PATH) + "\" \"" + in + "\" \"" + out + "\"" + options, before);
    }

    static std::vector<std::string> temporaryFiles(const fs::path& where)
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(where))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }

    // Starts "lumenta-host render BUNDLE IN OUT" as `host`, its errors in the file "stderr".
    void startRender(const std::string& in, const std::string& out)
    {
        const std::string errorFile = path("stderr");
        host = ::fork();
        ASSERT_GE(host, 0);
        if (host == 0) {
            const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int nul = ::open("/dev/null", O_RDWR);
            ::dup2(nul, 0);
            ::dup2(nul, 1);
            ::dup2(err, 2);
            ::execl(ZYQ_HOST_PATH, "lumenta-host", "render", ZYQ_BUNDLE_PATH, in.c_str(), out.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
    }

    // Opens the FIFO "in.fifo" as the host's writer, gives it the first `bytes` of `input` and
    // waits until the host has taken them all; the writer stays open.
    bool feedAndStall(const std::string& input, size_t bytes)
    {
        // Until the host opens its end, a writer cannot open without blocking (ENXIO).
        if (!waitUntil([&] { return (writer = ::open(path("in.fifo").c_str(), O_WRONLY | O_NONBLOCK)) >= 0; }))
            return false;
        ::fcntl(writer, F_SETFL, 0);
        for (size_t written = 0; written < bytes;) {
            const ssize_t n = ::write(writer, input.data() + written, bytes - written);
            if (n <= 0)
                return false;
            written += static_cast<size_t>(n);
        }
        return waitUntil([&] {
            int left = -1;
            return ::ioctl(writer, FIONREAD, &left) == 0 && left == 0;
        });
    }

    // Whether the host has `file` open.
    bool holds(const std::string& file)
    {
        const fs::path descriptors = "/proc/" + std::to_string(host) + "/fd";
        return waitUntil([&] {
            std::error_code error;
            for (const auto& entry : fs::directory_iterator(descriptors, error))
                if (fs::read_symlink(entry.path(), error) == file)
                    return true;
            return false;
        });
    }

    // Whether the host's main thread waits in one of these system calls; true when the system
    // does not show it.
    bool waitsIn(std::initializer_list<long> calls)
    {
        const std::string file = "/proc/" + std::to_string(host) + "/syscall";
        if (!std::ifstream(file))
            return true;
        return waitUntil([&] {
            long call = -1;
            std::ifstream(file) >> call;
            return std::find(calls.begin(), calls.end(), call) != calls.end();
        });
    }

    bool running() { return ::waitpid(host, nullptr, WNOHANG) == 0; }

    // The host's wait status once it has ended; then closes the writer.
    int waitForEnd()
    {
        int status = 0;
        if (!waitUntil([&] { return ::waitpid(host, &status, WNOHANG) == host; })) {
            ADD_FAILURE() << "the host did not end";
            ::kill(host, SIGKILL);
            ::waitpid(host, &status, 0);
        }
        host = 0;
        if (writer >= 0)
            ::close(writer);
        writer = -1;
        return status;
    }

    fs::path folder;
    std::string out_;
    std::string err_;
    pid_t host = 0;
    int writer = -1;
    struct sigaction previousPipeAction {};
};

// The input is opened once: a FIFO has no second reading to give.
TEST_F(RenderStreamsTest, InputFromAFifoIsReadThroughItsOneOpening)
{
    const std::string input = writeInput(4800);
    const std::string cut = path("cut.wav");
    fs::copy_file(input, cut);
    fs::resize_file(cut, fs::file_size(input) - 1800 * 16);
    const struct {
        std::string source;
        size_t framesRead;
        const char* note;  // on standard error
    } cases[] = {
        {input, 4800, ""},
        {cut, 3000, "ends 1800 frames before the length its header gives"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(::mkfifo(path("in.fifo").c_str(), 0600), 0);
        ASSERT_EQ(render(path("in.fifo"), path("out.wav"), "cat \"" + c.source + "\" >\"" + path("in.fifo") + "\" & "),
                  0)
            << c.source << " (124: it did not end): " << err_;
        EXPECT_EQ(nlohmann::json::parse(out_)["framesRead"], c.framesRead) << c.source;
        EXPECT_NE(err_.find(c.note), std::string::npos) << c.source << ": " << err_;
        AudioBuffer output;
        std::string error;
        ASSERT_TRUE(readAudioFile(path("out.wav"), output, error)) << error;
        EXPECT_EQ(output.frameCount(), c.framesRead) << c.source;
        fs::remove(path("in.fifo"));
    }
}

// Renaming a finished file over the path would put a regular file where a FIFO, a socket, a
// device or a folder was, or where a symbolic link to one was; those are refused and left as
// they are, for the output and for --state-out alike, before any work (the editor refuses before
// it opens its window). Another symbolic link is replaced as a file would be, its target left
// alone.
TEST_F(RenderStreamsTest, DestinationsThatAreNotRegularFilesAreRefusedAndLeftAsTheyAre)
{
    const std::string input = writeInput(4800);
    const bool root = ::geteuid() == 0;
    auto makeSocket = [](const std::string& where) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, where.c_str(), sizeof address.sun_path - 1);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    };
    auto linkTo = [](const std::string& target) {
        return [target](const fs::path& at) {
            fs::create_symlink(target, at);
            return true;
        };
    };
    // Targets of links live in a folder of their own, beside the folder of each run.
    const fs::path targets = folder / "targets";
    fs::create_directories(targets / "folder");
    ASSERT_EQ(::mkfifo((targets / "fifo").c_str(), 0600), 0);
    std::ofstream(targets / "file") << "the target";
    const struct {
        const char* what;
        std::function<bool(const fs::path&)> make;
        const char* kind;  // named in the refusal; none for an accepted destination
    } cases[] = {
        {"a FIFO", [](const fs::path& at) { return ::mkfifo(at.c_str(), 0600) == 0; }, "a FIFO"},
        {"a socket", [&](const fs::path& at) { return makeSocket(at.string()); }, "a socket"},
        {"a device (only root makes one)",  // the null device's numbers
         [&](const fs::path& at) { return root && ::mknod(at.c_str(), S_IFCHR | 0600, ::makedev(1, 3)) == 0; },
         "a character device"},
        {"a folder", [](const fs::path& at) { return fs::create_directory(at); }, "a folder"},
        {"a link to a FIFO", linkTo((targets / "fifo").string()), "a symbolic link to a FIFO"},
        {"a link to the null device", linkTo("/dev/null"), "a symbolic link to a character device"},
        {"a link to a folder", linkTo((targets / "folder").string()), "a symbolic link to a folder"},
        // As /dev/stdin and /dev/stdout are: the host's standard input is the null device, its
        // standard output a regular file, which is not meant by that link's name either.
        {"a link to the host's standard input", linkTo("/proc/self/fd/0"), "a symbolic link to a character device"},
        {"a link to the host's standard output", linkTo("/proc/self/fd/1"),
         "a symbolic link to a file a process has open"},
        {"a link to a regular file", linkTo((targets / "file").string()), nullptr},
        {"a link to nothing", linkTo((targets / "missing").string()), nullptr},
    };
    enum class Role { kOutput, kRenderStateOut, kEditorStateOut };
    int run = 0;
    for (const auto& c : cases) {
        for (const Role role : {Role::kOutput, Role::kRenderStateOut, Role::kEditorStateOut}) {
            if (role == Role::kEditorStateOut && !c.kind)
                continue;  // an accepted one would open a window
            const std::string what = std::string(c.what) + (role == Role::kOutput           ? " as OUT"
                                                            : role == Role::kRenderStateOut ? " as render's --state-out"
                                                                                            : " as editor's --state-out");
            const fs::path runFolder = folder / ("run" + std::to_string(run++));
            fs::create_directories(runFolder);
            const fs::path at = runFolder / "there";
            if (!c.make(at))
                continue;
            const fs::file_type type = fs::symlink_status(at).type();
            std::error_code noLink;
            const fs::path linkTarget = fs::read_symlink(at, noLink);
            const std::string stateOut = " --state-out \"" + at.string() + "\"";
            const int exitCode =
                role == Role::kOutput ? render(input, at.string())
                : role == Role::kRenderStateOut
                    ? render(input, (runFolder / "out.wav").string(), "", stateOut)
                    : runHost("editor \"" + std::string(ZYQ_BUNDLE_PATH) + "\"" + stateOut, "DISPLAY=:nowhere ");
            if (c.kind) {
                EXPECT_EQ(exitCode, 2) << what;
                EXPECT_NE(err_.find(at.string() + "\" is " + c.kind + ","), std::string::npos) << what << ": " << err_;
                EXPECT_EQ(fs::symlink_status(at).type(), type) << what;
                std::error_code unreadable;
                EXPECT_EQ(fs::read_symlink(at, unreadable), linkTarget) << what;
                EXPECT_FALSE(fs::exists(runFolder / "out.wav")) << what << ": refused before rendering";
            } else {
                EXPECT_EQ(exitCode, 0) << what << ": " << err_;
                EXPECT_EQ(fs::symlink_status(at).type(), fs::file_type::regular) << what << ": the link is replaced";
            }
            EXPECT_EQ(temporaryFiles(runFolder), std::vector<std::string>()) << what;
            fs::remove_all(runFolder);
        }
    }
    EXPECT_EQ(fs::status(targets / "fifo").type(), fs::file_type::fifo);
    EXPECT_TRUE(fs::is_empty(targets / "folder"));
    EXPECT_EQ(readText(targets / "file"), "the target");
    EXPECT_FALSE(fs::exists(targets / "missing"));
}

// A render is stopped while it waits for its input: a FIFO with no writer yet, or a writer that
// stalls with the input's header unfinished or half of its audio given. The writer stays open
// until the host has ended, so nothing but the signal ends the wait.
TEST_F(RenderStreamsTest, SignalsStopTheRenderWhileItWaitsForInput)
{
    const std::string input = readText(writeInput(48000));
    const struct {
        const char* stage;
        bool writer;
        size_t bytes;  // given before the writer stalls
        bool outputStarted;
    } stages[] = {
        {"no writer", false, 0, false},
        {"part of the header", true, 44, false},
        {"half of the audio", true, input.size() / 2, true},
    };
    const struct {
        int signal;
        const char* name;
        int exitCode;
    } signals[] = {{SIGINT, "SIGINT", 130}, {SIGTERM, "SIGTERM", 143}, {SIGHUP, "SIGHUP", 129}};
    for (const auto& stage : stages) {
        for (const auto& s : signals) {
            const std::string what = std::string(s.name) + " with " + stage.stage;
            std::ofstream(path("out.wav")) << "the earlier output";
            ASSERT_EQ(::mkfifo(path("in.fifo").c_str(), 0600), 0);
            startRender(path("in.fifo"), path("out.wav"));
            if (stage.writer) {
                ASSERT_TRUE(feedAndStall(input, stage.bytes)) << what;
                ASSERT_TRUE(waitsIn({SYS_read})) << what << ": the host waits for more input";
            } else {
                ASSERT_TRUE(holds(path("in.fifo"))) << what << ": the host opened its input";
                ASSERT_TRUE(waitsIn({SYS_poll, SYS_ppoll})) << what << ": the host waits for a writer";
            }
            ASSERT_TRUE(running()) << what;
            ASSERT_EQ(!temporaryFiles(folder).empty(), stage.outputStarted) << what;
            ASSERT_EQ(readText(path("out.wav")), "the earlier output") << what;

            ASSERT_EQ(::kill(host, s.signal), 0);
            const int status = waitForEnd();
            ASSERT_TRUE(WIFEXITED(status)) << what << ": ended by signal " << WTERMSIG(status);
            EXPECT_EQ(WEXITSTATUS(status), s.exitCode) << what;
            const std::string errors = readText(path("stderr"));
            EXPECT_NE(errors.find(std::string("stopped by ") + s.name), std::string::npos)
                << what << ": " << errors;
            EXPECT_EQ(readText(path("out.wav")), "the earlier output") << what;
            EXPECT_EQ(temporaryFiles(folder), std::vector<std::string>()) << what;
            fs::remove(path("in.fifo"));
        }
    }
}

// Two signals at once: the second ends the process by that signal without waiting for the
// render to stop, and the unfinished output goes first.
TEST_F(RenderStreamsTest, ASecondSignalEndsTheRenderAtOnceWithoutItsTemporaryFile)
{
    const std::string input = readText(writeInput(48000));
    const std::pair<int, int> pairs[] = {{SIGINT, SIGTERM}, {SIGTERM, SIGHUP}, {SIGHUP, SIGINT}};
    for (const auto& [first, second] : pairs) {
        const std::string what = std::string(strsignal(first)) + " and " + strsignal(second);
        std::ofstream(path("out.wav")) << "the earlier output";
        ASSERT_EQ(::mkfifo(path("in.fifo").c_str(), 0600), 0);
        startRender(path("in.fifo"), path("out.wav"));
        ASSERT_TRUE(feedAndStall(input, input.size() / 2)) << what;
        ASSERT_TRUE(waitsIn({SYS_read})) << what;
        ASSERT_TRUE(running()) << what;
        ASSERT_FALSE(temporaryFiles(folder).empty()) << what << ": the host started its output";

        // Both are pending when the host goes on, so both reach it before it can stop.
        ASSERT_EQ(::kill(host, SIGSTOP), 0);
        ASSERT_EQ(::kill(host, first), 0);
        ASSERT_EQ(::kill(host, second), 0);
        ASSERT_EQ(::kill(host, SIGCONT), 0);
        const int status = waitForEnd();
        ASSERT_TRUE(WIFSIGNALED(status)) << what << ": exit code " << WEXITSTATUS(status);
        EXPECT_TRUE(WTERMSIG(status) == first || WTERMSIG(status) == second) << what << ": " << WTERMSIG(status);
        EXPECT_EQ(readText(path("out.wav")), "the earlier output") << what;
        EXPECT_EQ(temporaryFiles(folder), std::vector<std::string>()) << what;
        fs::remove(path("in.fifo"));
    }
}

}  // namespace
