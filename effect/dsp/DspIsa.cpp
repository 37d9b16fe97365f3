/*
 * Settles once which vector level the DSP kernels use. The processor's support is probed, then
 * capped by the level ZYQ_DSP_ISA names, and both results are cached in function-local statics.
 */
#include "effect/dsp/DspIsa.h"

#include <strings.h>

#include <cstdlib>
#include <initializer_list>

namespace {

ZYQDspIsa detect() {
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512vl")) {
        return ZYQDspIsa::kAvx512;
    }
    if (__builtin_cpu_supports("avx2")) {
        return ZYQDspIsa::kAvx2;
    }
    return ZYQDspIsa::kSse2;
}

ZYQDspIsa choose() {
    const ZYQDspIsa supported = supportedDspIsa();
    const ZYQDspIsa cap = dspIsaCap(std::getenv("ZYQ_DSP_ISA"));
    // The lower level wins by enum order: a kAvx2 cap on an AVX-512 machine gives kAvx2.
    return cap < supported ? cap : supported;
}

// Decided while the library loads, never later on an audio thread.
[[maybe_unused]] const ZYQDspIsa gLoaded = dspIsa();

}  // namespace

ZYQDspIsa supportedDspIsa() {
    static const ZYQDspIsa supported = detect();
    return supported;
}

ZYQDspIsa dspIsa() {
    static const ZYQDspIsa chosen = choose();
    return chosen;
}

const char* dspIsaName(ZYQDspIsa isa) {
    switch (isa) {
    case ZYQDspIsa::kSse2: return "sse2";
    case ZYQDspIsa::kAvx2: return "avx2";
    case ZYQDspIsa::kAvx512: return "avx512";
    }
    return "sse2";
}

ZYQDspIsa dspIsaCap(const char* name) {
    if (name) {
        // Case is ignored; "avx512" and unknown names fall through to kAvx512, which caps nothing.
        for (ZYQDspIsa isa : {ZYQDspIsa::kSse2, ZYQDspIsa::kAvx2}) {
            if (strcasecmp(name, dspIsaName(isa)) == 0) {
                return isa;
            }
        }
    }
    return ZYQDspIsa::kAvx512;
}
