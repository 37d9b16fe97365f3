// GUI engine: the colour constants shared by the controls, the modal menus, the preset bar and
// the product panel (red, green, blue / alpha).
#pragma once

#include "gui/engine/ZYQColor.h"

// The menu palette (gMenuPalette).
inline constexpr ZYQColor kMenuHeadingTextColor = makeZYQColor(210, 210, 210, 255);
inline constexpr ZYQColor kMenuItemTextColor = makeZYQColor(184, 184, 184, 255);
inline constexpr ZYQColor kMenuBackgroundColor = makeZYQColor(22, 23, 26, 200);
inline constexpr ZYQColor kMenuSelectedFillColor = makeZYQColor(50, 88, 141, 255);
inline constexpr ZYQColor kMenuSelectedTextColor = makeZYQColor(245, 246, 249, 255);
inline constexpr ZYQColor kMenuFrameColor = makeZYQColor(208, 224, 238, 200);
inline constexpr ZYQColor kMenuButtonTextColor = makeZYQColor(210, 210, 210, 255);
inline constexpr ZYQColor kMenuButtonHoverTextColor = makeZYQColor(240, 240, 240, 255);
inline constexpr ZYQColor kMenuButtonBackgroundColor = makeZYQColor(94, 96, 97, 255);

// The GUI palette (gGuiPalette).
inline constexpr ZYQColor kGuiRoseColor = makeZYQColor(205, 138, 138, 255);
inline constexpr ZYQColor kGuiBlackColor = makeZYQColor(0, 0, 0, 255);
inline constexpr ZYQColor kGuiGreyTranslucentColor = makeZYQColor(127, 127, 124, 200);
inline constexpr ZYQColor kGuiDarkRedColor = makeZYQColor(100, 60, 60, 255);
inline constexpr ZYQColor kGuiLightGreyColor = makeZYQColor(187, 187, 184, 255);
inline constexpr ZYQColor kGuiYellowColor = makeZYQColor(235, 200, 90, 255);
inline constexpr ZYQColor kGuiSilverTranslucentColor = makeZYQColor(200, 200, 200, 200);
inline constexpr ZYQColor kGuiMidGreyColor = makeZYQColor(140, 140, 140, 255);
inline constexpr ZYQColor kGuiTextColor = makeZYQColor(184, 184, 184, 255);
inline constexpr ZYQColor kGuiLightBlueColor = makeZYQColor(110, 165, 225, 255);
inline constexpr ZYQColor kGuiTextBrightColor = makeZYQColor(219, 219, 219, 255);
inline constexpr ZYQColor kGuiPanelBackgroundColor = makeZYQColor(22, 23, 26, 150);
inline constexpr ZYQColor kGuiTextWhiteColor = makeZYQColor(250, 250, 250, 255);
inline constexpr ZYQColor kGuiSelectionColor = makeZYQColor(50, 88, 141, 255);
inline constexpr ZYQColor kGuiHighlightFaintColor = makeZYQColor(208, 224, 238, 30);
inline constexpr ZYQColor kGuiAccentGreenColor = makeZYQColor(49, 139, 119, 255);
inline constexpr ZYQColor kGuiDarkColor = makeZYQColor(30, 30, 30, 255);
inline constexpr ZYQColor kGuiSelectedTextColor = makeZYQColor(245, 246, 249, 255);
inline constexpr ZYQColor kGuiFrameColor = makeZYQColor(208, 224, 238, 200);

// The initial back colour of every text edit: fully transparent.
inline constexpr ZYQColor kTextEditBackColor = makeZYQColor(171, 190, 205, 0);
// The text colour of the product panel's rear-panel labels.
inline constexpr ZYQColor kPanelTextColor = makeZYQColor(208, 196, 182, 255);
