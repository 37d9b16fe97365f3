// Host: SIGINT, SIGTERM and SIGHUP while a command runs. While an InterruptSignals lives, each
// of them is a stop request that only records itself, so a render can stop between blocks and
// remove its unfinished output and an editor can close its window and write its state.
// A render also stops while it waits for its input: a stop request puts an input at its end.
// For a render, a second signal ends the process at once, in case it is stuck where it cannot
// look, after removing the unfinished output.
#pragma once

#include <csignal>
#include <string>

namespace ZYQsonics::Host {

class InterruptSignals {
public:
    enum class Repeat { kSecondSignalEnds, kEverySignalRecorded };

    // Construct on the thread that runs the command: the stop requests are handled there, so
    // that a read it is blocked in is interrupted.
    explicit InterruptSignals(Repeat repeat);
    ~InterruptSignals();
    InterruptSignals(const InterruptSignals&) = delete;
    InterruptSignals& operator=(const InterruptSignals&) = delete;

    // The signal received since construction, 0 when none was.
    static int received();

    // Until cleared (-1), a stop request replaces `descriptor` with one at the end of its
    // input: a read blocked on it, or about to block, returns at once with nothing. Takes
    // effect at once when a stop was requested before.
    static void endInputOnStop(int descriptor);

    // Until cleared (empty), the file a second signal removes before it ends the process.
    static void removeWhenEndedAtOnce(const std::string& path);

private:
    struct sigaction previousActions[3] {};
    sigset_t previousMask{};
};

// "SIGINT", "SIGTERM", "SIGHUP", or "a signal" for any other.
const char* signalName(int signal);

}  // namespace ZYQsonics::Host
