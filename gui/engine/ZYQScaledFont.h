// GUI engine: a control's font with the base font that scaled copies are made from, so that
// scaling twice by 2 gives twice the base size, not four times. Holds one reference to each.
#pragma once

#include "gui/engine/ZYQFont.h"

class ZYQScaledFont {
public:
    // Retains the font (which may be null).
    explicit ZYQScaledFont(ZYQFont* font);
    ZYQScaledFont(const ZYQScaledFont&) = delete;
    ZYQScaledFont& operator=(const ZYQScaledFont&) = delete;
    ~ZYQScaledFont();

    ZYQFont* get() const { return font; }
    // Retains the new font and releases the old one; null is ignored.
    void set(ZYQFont* newFont);
    // The first call keeps the current font as the base. A base font with a name gives a new
    // font of the base name, style 0 and base size x factor; true when the font changed.
    bool scale(double factor);

private:
    ZYQFont* font;
    ZYQFont* baseFont = nullptr;
};
