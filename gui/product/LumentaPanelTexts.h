// Product panel: the meter step of an output peak and the rear panel's latency text.
#pragma once

#include <cstddef>
#include <cstdint>

// The LED meter has eight frames, 0 dark to 7 over +3 dB.
constexpr int32_t kMeterTopStep = 7;

// The meter step of the output peak value (half the peak gain, as the processor reports it).
int32_t meterStepForPeakValue(double value);

// "Process latency: N samples (M ms)"; the milliseconds are 0 without a sample rate.
void formatLatencyText(char* out, size_t size, int32_t latency, double sampleRate);
