// VSTGUI subset: text measurement outside of drawing (layout of labels and text fields).
#pragma once

#include "vstgui/CFontDesc.h"

#include <string>

namespace VSTGUI {

// Width in points of the UTF-8 text in the font; 0 without a font.
CCoord measureStringWidth(CFontDesc* font, const std::string& text);
// Height of one line of text in the font (ascent plus descent plus the gap between lines).
CCoord measureLineHeight(CFontDesc* font);

}  // namespace VSTGUI
