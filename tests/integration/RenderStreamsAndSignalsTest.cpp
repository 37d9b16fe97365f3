// lumenta-host render with files that are not regular files (a FIFO as input; a FIFO, a
// socket or a device where the output goes) and with SIGINT or SIGTERM while it runs.
#include "host/AudioFile.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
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

class RenderStreamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("lumenta-streams-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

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

    // "lumenta-host render BUNDLE IN OUT" after the shell command `before`, stopped after a
    // minute at most (exit code 124).
    int render(const std::string& in, const std::string& out, const std::string& before = "")
    {
        const std::string command = before + "timeout 60 \"" + ZYQ_HOST_PATH + "\" render \"" + ZYQ_BUNDLE_PATH +
                                    "\" \"" + in + "\" \"" + out + "\" >\"" + path("stdout") + "\" 2>\"" +
                                    path("stderr") + "\"";
        const int status = std::system(command.c_str());
        out_ = readText(path("stdout"));
        err_ = readText(path("stderr"));
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    std::vector<std::string> temporaryFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos)
                names.push_back(entry.path().filename().string());
        return names;
    }

    fs::path folder;
    std::string out_;
    std::string err_;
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

// Renaming the finished output over OUT would put a regular file where a FIFO, a socket or a
// device was; a symbolic link is replaced as a file would be, its target left alone.
TEST_F(RenderStreamsTest, OutputsThatAreNotRegularFilesAreRefusedAndLeftAsTheyAre)
{
    const std::string input = writeInput(4800);
    auto makeSocket = [](const std::string& where) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, where.c_str(), sizeof address.sun_path - 1);
        const bool bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        ::close(fd);
        return bound;
    };
    const struct {
        const char* name;
        fs::file_type type;
        const char* kind;  // named in the refusal; none for an accepted output
    } cases[] = {
        {"fifo.wav", fs::file_type::fifo, "a FIFO"},
        {"socket.wav", fs::file_type::socket, "a socket"},
        {"device.wav", fs::file_type::character, "a character device"},
        {"link.wav", fs::file_type::regular, nullptr},
    };
    ASSERT_EQ(::mkfifo(path("fifo.wav").c_str(), 0600), 0);
    ASSERT_TRUE(makeSocket(path("socket.wav")));
    const bool root = ::geteuid() == 0;
    if (root) {  // the null device's numbers
        ASSERT_EQ(::mknod(path("device.wav").c_str(), S_IFCHR | 0600, ::makedev(1, 3)), 0);
    }
    ASSERT_EQ(::mkfifo(path("target.fifo").c_str(), 0600), 0);
    fs::create_symlink(path("target.fifo"), path("link.wav"));

    for (const auto& c : cases) {
        if (c.type == fs::file_type::character && !root)
            continue;  // only root makes device files
        const int exitCode = render(input, path(c.name));
        EXPECT_EQ(fs::symlink_status(path(c.name)).type(), c.type) << c.name;
        if (c.kind) {
            EXPECT_EQ(exitCode, 2) << c.name;
            EXPECT_NE(err_.find(path(c.name)), std::string::npos) << c.name << ": " << err_;
            EXPECT_NE(err_.find(c.kind), std::string::npos) << c.name << ": " << err_;
        } else {
            EXPECT_EQ(exitCode, 0) << c.name << ": " << err_;
        }
    }
    EXPECT_EQ(fs::status(path("target.fifo")).type(), fs::file_type::fifo);
    EXPECT_EQ(temporaryFiles(), std::vector<std::string>());
}

// The render is caught mid-way by feeding its input through a FIFO and holding back the rest.
TEST_F(RenderStreamsTest, SignalsStopTheRenderAndLeaveTheOutputAsItWas)
{
    const std::string input = readText(writeInput(48000));
    const std::string fifo = path("in.fifo");
    const std::string out = path("out.wav");
    const std::string errorFile = path("stderr");
    const struct {
        int signal;
        const char* name;
        int exitCode;
    } cases[] = {
        {SIGINT, "SIGINT", 130},
        {SIGTERM, "SIGTERM", 143},
    };
    // A host that ends early must not take the test down with it.
    struct sigaction ignore {}, previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    using Clock = std::chrono::steady_clock;
    for (const auto& c : cases) {
        std::ofstream(out) << "the earlier output";
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        const pid_t host = ::fork();
        ASSERT_GE(host, 0);
        if (host == 0) {
            const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const int nul = ::open("/dev/null", O_WRONLY);
            ::dup2(nul, 1);
            ::dup2(err, 2);
            ::execl(ZYQ_HOST_PATH, "lumenta-host", "render", ZYQ_BUNDLE_PATH, fifo.c_str(), out.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Until the host opens its end, a writer cannot open without blocking (ENXIO).
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        int fd = -1;
        while ((fd = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_GE(fd, 0) << c.name << ": the host never opened its input";
        ::fcntl(fd, F_SETFL, 0);
        const size_t half = input.size() / 2;
        for (size_t written = 0; written < half;) {
            const ssize_t n = ::write(fd, input.data() + written, half - written);
            ASSERT_GT(n, 0) << c.name;
            written += static_cast<size_t>(n);
        }
        while (temporaryFiles().empty() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ASSERT_FALSE(temporaryFiles().empty()) << c.name << ": the host never started its output";

        ::kill(host, c.signal);
        ::close(fd);
        int status = 0;
        while (::waitpid(host, &status, WNOHANG) == 0 && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (Clock::now() >= deadline) {
            ::kill(host, SIGKILL);
            ::waitpid(host, &status, 0);
            ADD_FAILURE() << c.name << ": the host did not end";
        }
        ASSERT_TRUE(WIFEXITED(status)) << c.name << ": ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.name;
        const std::string errors = readText(errorFile);
        EXPECT_NE(errors.find(c.name), std::string::npos) << errors;
        EXPECT_NE(errors.find(out), std::string::npos) << errors;
        EXPECT_EQ(readText(out), "the earlier output") << c.name;
        EXPECT_EQ(temporaryFiles(), std::vector<std::string>()) << c.name;
        fs::remove(fifo);
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
}

}  // namespace
