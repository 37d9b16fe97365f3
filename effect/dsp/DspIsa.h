// Effect DSP: which vector unit the DSP's kernels use. Every kernel gives the same numbers, bit
// for bit, on every level; only the speed differs. The environment variable ZYQ_DSP_ISA
// ("sse2", "avx2" or "avx512") caps the level, so that each one can be tested and measured on a
// machine that offers more.
#pragma once

#include <cstdint>

enum class ZYQDspIsa : int32_t {
    kSse2,
    kAvx2,
    kAvx512,
};

// The widest level the processor offers, capped by ZYQ_DSP_ISA; both are read once, at load.
ZYQDspIsa dspIsa();
// The widest level the processor offers.
ZYQDspIsa supportedDspIsa();
// "sse2", "avx2" or "avx512".
const char* dspIsaName(ZYQDspIsa isa);
// The level a ZYQ_DSP_ISA value names; anything else (null included) caps nothing.
ZYQDspIsa dspIsaCap(const char* name);
