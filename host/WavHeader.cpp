/*
 * Reads how many frames a WAV file's data chunk claims by walking its RIFF chunks with positioned
 * reads, so the descriptor's file offset never moves. The fmt chunk supplies the block alignment
 * (bytes per frame), which divides the data chunk's declared byte size; that declared size is used
 * as it stands, whatever the file's real length.
 */
#include "host/WavHeader.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ZYQsonics::Host {

namespace {

uint32_t littleEndian32(const unsigned char* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
           static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24;
}

bool readAt(int descriptor, uint64_t offset, unsigned char* bytes, size_t count)
{
    while (count > 0) {
        // pread may return fewer bytes than asked; the loop resumes at the advanced offset,
        // retries an interrupted call, and fails at end of file (0) or on any other error.
        const ssize_t got = ::pread(descriptor, bytes, count, static_cast<off_t>(offset));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        bytes += got;
        count -= static_cast<size_t>(got);
        offset += static_cast<uint64_t>(got);
    }
    return true;
}

}  // namespace

bool readWavClaimedFrames(int descriptor, uint64_t& frames)
{
    unsigned char riff[12];
    if (!readAt(descriptor, 0, riff, sizeof riff) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "WAVE", 4) != 0)
        return false;
    uint32_t blockAlign = 0;
    unsigned char chunk[8];
    for (uint64_t at = sizeof riff; readAt(descriptor, at, chunk, sizeof chunk);) {
        const uint32_t size = littleEndian32(chunk + 4);
        if (std::memcmp(chunk, "data", 4) == 0) {
            // A data chunk met before any fmt chunk has no frame size to divide by.
            if (blockAlign == 0)
                return false;
            // Example: a data size of 176400 bytes with blockAlign 4 (16-bit stereo) gives 44100
            // frames; a trailing partial frame is dropped by the integer division.
            frames = size / blockAlign;
            return true;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 14) {
            unsigned char format[14];
            if (!readAt(descriptor, at + sizeof chunk, format, sizeof format))
                return false;
            // Bytes 12 and 13 of the fmt body hold the block alignment, little-endian.
            blockAlign = static_cast<uint32_t>(format[12]) | static_cast<uint32_t>(format[13]) << 8;
        }
        // Chunks are padded to an even size.
        at += sizeof chunk + size + (size & 1);
    }
    return false;
}

}  // namespace ZYQsonics::Host
