// Effect DSP: a tiny noise (about 1e-15) added to the input, which keeps denormal numbers out of
// the filters after long silence. Three shift-register generators combined.
#pragma once

#include <cstdint>

class ZYQDither {
public:
    double next() {
        mS1 = (mS1 << 13) | (((mS1 << 4) ^ (mS1 << 13)) >> 19);
        mS2 = (mS2 << 20) | (((mS2 << 3) ^ (mS2 << 5)) >> 12);
        mS3 = (mS3 << 17) | (((mS3 << 1) ^ (mS3 << 7)) >> 15);
        return valueOf(mS1 ^ mS2 ^ mS3);
    }

    // The next count values, as next() gives them one by one; with AVX2 the registers' draws
    // are turned into values four at a time.
    void fill(double* values, int32_t count);

    static double valueOf(uint32_t r) {
        return (r * 2.3283064365e-10 * 2.0 - 1.0) * 1e-15;
    }

private:
    uint32_t mS1 = 592;
    uint32_t mS2 = 153768;
    uint32_t mS3 = 1526;
};
