// Presets and state: the one clamp every zoom factor passes: 0.01 or less gives 1.0, below
// 0.7 gives 0.7, above 4.0 gives 4.0.
#pragma once

#include <cstdint>

constexpr int32_t kMinGuiScalePercent = 70;
constexpr int32_t kMaxGuiScalePercent = 400;

inline double clampGuiScaleFactor(double factor) {
    if (!(factor > 0.01)) return 1.0;  // NaN included
    if (factor < 0.7) return 0.7;
    if (factor > 4.0) return 4.0;
    return factor;
}

// Percent as the integer part of factor × 100 + 0.5, after the clamp.
inline int32_t guiScalePercentFromFactor(double factor) {
    return static_cast<int32_t>(clampGuiScaleFactor(factor) * 100.0 + 0.5);
}
