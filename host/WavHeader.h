// Host: what a WAV file's header says about its audio data, read without decoding it.
#pragma once

#include <cstdint>
#include <string>

namespace ZYQsonics::Host {

// The number of frames the data chunk of a RIFF WAVE file announces; false for any other file
// or a header that names no format or data chunk.
bool readWavClaimedFrames(const std::string& path, uint64_t& frames);

}  // namespace ZYQsonics::Host
