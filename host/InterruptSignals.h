// Host: SIGINT and SIGTERM while a render runs. While an InterruptSignals lives, either signal
// only records itself, so the render can stop between blocks and remove its unfinished output;
// a second signal ends the process the default way, for a render stuck where it cannot look.
#pragma once

#include <csignal>

namespace ZYQsonics::Host {

class InterruptSignals {
public:
    InterruptSignals();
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
