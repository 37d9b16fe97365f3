/*
 * Delays audio channels by a fixed number of samples, using one ring buffer per channel, all
 * sharing a single position. prepare sizes and zeroes the buffers, clear zeroes them, and process
 * runs float or double blocks through the same double-precision lines.
 */
#include "effect/ChannelDelay.h"

#include <algorithm>

void ChannelDelay::prepare(int32_t latencySamples)
{
    length = std::max<int32_t>(latencySamples, 0);
    // The lines sit back to back, channel ch starting at ch × length, so a latency of 0 leaves the
    // vector empty.
    lines.assign(static_cast<size_t>(length) * kMaxChannels, 0.0);
    position = 0;
}

void ChannelDelay::clear()
{
    std::fill(lines.begin(), lines.end(), 0.0);
    position = 0;
}

void ChannelDelay::process(float** in, float** out, int32_t firstChannel, int32_t channelCount,
                           int32_t numSamples)
{
    run(in, out, firstChannel, channelCount, numSamples);
}

void ChannelDelay::process(double** in, double** out, int32_t firstChannel, int32_t channelCount,
                           int32_t numSamples)
{
    run(in, out, firstChannel, channelCount, numSamples);
}

// A channel with an output but no input is delayed silence, so no output keeps what the host had.
template <typename Sample>
void ChannelDelay::run(Sample** in, Sample** out, int32_t firstChannel, int32_t channelCount,
                       int32_t numSamples)
{
    // Channels past kMaxChannels have no line, so the range is cut there first.
    channelCount = std::min<int32_t>(channelCount, kMaxChannels);
    if (firstChannel >= channelCount || numSamples <= 0)
        return;
    for (int32_t ch = firstChannel; ch < channelCount; ++ch) {
        if (!out[ch])
            continue;
        if (length == 0) {
            if (!in[ch])
                std::fill(out[ch], out[ch] + numSamples, Sample(0));
            else if (in[ch] != out[ch])
                std::copy(in[ch], in[ch] + numSamples, out[ch]);
            continue;
        }
        double* line = lines.data() + static_cast<size_t>(ch) * static_cast<size_t>(length);
        delayLine<Sample>(line, in[ch], out[ch], numSamples);
    }
    // Every channel's line starts at the same position, so it moves once per block, after all
    // channels. For example, length 4, position 2 and 3 samples give position 1.
    if (length > 0)
        position = static_cast<int32_t>((position + numSamples) % length);
}

template <typename Sample>
void ChannelDelay::delayLine(double* line, const Sample* in, Sample* out, int32_t numSamples)
{
    int32_t pos = position;
    for (int32_t i = 0; i < numSamples; ++i) {
        // The old sample is read before the new one is stored, so each input sample comes out
        // exactly length samples later.
        const double delayed = line[pos];
        line[pos] = in ? static_cast<double>(in[i]) : 0.0;
        out[i] = static_cast<Sample>(delayed);
        if (++pos == length)
            pos = 0;
    }
}
