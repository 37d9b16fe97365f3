/*
 * Measures text without a drawing target: each call makes a throwaway 1 by 1 cairo surface and
 * context, measures on it, and frees both when Scratch goes out of scope.
 */
#include "vstgui/FontMeasure.h"

#include "vstgui/CDrawContext.h"

namespace VSTGUI {

namespace {
// A one-pixel surface whose context measures text.
struct Scratch {
    Scratch() {
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
        cr = cairo_create(surface);
    }
    ~Scratch() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    cairo_surface_t* surface;
    cairo_t* cr;
};
}  // namespace

CCoord measureStringWidth(CFontDesc* font, const std::string& text) {
    // Returns before any surface is made.
    if (!font || text.empty())
        return 0.;
    Scratch scratch;
    CDrawContext context(scratch.cr, CRect(0., 0., 1., 1.), 1.);
    context.setFont(font);
    return context.getStringWidth(text.c_str());
}

CCoord measureLineHeight(CFontDesc* font) {
    if (!font)
        return 0.;
    Scratch scratch;
    const auto& platformFont = font->getPlatformFont();
    // Without a platform font, or when cairo reports no positive height, the line is 1.2 times the
    // font size, for example 14.4 for a 12-point font.
    if (!platformFont)
        return font->getSize() * 1.2;
    platformFont->select(scratch.cr, font->getSize());
    cairo_font_extents_t extents;
    cairo_font_extents(scratch.cr, &extents);
    return extents.height > 0. ? extents.height : font->getSize() * 1.2;
}

}  // namespace VSTGUI
