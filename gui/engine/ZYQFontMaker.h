// GUI engine: how controls make a font of their own (a scaled or styled copy of another). The
// adapters install the maker; without one no font is made and controls keep the font they have.
#pragma once

#include "gui/engine/ZYQFont.h"

using ZYQFontMaker = ZYQFont* (*)(const char* name, int32_t style, double size);

// Returns the maker that was installed before.
ZYQFontMaker setFontMaker(ZYQFontMaker maker);
ZYQFontMaker currentFontMaker();
// A new font with one reference, or null without maker.
ZYQFont* makeFont(const char* name, int32_t style, double size);
