#include "host/InterruptSignals.h"

#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace ZYQsonics::Host {

namespace {

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Lock-free atomics only, so the handler may use them.
std::atomic<int> gReceived{0};
std::atomic<int> gCount{0};
std::atomic<bool> gSecondSignalEnds{false};
std::atomic<pthread_t> gHandlingThread{};
std::atomic<int> gInput{-1};
// The read end of a pipe whose write end is closed: reading it gives the end of the input.
std::atomic<int> gEndOfInput{-1};
// Prepared beforehand: the handler may only unlink it.
char gRemovePath[PATH_MAX];
std::atomic<bool> gRemovePathSet{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free &&
              std::atomic<pthread_t>::is_always_lock_free);

void endInput()
{
    const int input = gInput.load();
    const int endOfInput = gEndOfInput.load();
    if (input >= 0 && endOfInput >= 0)
        ::dup2(endOfInput, input);
}

// Ends the process by the signal itself, as if it had no handler, once the unfinished
// output is gone.
void endAtOnce(int signal)
{
    if (gRemovePathSet.load())
        ::unlink(gRemovePath);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(signal, &byDefault, nullptr);
    // Blocked while this handler runs: delivered, with its default action, when it returns.
    ::raise(signal);
}

extern "C" void onStopSignal(int signal)
{
    const int savedErrno = errno;
    const pthread_t handlingThread = gHandlingThread.load();
    if (!pthread_equal(pthread_self(), handlingThread)) {
        // Only a signal on the command's own thread interrupts the call it waits in.
        pthread_kill(handlingThread, signal);
    } else {
        int none = 0;
        gReceived.compare_exchange_strong(none, signal);
        if (gCount.fetch_add(1) > 0 && gSecondSignalEnds.load())
            endAtOnce(signal);
        endInput();
    }
    errno = savedErrno;
}

int makeEndOfInput()
{
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return -1;
    ::close(ends[1]);
    return ends[0];
}

}  // namespace

InterruptSignals::InterruptSignals(Repeat repeat)
{
    gReceived.store(0);
    gCount.store(0);
    gSecondSignalEnds.store(repeat == Repeat::kSecondSignalEnds);
    gHandlingThread.store(pthread_self());
    gInput.store(-1);
    gRemovePathSet.store(false);
    gEndOfInput.store(makeEndOfInput());
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    // No SA_RESTART: an open or a wait for input that a stop request interrupts returns.
    action.sa_flags = 0;
    sigemptyset(&action.sa_mask);
    sigset_t signals;
    sigemptyset(&signals);
    for (size_t i = 0; i < std::size(kStopSignals); ++i) {
        ::sigaction(kStopSignals[i], &action, &previousActions[i]);
        sigaddset(&signals, kStopSignals[i]);
    }
    // Delivered even when the starting program had them blocked.
    pthread_sigmask(SIG_UNBLOCK, &signals, &previousMask);
}

InterruptSignals::~InterruptSignals()
{
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
    for (size_t i = 0; i < std::size(kStopSignals); ++i)
        ::sigaction(kStopSignals[i], &previousActions[i], nullptr);
    gInput.store(-1);
    gRemovePathSet.store(false);
    const int endOfInput = gEndOfInput.exchange(-1);
    if (endOfInput >= 0)
        ::close(endOfInput);
}

int InterruptSignals::received() { return gReceived.load(); }

void InterruptSignals::endInputOnStop(int descriptor)
{
    gInput.store(descriptor);
    if (descriptor >= 0 && received() != 0)
        endInput();
}

void InterruptSignals::removeWhenEndedAtOnce(const std::string& path)
{
    gRemovePathSet.store(false);
    if (path.empty() || path.size() >= sizeof gRemovePath)
        return;
    path.copy(gRemovePath, path.size());
    gRemovePath[path.size()] = '\0';
    gRemovePathSet.store(true);
}

const char* signalName(int signal)
{
    switch (signal) {
    case SIGINT:
        return "SIGINT";
    case SIGTERM:
        return "SIGTERM";
    case SIGHUP:
        return "SIGHUP";
    default:
        return "a signal";
    }
}

}  // namespace ZYQsonics::Host
