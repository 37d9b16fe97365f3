/*
 * Defines the shared font handles. Each starts null until the bundle load fills it, so any read
 * before then gets null.
 */
#include "gui/engine/ZYQGuiGlobals.h"

ZYQFont* gFontArial14 = nullptr;
ZYQFont* gFontArial12 = nullptr;
ZYQFont* gFontArial10 = nullptr;
ZYQFont* gFontArial9 = nullptr;
ZYQFont* gFontArial8 = nullptr;
ZYQFont* gFontArial6 = nullptr;
ZYQFont* gFontComicSans32 = nullptr;

ZYQFont* gBarFontArial14 = nullptr;
ZYQFont* gBarFontArial12 = nullptr;
ZYQFont* gBarFontArial10 = nullptr;
ZYQFont* gBarFontArial8 = nullptr;
ZYQFont* gBarFontArial6 = nullptr;
ZYQFont* gBrowserFontArial14 = nullptr;

