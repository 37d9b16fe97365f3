// Host: audio files through libsndfile, read and written block by block or as a whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct sf_private_tag;

namespace ZYQsonics::Host {

struct AudioBuffer {
    double sampleRate = 0.0;
    std::vector<std::vector<double>> channels;

    int channelCount() const { return static_cast<int>(channels.size()); }
    size_t frameCount() const { return channels.empty() ? 0 : channels[0].size(); }
};

class AudioFileReader {
public:
    AudioFileReader() = default;
    AudioFileReader(const AudioFileReader&) = delete;
    AudioFileReader& operator=(const AudioFileReader&) = delete;
    ~AudioFileReader();

    // Opens the path once; a FIFO or a device is read as a stream from that one descriptor.
    // A FIFO without a writer is waited for; a stop request (InterruptSignals) ends that wait
    // and any read waiting for more input.
    bool open(const std::string& path, std::string& error);
    int channelCount() const { return channels; }
    double sampleRate() const { return rate; }
    // The frames the file's header announces, which may be more than it holds; false when the
    // header does not say.
    bool claimedFrames(uint64_t& frames) const;
    // Up to `frames` interleaved frames; the number read, 0 at the end of the file.
    size_t read(double* interleaved, size_t frames);

private:
    sf_private_tag* file = nullptr;
    int descriptor = -1;  // closed after libsndfile lets go of it
    int channels = 0;
    double rate = 0.0;
    bool claimKnown = false;
    uint64_t claim = 0;
};

// 32-bit float WAV, or 64-bit float with doublePrecision, written to a temporary file of its
// own beside the destination (a unique name, created exclusively); commit renames it into
// place, and a writer that is not committed removes it.
class AudioFileWriter {
public:
    AudioFileWriter() = default;
    AudioFileWriter(const AudioFileWriter&) = delete;
    AudioFileWriter& operator=(const AudioFileWriter&) = delete;
    ~AudioFileWriter();

    // Refuses a path where a FIFO, a socket, a device or a folder is, or a symbolic link to one:
    // renaming over it would put a regular file in its place. Any other symbolic link is
    // replaced, its target left alone. Until commit, a second stop signal that ends the process
    // removes the temporary file.
    bool open(const std::string& path, double sampleRate, int channels, bool doublePrecision, std::string& error);
    bool write(const double* interleaved, size_t frames);
    bool commit(std::string& error);

private:
    void discard();

    sf_private_tag* file = nullptr;
    int descriptor = -1;  // of the temporary file, closed after libsndfile lets go of it
    std::string destination;
    std::string temporary;
    bool failed = false;
};

bool readAudioFile(const std::string& path, AudioBuffer& buffer, std::string& error);
bool writeAudioFile(const std::string& path, const AudioBuffer& buffer, bool doublePrecision, std::string& error);

}  // namespace ZYQsonics::Host
