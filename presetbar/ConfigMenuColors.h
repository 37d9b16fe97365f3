// Preset bar: the palette of the configuration overlay's rows and tabs and of the news panel's
// link buttons and texts (red, green, blue, alpha).
#pragma once

#include "presetbar/PresetBarColors.h"

inline constexpr ZYQColor kConfigRowColor = makeZYQColor(44, 44, 47, 100);
// The underline of the selected tab and the outline of the accented link button.
inline constexpr ZYQColor kConfigAccentColor = makeZYQColor(50, 88, 141, 255);
inline constexpr ZYQColor kConfigWhite = makeZYQColor(255, 255, 255, 255);

// The news panel's texts.
inline constexpr ZYQColor kNewsEmphasisColor = makeZYQColor(235, 200, 90, 255);
inline constexpr ZYQColor kNewsSecondaryColor = makeZYQColor(219, 219, 219, 255);
inline constexpr ZYQColor kNewsBodyColor = makeZYQColor(184, 184, 184, 255);
inline constexpr ZYQColor kNewsHeadlineColor = makeZYQColor(219, 219, 219, 255);
inline constexpr ZYQColor kNewsNewVersionColor = makeZYQColor(110, 165, 225, 255);
inline constexpr ZYQColor kNewsFooterColor = makeZYQColor(140, 140, 140, 255);
// The news panel's container.
inline constexpr ZYQColor kNewsPanelColor = makeZYQColor(25, 25, 25, 230);

// Corner radius of the rows, buttons and tabs; of the link buttons.
constexpr double kConfigCornerRadius = 4.;
constexpr double kLinkCornerRadius = 3.;
