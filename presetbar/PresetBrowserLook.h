// Preset browser: the colours its controls share and the three-part split of the group switch,
// which the footer of "My presets" reuses for its button.
#pragma once

#include "gui/engine/ZYQGeometry.h"
#include "presetbar/PresetBarColors.h"

#include <cstdint>

// The lists and the designer area.
inline constexpr ZYQColor kBrowserListFillColor = makeZYQColor(22, 23, 26, 150);
inline constexpr ZYQColor kBrowserLineColor = makeZYQColor(208, 224, 238, 200);
// The separators between the group switch's segments.
inline constexpr ZYQColor kBrowserSeparatorColor = makeZYQColor(101, 101, 107, 255);
// The accent of a group: factory and designer presets blue, the user's own green.
inline constexpr ZYQColor kProductGroupAccent = makeZYQColor(50, 88, 141, 255);
inline constexpr ZYQColor kUserGroupAccent = makeZYQColor(49, 139, 119, 255);

constexpr double kBrowserCornerRadius = 4.;
constexpr int32_t kBrowserSegments = 3;

const ZYQColor& groupAccentColor(int32_t group);

// Three segments side by side, 4 points in from the rect's edges and one point apart, each a
// third of the width less the margins (never negative).
void splitIntoThirds(const ZYQRect& rect, ZYQRect (&segments)[kBrowserSegments]);

// True when the point lies in the rect: left and top edges included, right and bottom not.
bool containsHalfOpen(const ZYQRect& rect, const ZYQPoint& point);
