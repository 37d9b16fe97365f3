// Editor: the one clamp every zoom factor entering the GUI goes through, and the one rule that
// turns a factor into the editor's size in pixels.
#pragma once

#include <cmath>
#include <cstdint>

namespace ZYQsonics {

constexpr double kMinZoom = 0.7;
constexpr double kMaxZoom = 4.0;

// Factors summed from 5 % steps fall a rounding error short of the value they stand for
// (0.9999999999999998 for 100 %), which must not cost a pixel.
constexpr double kZoomRoundingSlack = 1e-9;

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

// The factor the editor draws at for a requested one: the editor's normal height (normalHeight
// points, the preset browser closed) zoomed is a whole number of pixels. It depends on the
// request alone, so that a factor gives the same sizes whatever is open when it is chosen.
inline double effectiveZoomFor(double requested, int32_t normalHeight)
{
    const double factor = clampZoom(requested);
    if (normalHeight <= 0)
        return factor;
    return clampZoom(std::trunc(factor * normalHeight + kZoomRoundingSlack) / normalHeight);
}

// The pixels a length of points takes at an effective factor, rounded to the nearest: the one
// rounding every size of the editor goes through.
inline int32_t zoomedPixels(double points, double effective)
{
    return static_cast<int32_t>(std::floor(points * effective + 0.5 + kZoomRoundingSlack));
}

}  // namespace ZYQsonics
