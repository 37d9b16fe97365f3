#include "host/AudioFile.h"

#include "host/WavHeader.h"
#include "platform/AtomicFile.h"

#include <fcntl.h>
#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ZYQsonics::Host {

namespace {
constexpr size_t kBlockFrames = 4096;

// What stands at `path` when it is neither missing, a regular file nor a symbolic link.
const char* specialFileKind(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return nullptr;
    if (S_ISFIFO(status.st_mode))
        return "a FIFO";
    if (S_ISSOCK(status.st_mode))
        return "a socket";
    if (S_ISCHR(status.st_mode))
        return "a character device";
    if (S_ISBLK(status.st_mode))
        return "a block device";
    if (S_ISDIR(status.st_mode))
        return "a folder";
    return nullptr;
}
}  // namespace

AudioFileReader::~AudioFileReader()
{
    if (file)
        sf_close(file);
    if (descriptor >= 0)
        ::close(descriptor);
}

bool AudioFileReader::open(const std::string& path, std::string& error)
{
    do
        descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    while (descriptor < 0 && errno == EINTR);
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
    if (info.channels < 1 || info.samplerate < 1) {
        error = "\"" + path + "\" has no audio";
        return false;
    }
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
    info.samplerate = static_cast<int>(sampleRate);
    info.channels = channels;
    info.format = SF_FORMAT_WAV | (doublePrecision ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT);
    destination = path;
    if (const char* kind = specialFileKind(path)) {
        error = "\"" + path + "\" is " + kind + ", not a regular file; it is left as it is";
        return false;
    }
    descriptor = createTemporaryFileBeside(path, &temporary);
    if (descriptor < 0) {
        error = "cannot write \"" + path + "\": " + std::strerror(errno);
        return false;
    }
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
    if (frames > 0 && sf_writef_double(file, interleaved, static_cast<sf_count_t>(frames)) !=
                          static_cast<sf_count_t>(frames))
        failed = true;
    return !failed;
}

bool AudioFileWriter::commit(std::string& error)
{
    bool closed = sf_close(file) == 0;
    file = nullptr;
    closed = ::fsync(descriptor) == 0 && closed;
    closed = ::close(descriptor) == 0 && closed;
    descriptor = -1;
    if (failed || !closed) {
        error = "cannot write \"" + destination + "\"";
        discard();
        return false;
    }
    // The rename removes the temporary file when it fails.
    const bool replaced = replaceWithTemporaryFile(temporary, destination);
    temporary.clear();
    if (!replaced)
        error = "cannot write \"" + destination + "\": " + std::strerror(errno);
    return replaced;
}

void AudioFileWriter::discard()
{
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
    while (size_t frames = reader.read(block.data(), kBlockFrames)) {
        for (size_t f = 0; f < frames; ++f)
            for (size_t ch = 0; ch < channels; ++ch)
                result.channels[ch].push_back(block[f * channels + ch]);
    }
    buffer = std::move(result);
    return true;
}

bool writeAudioFile(const std::string& path, const AudioBuffer& buffer, bool doublePrecision, std::string& error)
{
    AudioFileWriter writer;
    if (!writer.open(path, buffer.sampleRate, buffer.channelCount(), doublePrecision, error))
        return false;
    const size_t channels = static_cast<size_t>(buffer.channelCount());
    const size_t total = buffer.frameCount();
    std::vector<double> block(kBlockFrames * channels);
    for (size_t start = 0; start < total; start += kBlockFrames) {
        const size_t frames = std::min(kBlockFrames, total - start);
        for (size_t f = 0; f < frames; ++f)
            for (size_t ch = 0; ch < channels; ++ch)
                block[f * channels + ch] = buffer.channels[ch][start + f];
        writer.write(block.data(), frames);
    }
    return writer.commit(error);
}

}  // namespace ZYQsonics::Host
