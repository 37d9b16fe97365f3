// Preset bar: the colours of the strip, its overlays and its label buttons (red, green, blue,
// alpha).
#pragma once

#include "gui/engine/ZYQColor.h"

// The strip, the favourites group and the back colour of every bar button.
inline constexpr ZYQColor kBarBackgroundColor = makeZYQColor(30, 30, 30, 255);
inline constexpr ZYQColor kBrowserOverlayColor = makeZYQColor(30, 30, 30, 200);
inline constexpr ZYQColor kConfigOverlayColor = makeZYQColor(25, 25, 25, 230);
// Almost transparent: the overlay must take the mouse over the product panel.
inline constexpr ZYQColor kCornerOverlayColor = makeZYQColor(25, 25, 25, 1);

inline constexpr ZYQColor kLabelTextColor = makeZYQColor(184, 184, 184, 255);
inline constexpr ZYQColor kLabelHoverTextColor = makeZYQColor(219, 219, 219, 255);
inline constexpr ZYQColor kLabelPressedTextColor = makeZYQColor(250, 250, 250, 255);
// The shape under the mouse, and the "on" background of the slot buttons.
inline constexpr ZYQColor kHoverShapeColor = makeZYQColor(101, 101, 107, 100);
inline constexpr ZYQColor kAssignOnColor = makeZYQColor(205, 138, 138, 255);

// The overlays' panels, tabs, rows and buttons, with their chosen and brightened states.
inline constexpr ZYQColor kOverlayPanelColor = makeZYQColor(44, 44, 47, 255);
inline constexpr ZYQColor kOverlayOutlineColor = makeZYQColor(33, 32, 31, 255);
inline constexpr ZYQColor kOverlaySelectedColor = makeZYQColor(101, 101, 107, 255);
inline constexpr ZYQColor kOverlayBrightTextColor = makeZYQColor(245, 246, 249, 255);

// The arrows of the nudge and A/B copy controls.
inline constexpr ZYQColor kArrowIdleColor = makeZYQColor(127, 127, 124, 200);
inline constexpr ZYQColor kArrowPressedFrameColor = makeZYQColor(200, 200, 200, 200);
inline constexpr ZYQColor kArrowHoverFillColor = makeZYQColor(187, 187, 184, 255);

// The preset name field.
inline constexpr ZYQColor kNameFieldColor = makeZYQColor(223, 223, 223, 255);
inline constexpr ZYQColor kNameTextColor = makeZYQColor(0, 0, 0, 255);
inline constexpr ZYQColor kNameModifiedTextColor = makeZYQColor(100, 60, 60, 255);
