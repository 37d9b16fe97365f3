// Preset bar: the vector icons an on/off button can draw instead of its label.
#pragma once

#include <cstdint>

using ZYQPresetBarIconKind = uint8_t;
enum : ZYQPresetBarIconKind {
    kIconLabel = 0,
    kIconGear = 1,
    kIconWave = 2,
    kIconWavyEllipse = 3,
    kIconCornerArrowUp = 4,
    kIconBracketsCross = 5,
    kIconCurveAxes = 6,
    kIconLoudnessBars = 7,
    kIconLoudnessReading = 8,
    kIconMeterDial = 9,
    kIconCornerArrowDown = 10,
    kIconSquareArrowIn = 11,
    kIconSquareArrowOut = 12,
    kIconBracketsSquare = 13,
    kIconTarget = 14,
    kIconAssign = 15,
    kIconStarRing = 16,
    kIconStarLabel = 17,
    kIconUserDefault = 18,
    kIconFavorite = 19,
    kIconRmsReading = 20,
};

constexpr ZYQPresetBarIconKind kIconKindCount = 21;
