// Host: SIGINT and SIGTERM while a command runs. While an InterruptSignals lives, either signal
// only records itself, so a render can stop between blocks and remove its unfinished output and
// an editor can close its window and write its state. For a render, a second signal ends the
// process the default way, in case it is stuck where it cannot look.
#pragma once

#include <csignal>

namespace ZYQsonics::Host {

class InterruptSignals {
public:
    enum class Repeat { kSecondSignalEnds, kEverySignalRecorded };

    explicit InterruptSignals(Repeat repeat);
    ~InterruptSignals();
    InterruptSignals(const InterruptSignals&) = delete;
    InterruptSignals& operator=(const InterruptSignals&) = delete;

    // The signal received since construction, 0 when none was.
    static int received();

private:
    struct sigaction previousInterrupt {};
    struct sigaction previousTerminate {};
    sigset_t previousMask{};
};

// "SIGINT", "SIGTERM", or "a signal" for any other.
const char* signalName(int signal);

}  // namespace ZYQsonics::Host
