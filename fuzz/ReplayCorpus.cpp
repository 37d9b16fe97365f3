// Runs a fuzz target's entry point over every file of the given files and folders, so the
// committed corpus is checked in every build without libFuzzer. It takes libFuzzer's
// -timeout=SECONDS and -rss_limit_mb=MB with their meaning: an input that runs longer, or a
// process that grows larger while an input runs, stops the replay with a failure, so a hang or
// a runaway allocation is found rather than waited for.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

struct Limits {
    long seconds = 0;    // 0: no limit
    long megabytes = 0;  // 0: no limit
};

// Watches the input being replayed from a thread of its own and ends the process when it
// passes a limit; the input's name is printed so that it can be replayed alone.
class Watchdog {
public:
    explicit Watchdog(const Limits& limits) : limits_(limits) {
        if (limits_.seconds > 0 || limits_.megabytes > 0) thread_ = std::thread([this] { watch(); });
    }
    ~Watchdog() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

    void start(const std::string& name) {
        std::lock_guard<std::mutex> lock(mutex_);
        current_ = name;
        started_ = Clock::now();
        running_ = true;
    }
    void finish() {
        std::lock_guard<std::mutex> lock(mutex_);
        running_ = false;
    }

private:
    using Clock = std::chrono::steady_clock;

    void watch() {
        while (!stop_) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            std::lock_guard<std::mutex> lock(mutex_);
            if (!running_) continue;
            const auto elapsed = Clock::now() - started_;
            if (limits_.seconds > 0 && elapsed > std::chrono::seconds(limits_.seconds))
                fail("ran longer than " + std::to_string(limits_.seconds) + " s");
            if (limits_.megabytes > 0 && residentMegabytes() > limits_.megabytes)
                fail("grew the process past " + std::to_string(limits_.megabytes) + " MB");
        }
    }

    static long residentMegabytes() {
        long pages = 0, resident = 0;
        FILE* statm = std::fopen("/proc/self/statm", "r");
        if (!statm) return 0;
        const int read = std::fscanf(statm, "%ld %ld", &pages, &resident);
        std::fclose(statm);
        return read == 2 ? resident * (::sysconf(_SC_PAGESIZE) / 1024) / 1024 : 0;
    }

    // The replayed input still runs on the main thread: end the process from here.
    void fail(const std::string& what) {
        std::fprintf(stderr, "input %s %s\n", current_.c_str(), what.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }

    Limits limits_;
    std::mutex mutex_;  // guards the three below
    std::string current_;
    Clock::time_point started_;
    bool running_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

bool replay(const std::filesystem::path& file, Watchdog& watchdog) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    watchdog.start(file.string());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    watchdog.finish();
    return true;
}

// "-name=123" gives 123 in `value`.
bool option(const char* argument, const char* name, long* value) {
    const size_t length = std::strlen(name);
    if (std::strncmp(argument, name, length) != 0) return false;
    *value = std::strtol(argument + length, nullptr, 10);
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Limits limits;
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        if (!option(argv[i], "-timeout=", &limits.seconds) && !option(argv[i], "-rss_limit_mb=", &limits.megabytes))
            inputs.emplace_back(argv[i]);
    }
    Watchdog watchdog(limits);
    size_t replayed = 0;
    for (const auto& input : inputs) {
        std::error_code error;
        std::vector<std::filesystem::path> files;
        if (std::filesystem::is_directory(input, error)) {
            for (const auto& entry : std::filesystem::directory_iterator(input, error))
                if (entry.is_regular_file(error)) files.push_back(entry.path());
        } else {
            files.push_back(input);
        }
        for (const auto& file : files) {
            if (!replay(file, watchdog)) {
                std::fprintf(stderr, "cannot read %s\n", file.c_str());
                return 1;
            }
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    return replayed > 0 ? 0 : 1;
}
