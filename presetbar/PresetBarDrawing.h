// Preset bar: the shape behind buttons and highlights (a rectangle with quarter-circle corners,
// drawn as one 41-point polygon) and the small colour helpers the bar's controls share.
#pragma once

#include "gui/engine/ZYQDrawContext.h"

#include <cstdint>

constexpr int32_t kRoundedRectPoints = 41;

// The rounded rectangle's polygon: ten points per corner, counter-clockwise on screen from the
// top edge, the 41st point closing on the first.
void roundedRectPoints(const ZYQRect& rect, double radius, ZYQPoint (&points)[kRoundedRectPoints]);

// Draws the rounded rectangle with the context's current colours; nothing without a context.
void makeRoundedRectPolygon(const ZYQRect& rect, int32_t drawStyle, ZYQDrawContext* context, double radius);

// The colour with its alpha multiplied by factor and truncated.
ZYQColor scaledAlpha(ZYQColor color, double factor);

// The integer point (floor) at the centre of a rectangle, where the bar's vector shapes sit.
ZYQPoint flooredCentre(const ZYQRect& rect);

// True when the point lies in the rectangle, edges included.
bool containsClosed(const ZYQRect& rect, const ZYQPoint& point);

// The part two rectangles share (a clip narrowed to a piece of a control).
ZYQRect intersection(const ZYQRect& a, const ZYQRect& b);
