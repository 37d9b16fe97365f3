#include "host/InterruptSignals.h"

#include <pthread.h>

#include <atomic>

namespace ZYQsonics::Host {

namespace {

// Lock-free, so the handler may store to it on whichever thread the signal lands.
std::atomic<int> gReceived{0};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void recordSignal(int signal) { gReceived.store(signal); }

}  // namespace

InterruptSignals::InterruptSignals(Repeat repeat)
{
    gReceived.store(0);
    struct sigaction action {};
    action.sa_handler = recordSignal;
    // No SA_RESTART: a read waiting on a FIFO or a device returns, so the render can stop.
    action.sa_flags = repeat == Repeat::kSecondSignalEnds ? SA_RESETHAND : 0;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, &previousInterrupt);
    sigaction(SIGTERM, &action, &previousTerminate);
    // Delivered even when the starting program had them blocked.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_UNBLOCK, &signals, &previousMask);
}

InterruptSignals::~InterruptSignals()
{
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    sigaction(SIGINT, &previousInterrupt, nullptr);
    sigaction(SIGTERM, &previousTerminate, nullptr);
}

int InterruptSignals::received() { return gReceived.load(); }

const char* signalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    default:
        return "a signal";
    }
}

}  // namespace ZYQsonics::Host
