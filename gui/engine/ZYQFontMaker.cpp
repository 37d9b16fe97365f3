/*
 * Keeps one process-wide font maker; makeFont forwards to it, or returns null while none is
 * installed.
 */
#include "gui/engine/ZYQFontMaker.h"

#include <utility>

namespace {
ZYQFontMaker gFontMaker = nullptr;
}

ZYQFontMaker setFontMaker(ZYQFontMaker maker) { return std::exchange(gFontMaker, maker); }

ZYQFontMaker currentFontMaker() { return gFontMaker; }

ZYQFont* makeFont(const char* name, int32_t style, double size) {
    return gFontMaker ? gFontMaker(name, style, size) : nullptr;
}
