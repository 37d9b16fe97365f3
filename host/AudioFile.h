// Host: audio files read and written through libsndfile, held as one vector per channel.
#pragma once

#include <string>
#include <vector>

namespace ZYQsonics::Host {

struct AudioBuffer {
    double sampleRate = 0.0;
    std::vector<std::vector<double>> channels;

    int channelCount() const { return static_cast<int>(channels.size()); }
    size_t frameCount() const { return channels.empty() ? 0 : channels[0].size(); }
};

bool readAudioFile(const std::string& path, AudioBuffer& buffer, std::string& error);
// 32-bit float WAV, or 64-bit float with doublePrecision. Written to a temporary file in the
// same folder and renamed into place.
bool writeAudioFile(const std::string& path, const AudioBuffer& buffer, bool doublePrecision, std::string& error);

}  // namespace ZYQsonics::Host
