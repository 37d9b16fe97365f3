// VSTGUI subset: a font face found through fontconfig, for drawing text with cairo.
#pragma once

#include "vstgui/CBaseObject.h"

#include <cairo.h>
#include <string>

namespace VSTGUI {

class CairoFont : public CBaseObject {
public:
    // The face fontconfig chooses for the family name and style bits (kBoldFace, kItalicFace);
    // fontconfig always answers with some installed face.
    CairoFont(const std::string& family, int32_t style);
    ~CairoFont() override;

    cairo_font_face_t* getFace() const { return face; }
    // Selects the face at the size (points) on the cairo context, with unhinted metrics so that
    // widths do not depend on the pixel scale.
    void select(cairo_t* cr, double size) const;
    // The family name of the face actually used.
    const std::string& getResolvedFamily() const { return resolvedFamily; }

private:
    cairo_font_face_t* face = nullptr;
    std::string resolvedFamily;
};

}  // namespace VSTGUI
