// GUI adapters: the text operations that the text label peer and the edit box peer share.
#pragma once

#include "gui/engine/ZYQColor.h"
#include "gui/engine/ZYQFont.h"
#include "vstgui/CParamDisplay.h"

namespace ZYQsonics {

// The font's VSTGUI description becomes the display's font; null or a font without
// description is ignored.
void applyFont(VSTGUI::CParamDisplay* display, ZYQFont* font);
// True when the first four bytes differed from the display's colour and were applied.
bool applyFontColor(VSTGUI::CParamDisplay* display, const ZYQColor& color);
bool applyBackColor(VSTGUI::CParamDisplay* display, const ZYQColor& color);
// The given style bits with the display's anti-alias bit (0x80) kept; true when it changed.
bool applyStyle(VSTGUI::CParamDisplay* display, int32_t style);
// 0 left, 1 centre, 2 right; other values are ignored.
void applyAlignment(VSTGUI::CParamDisplay* display, int32_t alignment);

}  // namespace ZYQsonics
