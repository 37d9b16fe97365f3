/*
 * Turns the processor's output peak into an LED meter frame and formats the rear panel's latency
 * line.
 */
#include "gui/product/LumentaPanelTexts.h"

#include <cstdio>

int32_t meterStepForPeakValue(double value) {
    // Gains of -20, -12, -6, -3, -1, 0 and +3 dB; the first is the floor of the lowest lit LED.
    static const double kUpperGains[] = {0.251188643150958, 0.501187233627272, 0.707945784384138,
                                         0.891250938133746, 1.0, 1.412537544622754};
    // The processor reports half the peak gain, so the value is doubled before it is compared. For
    // example, 0.3 gives gain 0.6, which fails the first two bounds and is below 0.708, so the
    // step is 3.
    const double gain = value * 2.;
    // Below 0.1 every LED stays dark.
    if (gain < 0.1)
        return 0;
    int32_t step = 1;
    for (double upper : kUpperGains) {
        if (gain < upper)
            return step;
        ++step;
    }
    // A gain of at least 1.4125 passes all six bounds and lights the top step 7; 1.0 gives gain
    // 2.0 and ends here.
    return kMeterTopStep;
}

void formatLatencyText(char* out, size_t size, int32_t latency, double sampleRate) {
    // Without a positive rate the milliseconds are 0 rather than a division by zero. For example,
    // 256 samples at 48000 Hz gives 5.33 ms.
    const double milliseconds = sampleRate > 0. ? latency * 1000. / sampleRate : 0.;
    std::snprintf(out, size, "Process latency: %d samples (%.2f ms)", latency, milliseconds);
}
