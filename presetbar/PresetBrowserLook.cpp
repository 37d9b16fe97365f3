/*
 * Shared geometry and colours for the preset browser: the user group gets the green accent and
 * every other group gets the blue one, the group switch is split into three segments, and points
 * are tested against half-open rects.
 */
#include "presetbar/PresetBrowserLook.h"

#include "presets/PresetLibrary.h"

#include <algorithm>
#include <cmath>

const ZYQColor& groupAccentColor(int32_t group) {
    return group == kUserGroup ? kUserGroupAccent : kProductGroupAccent;
}

void splitIntoThirds(const ZYQRect& rect, ZYQRect (&segments)[kBrowserSegments]) {
    // For a width of 100: floor(92 × 0.333) = 30, so the segments start at left + 4, left + 35 and
    // left + 66.
    const double width = std::max(0., std::floor((rect.getWidth() - 8.) * 0.333));
    const double height = std::max(0., std::trunc(rect.getHeight() - 8.));
    for (int32_t i = 0; i < kBrowserSegments; ++i) {
        const double left = rect.left + 4. + i * (width + 1.);
        segments[i] = {left, rect.top + 4., left + width, rect.top + 4. + height};
    }
}

bool containsHalfOpen(const ZYQRect& rect, const ZYQPoint& point) {
    return point.x >= rect.left && point.x < rect.right && point.y >= rect.top && point.y < rect.bottom;
}
