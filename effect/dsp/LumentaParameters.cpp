// The product's parameters as the equaliser sees them: normalised values in, section designs
// out, band by band.
#include "effect/dsp/LumentaEffect.h"

#include "effect/tables/ParameterIds.h"
#include "effect/tables/ProductTables.h"
#include "effect/tables/TextFormat.h"

#include <cmath>

namespace {

constexpr double kLowCutQ = 0.728313;
constexpr double kMidAutoQDivisor = 4.489848193237492;    // 2^(13/6)
constexpr double kHighShelfQDivisor = 2.244924096618746;  // 2^(7/6)

// One section's design within a low-band row. Its gain is gainShare times the band gain in
// decibels, so a negative share cuts where the band boosts.
struct PeakSetting {
    double frequency;
    double q;
    double gainShare;  // of the band gain
};

struct LowBandRow {
    PeakSetting shelf, hiQ, sub;
};

// updateLowBand picks the first row below 40 Hz and the second below 80 Hz. It uses the third from
// 80 Hz up to 150 Hz and no row at 150 Hz and above.
constexpr LowBandRow kLowBand35{{30, 0.27, 1.0}, {234, 0.4, -0.1689}, {4, 0.38, 0.45}};
constexpr LowBandRow kLowBand60{{54, 0.26, 1.0}, {363, 0.4, -0.251}, {5.5, 0.38, 0.68}};
constexpr LowBandRow kLowBand110{{84, 0.2, 1.0}, {548, 0.42, -0.35}, {6.4, 0.4, 0.68}};

struct HighBandRow {
    double shelfFrequency;
    double shelfQ;
    double hiQFrequency;
    double hiQQ;
    double hiQShare;
};

// updateHighBand picks row 0 above 13000 Hz, row 1 above 9500 Hz, row 2 above 6500 Hz and row 3
// otherwise. Each row's frequencies are fixed whatever the exact setting within its range.
constexpr HighBandRow kHighBandRows[4] = {
    {20600, 0.396, 2570, 0.73, 0.355},
    {20500, 0.33, 1928, 0.65, 0.31},
    {20400, 0.2376, 1710, 0.68, 0.33},
    {14800, 0.1926, 824, 0.5, 0.17},
};

// Switches other than "EQ all" and "SAT" round to the nearest whole number.
int32_t roundedSwitch(double value) {
    // Adding 0.5 and truncating rounds to nearest for non-negative values: 0.49 gives 0 and 0.5
    // gives 1.
    return static_cast<int32_t>(value + 0.5);
}

// Growth of a band's Q with the size of its gain, for the automatic Q compensation.
double gainQFactor(double decibels) {
    // Computes (10^(|dB|/20))^0.35, which is the same for a cut as for a boost. 0 dB gives 1, and
    // ±6 dB gives about 1.273.
    return std::pow(std::pow(10.0, std::fabs(decibels) * 0.05), 0.35);
}

// Zero for a zero gain, so a flat high band gives its hiQ section no gain.
double signOf(double value) {
    return value > 0.0 ? 1.0 : (value < 0.0 ? -1.0 : 0.0);
}

}  // namespace

// ---- Parameter intake ----------------------------------------------------------------------

void ZYQLumentaEffect::setParameter(int32_t id, double value) {
    // An out-of-range id or a NaN or infinite value is dropped before anything changes, and the
    // previous setting stays.
    if (id < 0 || id >= kParamCount || !std::isfinite(value)) {
        return;
    }
    // Each case stores the decoded setting and then redesigns only the band that reads it. EQ all
    // redesigns the low cut, which is the only stage it gates.
    switch (id) {
    case kEqAll: mEqAll = value >= 0.5 ? 1 : 0; updateHighPass(); break;
    case kOutput:
        // The level is 2^(dB/6): 6 dB gives 2.0 and -12 dB gives 0.25. Only the target changes
        // here; mOutputGain is left as it is.
        mOutputGainTarget = std::pow(2.0, quantisedGainDecibels(value) * 0.16666666666666666);
        break;
    case kSat: mSat = value >= 0.5 ? 1 : 0; break;
    case kHpf: mLowCutSwitch = roundedSwitch(value); updateHighPass(); break;
    case kHpfFreq: mLowCutFrequency = interpolateTable(kLowCutFrequencyTable, value); updateHighPass(); break;
    case kLf: mLowSwitch = roundedSwitch(value); updateLowBand(); break;
    case kLfFreq: mLowFrequency = kLowShelfFrequencyTable[steppedIndex(value, 4)]; updateLowBand(); break;
    case kLfHiQ: mLowHiQ = roundedSwitch(value); updateLowBand(); break;
    case kLfGain: mLowGain = quantisedGainDecibels(value); updateLowBand(); break;
    case kMf: mMidSwitch = roundedSwitch(value); updateMidBand(); break;
    case kMfFreq: mMidFrequency = interpolateTable(kMidFrequencyTable, value); updateMidBand(); break;
    case kMfTimes10: mMidTimes10 = roundedSwitch(value); updateMidBand(); break;
    case kMfQ: mMidQ = kMidQTable[steppedIndex(value, 5)]; updateMidBand(); break;
    case kMfAutoQ: mMidAutoQ = roundedSwitch(value); updateMidBand(); break;
    case kMfGain: mMidGain = quantisedGainDecibels(value); updateMidBand(); break;
    case kHf: mHighSwitch = roundedSwitch(value); updateHighBand(); break;
    case kHfFreq: mHighFrequency = kHighShelfFrequencyTable[steppedIndex(value, 4)]; updateHighBand(); break;
    case kHfHiQ: mHighHiQ = roundedSwitch(value); updateHighBand(); break;
    case kHfGain: mHighGain = quantisedGainDecibels(value); updateHighBand(); break;
    default: break;  // spare ids carry no sound
    }
}

// ---- Band updates: settings to section designs -----------------------------------------------

void ZYQLumentaEffect::prepareStage(Stage stage) {
    // Runs before each band update so that the designs that follow use mProcessingRate, not the
    // host rate. setSampleRate is skipped when a section already has that rate.
    for (ZYQFilterSection& section : mSections[stage]) {
        if (section.sampleRate() != mProcessingRate) {
            section.setSampleRate(mProcessingRate);
        }
    }
}

void ZYQLumentaEffect::updateHighPass() {
    prepareStage(kLowCutStage);
    for (ZYQFilterSection& section : mSections[kLowCutStage]) {
        section.setQ(kLowCutQ);
        // The factors multiply to 1.08, so a 20 Hz setting places the sections at 21.6 Hz.
        section.setFrequency(mLowCutFrequency * 0.6 * 1.8);
        // Both switches multiply, so the low cut is disabled when either EQ all or the low-cut
        // switch is 0.
        section.setEnabled(mEqAll * mLowCutSwitch);
    }
}

void ZYQLumentaEffect::updateLowBand() {
    prepareStage(kLowShelfStage);
    prepareStage(kLowHiQStage);
    prepareStage(kLowSubStage);
    const double g = mLowGain;
    // From 150 Hz up, no row is used. The shelf becomes a true low shelf, the sub section becomes
    // a fixed 2.3 Hz high-pass, and the hiQ section is disabled below.
    const bool topRow = mLowFrequency >= 150.0;
    const LowBandRow* row = &kLowBand110;
    if (mLowFrequency < 40.0) {
        row = &kLowBand35;
    } else if (mLowFrequency < 80.0) {
        row = &kLowBand60;
    }
    for (int32_t channel = 0; channel < 2; ++channel) {
        ZYQFilterSection& shelf = mSections[kLowShelfStage][channel];
        ZYQFilterSection& hiQ = mSections[kLowHiQStage][channel];
        ZYQFilterSection& sub = mSections[kLowSubStage][channel];
        // The types are reset to peak on every update, so leaving the top setting turns the shelf
        // and sub sections back into peaks.
        shelf.setType(kFilterPeak);
        hiQ.setType(kFilterPeak);
        sub.setType(kFilterPeak);
        if (topRow) {
            shelf.setType(kFilterLowShelf);
            // In the top setting, the hiQ switch selects the shelf's corner and Q rather than
            // enabling the hiQ section.
            shelf.setFrequency(mLowHiQ != 0 ? 454.0 : 544.8);
            shelf.setQ(mLowHiQ != 0 ? 0.57 : 0.42);
            shelf.setGain(g);
            sub.setType(kFilterHighPass);
            sub.setFrequency(2.3);
            sub.setQ(0.45);
        } else {
            const PeakSetting* settings[3] = {&row->shelf, &row->hiQ, &row->sub};
            ZYQFilterSection* sections[3] = {&shelf, &hiQ, &sub};
            for (int32_t i = 0; i < 3; ++i) {
                sections[i]->setFrequency(settings[i]->frequency);
                sections[i]->setQ(settings[i]->q);
                // Example at 35 Hz with g = +4 dB: the hiQ peak at 234 Hz gets 4 × -0.1689 ≈ -0.68
                // dB, and the sub peak at 4 Hz gets +1.8 dB.
                sections[i]->setGain(settings[i]->gainShare * g);
            }
        }
        shelf.setEnabled(mLowSwitch);
        sub.setEnabled(mLowSwitch);
        // The hiQ section follows the band switch only when its own switch is on and the frequency
        // is below 150 Hz; otherwise it is off.
        hiQ.setEnabled(mLowHiQ != 0 && !topRow ? mLowSwitch : 0);
    }
}

void ZYQLumentaEffect::updateMidBand() {
    prepareStage(kMidStage);
    const double g = mMidGain;
    // With auto Q at Q 1.4 and 6 dB, the result is 1.4 × 1.273 / 4.49 ≈ 0.397. Without auto Q the
    // setting is halved, giving 0.7.
    const double q = mMidAutoQ != 0 ? mMidQ * gainQFactor(g) / kMidAutoQDivisor : 0.5 * mMidQ;
    for (ZYQFilterSection& section : mSections[kMidStage]) {
        // The rounded switch is used as a power of ten: 1 moves 260 Hz to 2600 Hz, and 0 leaves it
        // unchanged.
        section.setFrequency(std::pow(10.0, mMidTimes10) * mMidFrequency);
        section.setQ(q);
        section.setGain(g);
        section.setEnabled(mMidSwitch);
    }
}

void ZYQLumentaEffect::updateHighBand() {
    prepareStage(kHighShelfStage);
    prepareStage(kHighHiQStage);
    int32_t rowIndex = 3;
    // The thresholds are exclusive, so exactly 13000 Hz falls to row 1.
    if (mHighFrequency > 13000.0) {
        rowIndex = 0;
    } else if (mHighFrequency > 9500.0) {
        rowIndex = 1;
    } else if (mHighFrequency > 6500.0) {
        rowIndex = 2;
    }
    const HighBandRow& row = kHighBandRows[rowIndex];
    const double g = mHighGain;
    const double h = mHighSwitch;
    // This gain has the opposite sign to the shelf and grows as |g|^0.7. Row 0 at g = +6 dB gives
    // -2.18 × 0.355 × 6^0.7 ≈ -2.71 dB.
    const double hiQGain = -signOf(g) * 2.18 * row.hiQShare * std::pow(std::fabs(g), 0.7) * h;
    for (int32_t channel = 0; channel < 2; ++channel) {
        ZYQFilterSection& shelf = mSections[kHighShelfStage][channel];
        ZYQFilterSection& hiQ = mSections[kHighHiQStage][channel];
        shelf.setType(kFilterPeak);
        hiQ.setType(kFilterPeak);
        shelf.setFrequency(row.shelfFrequency);
        // Row 0 at 0 dB gives 0.396 / 2.2449 ≈ 0.176, and the Q rises with |g| through
        // gainQFactor.
        shelf.setQ(row.shelfQ * gainQFactor(g) / kHighShelfQDivisor);
        shelf.setGain(h * g);
        hiQ.setFrequency(row.hiQFrequency);
        hiQ.setQ(row.hiQQ);
        hiQ.setGain(hiQGain);
        // Both sections stay enabled even with the band off. The switch acts through h, which
        // zeroes both gains above.
        shelf.setEnabled(1);
        hiQ.setEnabled(1);
    }
}
