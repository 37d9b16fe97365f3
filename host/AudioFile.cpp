#include "host/AudioFile.h"

#include <sndfile.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace ZYQsonics::Host {

bool readAudioFile(const std::string& path, AudioBuffer& buffer, std::string& error)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file) {
        error = "cannot read \"" + path + "\": " + sf_strerror(nullptr);
        return false;
    }
    if (info.channels < 1 || info.samplerate < 1) {
        sf_close(file);
        error = "\"" + path + "\" has no audio";
        return false;
    }
    std::vector<double> interleaved(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    sf_count_t frames = sf_readf_double(file, interleaved.data(), info.frames);
    sf_close(file);

    AudioBuffer result;
    result.sampleRate = info.samplerate;
    result.channels.assign(static_cast<size_t>(info.channels), std::vector<double>(static_cast<size_t>(frames)));
    for (sf_count_t f = 0; f < frames; ++f) {
        for (int ch = 0; ch < info.channels; ++ch)
            result.channels[static_cast<size_t>(ch)][static_cast<size_t>(f)] =
                interleaved[static_cast<size_t>(f) * static_cast<size_t>(info.channels) + static_cast<size_t>(ch)];
    }
    buffer = std::move(result);
    return true;
}

bool writeAudioFile(const std::string& path, const AudioBuffer& buffer, bool doublePrecision, std::string& error)
{
    SF_INFO info{};
    info.samplerate = static_cast<int>(buffer.sampleRate);
    info.channels = buffer.channelCount();
    info.format = SF_FORMAT_WAV | (doublePrecision ? SF_FORMAT_DOUBLE : SF_FORMAT_FLOAT);
    std::string temporary = path + ".tmp";
    SNDFILE* file = sf_open(temporary.c_str(), SFM_WRITE, &info);
    if (!file) {
        error = "cannot write \"" + path + "\": " + sf_strerror(nullptr);
        return false;
    }
    // Keep samples as they are: no clipping or normalisation of float data.
    sf_command(file, SFC_SET_CLIPPING, nullptr, SF_FALSE);
    size_t frames = buffer.frameCount();
    std::vector<double> interleaved(frames * static_cast<size_t>(info.channels));
    for (size_t f = 0; f < frames; ++f) {
        for (int ch = 0; ch < info.channels; ++ch)
            interleaved[f * static_cast<size_t>(info.channels) + static_cast<size_t>(ch)] =
                buffer.channels[static_cast<size_t>(ch)][f];
    }
    sf_count_t written = sf_writef_double(file, interleaved.data(), static_cast<sf_count_t>(frames));
    bool closed = sf_close(file) == 0;
    std::error_code ec;
    if (written != static_cast<sf_count_t>(frames) || !closed) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write \"" + path + "\"";
        return false;
    }
    std::filesystem::rename(temporary, path, ec);
    if (ec) {
        std::filesystem::remove(temporary, ec);
        error = "cannot write \"" + path + "\": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace ZYQsonics::Host
