/*
 * Reads and writes audio files through libsndfile, on descriptors this code opens itself. The
 * reader opens its input once without waiting for a FIFO's writer, waits with poll, then makes the
 * descriptor blocking again and hands it to sf_open_fd. While it is open, the descriptor is
 * registered with InterruptSignals so that a stop request ends any wait, and it is unregistered
 * before it is closed. The writer refuses destinations that are not regular files and writes into
 * a temporary file beside the destination; commit syncs it, closes it and renames it into place,
 * and every other path ends in discard, which removes the temporary file. readAudioFile and
 * writeAudioFile move whole buffers through these classes in blocks of kBlockFrames frames,
 * interleaving and deinterleaving channel by channel.
 */
#include "host/AudioFile.h"

#include "host/InterruptSignals.h"
#include "host/NonRegularFile.h"
#include "host/WavHeader.h"
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <poll.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ZYQsonics::Host {

namespace {
// Frames per block in both whole-file helpers; a stereo block holds 4096 × 2 = 8192 doubles.
constexpr size_t kBlockFrames = 4096;

// A FIFO opened without waiting for its writer is waited on here instead, until it holds data
// or its writer has gone, as a blocking open and read would wait; but a stop request ends
// this wait (the input it puts at its end is ready at once).
bool waitForInput(int descriptor)
{
    pollfd input{descriptor, POLLIN, 0};
    // An interrupted poll is retried unless a stop signal has been received. Any other poll
    // failure returns false and leaves errno for the caller's message.
    while (::poll(&input, 1, -1) < 0) {
        if (errno != EINTR || InterruptSignals::received() != 0)
            return false;
    }
    return true;
}

// Opens without waiting for a FIFO's writer and leaves the descriptor blocking, or -1.
int openInput(const std::string& path)
{
    int descriptor;
    // O_NONBLOCK lets the open of a FIFO return at once even with no writer. An open interrupted
    // by a signal is retried until a stop has been received.
    do
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (descriptor < 0 && errno == EINTR && InterruptSignals::received() == 0);
    if (descriptor < 0)
        return -1;
    // Registered before the wait, so a stop that arrives while waitForInput is polling makes the
    // input ready and ends the wait.
    InterruptSignals::endInputOnStop(descriptor);
    const int flags = ::fcntl(descriptor, F_GETFL);
    // Clearing O_NONBLOCK makes libsndfile's reads block on an empty FIFO instead of failing at
    // once.
    if (!waitForInput(descriptor) || flags < 0 || ::fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0) {
        // errno is saved before unregistering and closing, which may change it, so the caller's
        // strerror still reports the first failure.
        const int failure = errno;
        InterruptSignals::endInputOnStop(-1);
        ::close(descriptor);
        errno = failure;
        return -1;
    }
    return descriptor;
}
}  // namespace

AudioFileReader::~AudioFileReader()
{
    // sf_open_fd was given SF_FALSE, so libsndfile leaves the descriptor open; it is closed here,
    // after sf_close.
    if (file)
        sf_close(file);
    if (descriptor >= 0) {
        InterruptSignals::endInputOnStop(-1);
        ::close(descriptor);
    }
}

bool AudioFileReader::open(const std::string& path, std::string& error)
{
    // If the open fails, descriptor stays -1 and errno from openInput reaches the message. After
    // any later failure the descriptor stays set, and the destructor closes it.
    descriptor = openInput(path);
    struct stat status {};
    if (descriptor < 0 || ::fstat(descriptor, &status) != 0) {
        error = "cannot read \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    // libsndfile gives a regular file's length as far as it goes; the header's own claim is
    // read beside it. From a stream it reports the header's claim.
    if (S_ISREG(status.st_mode))
        claimKnown = readWavClaimedFrames(descriptor, claim);
    SF_INFO info{};
    file = sf_open_fd(descriptor, SFM_READ, &info, SF_FALSE);
    if (!file) {
        error = "cannot read \"" + path + "\": " + sf_strerror(nullptr);
        return false;
    }
    // A file that libsndfile opens but reports with zero channels or a zero sample rate is
    // refused.
    if (info.channels < 1 || info.samplerate < 1) {
        error = "\"" + path + "\" has no audio";
        return false;
    }
    // A stream's frame count counts as a claim only when it is above 0 and below SF_COUNT_MAX.
    if (!S_ISREG(status.st_mode) && info.frames > 0 && info.frames < SF_COUNT_MAX) {
        claimKnown = true;
        claim = static_cast<uint64_t>(info.frames);
    }
    channels = info.channels;
    rate = info.samplerate;
    return true;
}

bool AudioFileReader::claimedFrames(uint64_t& frames) const
{
    if (claimKnown)
        frames = claim;
    return claimKnown;
}

size_t AudioFileReader::read(double* interleaved, size_t frames)
{
    sf_count_t got = sf_readf_double(file, interleaved, static_cast<sf_count_t>(frames));
    // A negative result also becomes 0, so callers stop reading there just as they do at the end
    // of the file.
    return got > 0 ? static_cast<size_t>(got) : 0;
}

AudioFileWriter::~AudioFileWriter()
{
    discard();
}

bool AudioFileWriter::open(const std::string& path, double sampleRate, int channels, bool doublePrecision,
                           std::string& error)
{
    SF_INFO info{};
    // The rate is truncated to an integer: 44100.7 becomes 44100.
    info.samplerate = static_cast<int>(sampleRate);
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (doublePrecision ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT);
    destination = path;
    // Checked before anything is created, so a refused path leaves nothing on disk.
    const std::string kind = nonRegularFileAt(path);
    if (!kind.empty()) {
        error = "\"" + path + "\" is " + kind + ", not a regular file; it is left as it is";
        return false;
    }
    descriptor = createTemporaryFileBeside(path, &temporary);
    if (descriptor < 0) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
    // Registered right after creation, so from this point a process-ending stop removes the
    // temporary file.
    InterruptSignals::removeWhenEndedAtOnce(temporary);
    file = sf_open_fd(descriptor, SFM_WRITE, &info, SF_FALSE);
    if (!file) {
        error = "cannot write \"" + path + "\": " + sf_strerror(nullptr);
        discard();
        return false;
    }
    // Keep samples as they are: no clipping of float data.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_FALSE);
    return true;
}

bool AudioFileWriter::write(const double* interleaved, size_t frames)
{
    // failed is sticky: once a write falls short, every later write still runs but returns false,
    // and commit refuses.
    if (frames > 0 && sf_writef_double(file, interleaved, static_cast<sf_count_t>(frames)) !=
                          static_cast<sf_count_t>(frames))
        failed = true;
    return !failed;
}

bool AudioFileWriter::commit(std::string& error)
{
    // sf_close comes first so libsndfile finishes the file before it is synced. Each close and
    // sync is attempted even after an earlier step fails, and closed stays false once any step
    // fails.
    bool closed = sf_close(file) == 0;
    file = nullptr;
    closed = ::fsync(descriptor) == 0 && closed;
    closed = ::close(descriptor) == 0 && closed;
    // Set to -1 so that discard, reached on failure or from the destructor, does not close the
    // descriptor a second time.
    descriptor = -1;
    if (failed || !closed) {
        error = "cannot write \"" + destination + "\"";
        discard();
        return false;
    }
    // The rename removes the temporary file when it fails.
    const bool replaced = replaceWithTemporaryFile(temporary, destination);
    InterruptSignals::removeWhenEndedAtOnce({});
    // Cleared whether or not the rename succeeded, so the destructor's discard unlinks nothing.
    temporary.clear();
    if (!replaced)
        error = "cannot write \"" + destination + "\": " + std::strerror(errno);
    return replaced;
}

void AudioFileWriter::discard()
{
    // Each step resets its own field, so a second call, such as the destructor's after a failed
    // open or commit, does nothing.
    if (file) {
        sf_close(file);
        file = nullptr;
    }
    if (descriptor >= 0) {
        ::close(descriptor);
        descriptor = -1;
    }
    if (!temporary.empty()) {
        ::unlink(temporary.c_str());  // our own file: it was created exclusively
        InterruptSignals::removeWhenEndedAtOnce({});
        temporary.clear();
    }
}

bool readAudioFile(const std::string& path, AudioBuffer& buffer, std::string& error)
{
    AudioFileReader reader;
    if (!reader.open(path, error))
        return false;
    const size_t channels = static_cast<size_t>(reader.channelCount());
    AudioBuffer result;
    result.sampleRate = reader.sampleRate();
    result.channels.resize(channels);
    std::vector<double> block(kBlockFrames * channels);
    // Ten thousand stereo frames come in blocks of 4096, 4096 and 1808, and the fourth read
    // returns 0.
    while (size_t frames = reader.read(block.data(), kBlockFrames)) {
        for (size_t f = 0; f < frames; ++f)
            for (size_t ch = 0; ch < channels; ++ch)
                result.channels[ch].push_back(block[f * channels + ch]);
    }
    // buffer is replaced only once reading ends; an open failure leaves it as it was.
    buffer = std::move(result);
    return true;
}

bool writeAudioFile(const std::string& path, const AudioBuffer& buffer, bool doublePrecision, std::string& error)
{
    AudioFileWriter writer;
    if (!writer.open(path, buffer.sampleRate, buffer.channelCount(), doublePrecision, error))
        return false;
    const size_t channels = static_cast<size_t>(buffer.channelCount());
    // The frame count is taken from channel 0, so every channel must hold at least that many
    // samples.
    const size_t total = buffer.frameCount();
    std::vector<double> block(kBlockFrames * channels);
    for (size_t start = 0; start < total; start += kBlockFrames) {
        const size_t frames = std::min(kBlockFrames, total - start);
        for (size_t f = 0; f < frames; ++f)
            for (size_t ch = 0; ch < channels; ++ch)
                block[f * channels + ch] = buffer.channels[ch][start + f];
        // The write's result is not checked here; a short write sets failed, and commit then
        // reports it.
        writer.write(block.data(), frames);
    }
    return writer.commit(error);
}

}  // namespace ZYQsonics::Host
