/*
 * Resolves a family name and bold and italic bits to a cairo font face through fontconfig, falling
 * back to a cairo toy face when no match comes back, and sets that face up on a cairo context for
 * drawing text.
 */
#include "vstgui/CairoFont.h"

#include "vstgui/CDrawDefs.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>

namespace VSTGUI {

CairoFont::CairoFont(const std::string& family, int32_t style) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, (style & kBoldFace) ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, (style & kItalicFace) ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Configuration substitution and defaults must be applied to the pattern before FcFontMatch.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (match) {
        FcChar8* name = nullptr;
        // resolvedFamily stays empty when the match has no family string or the fallback is used.
        if (FcPatternGetString(match, FC_FAMILY, 0, &name) == FcResultMatch && name)
            resolvedFamily = reinterpret_cast<const char*>(name);
        face = cairo_ft_font_face_create_for_pattern(match);
        FcPatternDestroy(match);
    } else {
        // The fallback ignores the style bits and asks for normal weight and slant.
        face = cairo_toy_font_face_create(family.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    }
}

CairoFont::~CairoFont() {
    if (face)
        cairo_font_face_destroy(face);
}

void CairoFont::select(cairo_t* cr, double size) const {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    // cairo_set_font_options copies the options, so they are destroyed right after.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
}

}  // namespace VSTGUI
