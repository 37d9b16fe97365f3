// Stop requests and a read that waits for input: the read ends wherever the signal lands.
#include "host/InterruptSignals.h"

#include <gtest/gtest.h>

#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <fstream>
#include <string>
#include <thread>

using namespace ZYQsonics::Host;

namespace {

// Whether the thread waits in read(2), once it does (a minute at most); true when the system
// does not show it.
bool waitsInRead(pid_t thread)
{
    const std::string file = "/proc/self/task/" + std::to_string(thread) + "/syscall";
    if (!std::ifstream(file))
        return true;
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (std::chrono::steady_clock::now() < end) {
        long call = -1;
        std::ifstream(file) >> call;
        if (call == SYS_read)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

}  // namespace

// The reader retries a read that a signal interrupts, as libsndfile does, and still gets the end
// of its input: a stop request puts the input at its end, also when it lands on another thread.
TEST(InterruptSignals, AStopRequestEndsAReadThatWaitsForInputWhereverItLands)
{
    const struct {
        const char* lands;
        bool onReadingThread;
        int signal;
    } cases[] = {
        {"on the reading thread", true, SIGTERM},
        {"on another thread", false, SIGHUP},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lands);
        int ends[2];
        ASSERT_EQ(::pipe(ends), 0);
        {
            InterruptSignals signals(InterruptSignals::Repeat::kEverySignalRecorded);
            InterruptSignals::endInputOnStop(ends[0]);
            const pid_t reader = ::gettid();
            const pthread_t readingThread = pthread_self();
            bool reading = false;
            std::atomic<bool> ended{false};
            std::thread sender([&] {
                reading = waitsInRead(reader);
                pthread_kill(c.onReadingThread ? readingThread : pthread_self(), c.signal);
                // A read the signal did not end is given a byte after a minute, so the test fails
                // rather than hangs.
                const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(1);
                while (!ended && std::chrono::steady_clock::now() < end)
                    std::this_thread::sleep_for(std::chrono::milliseconds(5));
                if (!ended) {
                    EXPECT_EQ(::write(ends[1], "x", 1), 1);
                }
            });
            char byte = 0;
            ssize_t got;
            do
                got = ::read(ends[0], &byte, 1);
            while (got < 0 && errno == EINTR);
            ended = true;
            sender.join();
            EXPECT_TRUE(reading) << "the signal came while the read waited";
            EXPECT_EQ(got, 0) << "the end of the input";
            EXPECT_EQ(InterruptSignals::received(), c.signal);
            InterruptSignals::endInputOnStop(-1);
        }
        ::close(ends[0]);
        ::close(ends[1]);
    }
}
