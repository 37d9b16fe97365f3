// Editor: the one clamp every zoom factor entering the GUI goes through.
#pragma once

#include <cmath>

namespace ZYQsonics {

constexpr double kMinZoom = 0.7;
constexpr double kMaxZoom = 4.0;

// 0.01 or less, and anything not a finite number, means unset and gives 1.0.
inline double clampZoom(double zoom)
{
    if (!std::isfinite(zoom) || zoom <= 0.01)
        return 1.0;
    if (zoom < kMinZoom)
        return kMinZoom;
    if (zoom > kMaxZoom)
        return kMaxZoom;
    return zoom;
}

}  // namespace ZYQsonics
