// Preset bar: what the configuration overlay's rows share: the split of a row into its caption
// and its button or choices, and the drawing of shapes and texts in the overlay's palette.
#pragma once

#include "gui/engine/ZYQDrawContext.h"

// The caption from 20 points in to the middle, the button or choices from the middle to the
// right end, one point apart on either side of the centre.
void splitCaptionRow(const ZYQRect& row, ZYQRect* caption, ZYQRect* part);

// A shape with the overlay's round corners filled in the colour.
void fillConfigShape(ZYQDrawContext* context, const ZYQRect& rect, const ZYQColor& color);

// The row's translucent background, the button background over `part` unless it is null, then
// the caption, left-aligned in the bar font. Leaves the frame colour white, the bar font set and
// the font colour the text colour.
void drawCaptionRow(ZYQDrawContext* context, const ZYQRect& row, const ZYQRect* part, const ZYQRect& captionRect,
                    const char* caption);

// The text in the colour, aligned in the rect; the font stays as it is.
void drawConfigText(ZYQDrawContext* context, const char* text, const ZYQRect& rect, const ZYQColor& color,
                    ZYQTextAlign align);
