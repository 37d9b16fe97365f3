// Effect core: flush-to-zero and denormals-are-zero for the lifetime of one object, so that
// decaying filter states cost nothing; the caller's control register comes back afterwards.
#pragma once

#include <xmmintrin.h>

class FlushDenormals {
public:
    static constexpr unsigned int kFlushBits = 0x8040;  // FTZ | DAZ

    FlushDenormals() : saved(_mm_getcsr()) { _mm_setcsr(saved | kFlushBits); }
    ~FlushDenormals() { _mm_setcsr(saved); }
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
    unsigned int saved;
};
