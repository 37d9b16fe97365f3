// Every vector unit the DSP can use gives the same numbers: the cap names a level and never
// raises it, and the whole effect's output for ordinary signals is pinned bit for bit. Each
// ctest entry of this program caps the vector unit differently.
#include "effect/dsp/DspIsa.h"
#include "tests/effect/dsp/EffectHarness.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(DspIsaTest, TheCapNamesALevelAndNeverRaisesIt) {
    EXPECT_EQ(dspIsaCap("sse2"), ZYQDspIsa::kSse2);
    EXPECT_EQ(dspIsaCap("AVX2"), ZYQDspIsa::kAvx2);
    EXPECT_EQ(dspIsaCap("avx512"), ZYQDspIsa::kAvx512);
    EXPECT_EQ(dspIsaCap(nullptr), ZYQDspIsa::kAvx512);
    EXPECT_EQ(dspIsaCap("avx3"), ZYQDspIsa::kAvx512);
    const ZYQDspIsa cap = dspIsaCap(std::getenv("ZYQ_DSP_ISA"));
    EXPECT_EQ(dspIsa(), cap < supportedDspIsa() ? cap : supportedDspIsa());
    RecordProperty("dsp_isa", dspIsaName(dspIsa()));
}

// The output of the whole effect for noise, with a setting gliding halfway, as fingerprints of
// its bits. Every vector unit must give these same numbers.
TEST(LumentaFingerprintTest, OrdinarySignalsGiveTheSameBitsOnEveryPath) {
    const struct {
        const char* name;
        double fs;
        int32_t preset;
        bool sat;
        Layout run;
        uint64_t expected;
    } cases[] = {
        {"Vox 1 44.1 kHz 64-bit", 44100, 1, false, {true, false}, 2237223115516953032ull},
        {"Vox 1 44.1 kHz SAT 32-bit", 44100, 1, true, {false, false}, 16473385780930985167ull},
        {"Vox 1 96 kHz SAT 64-bit", 96000, 1, true, {true, false}, 3004429026526535849ull},
        {"Default 48 kHz mono 64-bit", 48000, 0, false, {true, true}, 14312770744379207433ull},
        {"Default 192 kHz SAT mono 32-bit", 192000, 0, true, {false, true}, 211194019701883825ull},
    };
    const StereoSignal first = noise(5000, 0.7, 31);
    const StereoSignal second = noise(5000, 0.7, 32);
    for (const auto& c : cases) {
        auto effect = makeEffect(c.fs, factoryPreset(c.preset, c.sat));
        StereoSignal out = render(*effect, first, c.run);
        effect->setParameter(kMfGain, 0.9);
        effect->setParameter(kLfGain, 0.2);
        const StereoSignal rest = render(*effect, second, c.run);
        out.left.insert(out.left.end(), rest.left.begin(), rest.left.end());
        out.right.insert(out.right.end(), rest.right.begin(), rest.right.end());
        EXPECT_EQ(fingerprint(out), c.expected) << c.name << " on " << dspIsaName(dspIsa());
    }
}

}  // namespace
