#include "host/AudioFile.h"

#include "platform/AtomicFile.h"

#include <sndfile.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ZYQsonics::Host {

namespace {
constexpr size_t kBlockFrames = 4096;
}  // namespace

AudioFileReader::~AudioFileReader()
{
    if (file)
        sf_close(file);
}

bool AudioFileReader::open(const std::string& path, std::string& error)
{
    SF_INFO info{};
    file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = "cannot read \"" + path + "\": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        error = "\"" + path + "\" has no audio";
        return false;
    }
    channels = info.channels;
    rate = info.samplerate;
    return true;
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
