// Artwork: the maker's mark (ZYQsonics) and the 120 x 120 point logo built from it.
#pragma once

#include "tools/artwork/Canvas.h"

namespace artwork {

// The round mark, radius in points, centred on (cx, cy).
void drawMakerMark(cairo_t* cr, double cx, double cy, double radius);

bool writeLogo(const std::string& path);

}  // namespace artwork
