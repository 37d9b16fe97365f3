/*
 * Keeps a control's current font and, after the first scale, a retained base font that every later
 * scale starts from; each pointer holds one reference, released in the destructor.
 */
#include "gui/engine/ZYQScaledFont.h"

#include "gui/engine/ZYQFontMaker.h"

ZYQScaledFont::ZYQScaledFont(ZYQFont* initial) : font(initial) {
    if (font)
        font->retain();
}

ZYQScaledFont::~ZYQScaledFont() {
    if (font)
        font->release();
    if (baseFont)
        baseFont->release();
}

void ZYQScaledFont::set(ZYQFont* newFont) {
    if (!newFont)
        return;
    // Retained before the old one is released, so setting the same font again keeps it alive.
    newFont->retain();
    if (font)
        font->release();
    font = newFont;
}

bool ZYQScaledFont::scale(double factor) {
    if (!baseFont && font) {
        baseFont = font;
        baseFont->retain();
    }
    if (!baseFont || !baseFont->getName())
        return false;
    // A 12-point base scaled by 1.5 gives 18 points.
    ZYQFont* scaled = makeFont(baseFont->getName(), 0, baseFont->getSize() * factor);
    if (!scaled)
        return false;
    if (font)
        font->release();
    font = scaled;
    return true;
}
