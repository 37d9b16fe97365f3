// Host: what a WAV file's header says about its audio data, read without decoding it.
#pragma once

#include <cstdint>

namespace ZYQsonics::Host {

// The number of frames the data chunk of a RIFF WAVE file announces, read from an open
// descriptor at absolute offsets (its file position is left where it is); false for any other
// file or a header that names no format or data chunk.
bool readWavClaimedFrames(int descriptor, uint64_t& frames);

}  // namespace ZYQsonics::Host
