// GUI engine: process-wide fonts and user settings. They start empty here and are filled when
// the bundle is loaded, before any instance exists (gui/product/GuiStatics.cpp).
#pragma once

#include "gui/engine/ZYQFont.h"

#include <cstdint>

// Each handle holds one reference to its font.
extern ZYQFont* gFontArial14;
extern ZYQFont* gFontArial12;
extern ZYQFont* gFontArial10;
extern ZYQFont* gFontArial9;
extern ZYQFont* gFontArial8;
extern ZYQFont* gFontArial6;
extern ZYQFont* gFontComicSans32;

// The preset bar's own handles on the same font objects (each holds one more reference).
extern ZYQFont* gBarFontArial14;
extern ZYQFont* gBarFontArial12;
extern ZYQFont* gBarFontArial10;
extern ZYQFont* gBarFontArial8;
extern ZYQFont* gBarFontArial6;
extern ZYQFont* gBrowserFontArial14;

// Defined with the preset manager, which writes them back to the user defaults.
// 1 when hints are shown, 0 when hidden.
extern int32_t gHintsShown;
// The GUI scale in percent (70 to 400).
extern int32_t gGuiScalePercent;
