/*
 * Wraps a cairo ARGB32 image surface and its context, scaled so callers draw in points at two
 * pixels each, and adds drawing helpers that work on any cairo context. The helpers save and
 * restore around their own state changes, except roundedRect, which only adds a path for the
 * caller to fill or stroke.
 */
#include "tools/artwork/Canvas.h"

#include <cmath>

namespace artwork {

// Pixels are points times two, rounded to nearest: 100.25 points gives 201 pixels. target is
// declared before context, so it already exists when cairo_create uses it.
Canvas::Canvas(double width, double height)
    : target(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::lround(width * kPixelsPerPoint)),
                                        static_cast<int>(std::lround(height * kPixelsPerPoint)))),
      context(cairo_create(target)) {
    cairo_scale(context, kPixelsPerPoint, kPixelsPerPoint);
}

// The context refers to the surface, so it is destroyed first.
Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(target);
}

bool Canvas::writePng(const std::string& path) const {
    // Flushing makes pending drawing reach the pixel data before it is encoded.
    cairo_surface_flush(target);
    return cairo_surface_write_to_png(target, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

void setColor(cairo_t* cr, const Rgb& c, double alpha) { cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha); }

double drawText(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& color, Align align,
                bool bold, double alpha) {
    cairo_save(cr);
    cairo_select_font_face(cr, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL,
                           bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t extents;
    cairo_text_extents(cr, text.c_str(), &extents);
    double left = x;
    // x is the anchor point: with an advance of 40 and centre alignment at x 100, the text starts
    // at 80.
    if (align == Align::center)
        left = x - extents.x_advance / 2.;
    else if (align == Align::right)
        left = x - extents.x_advance;
    // A faint dark shadow below the print makes it read as screen-printed on metal.
    cairo_move_to(cr, left, y + 0.5);
    cairo_set_source_rgba(cr, 0., 0., 0., 0.55 * alpha);
    cairo_show_text(cr, text.c_str());
    cairo_move_to(cr, left, y);
    setColor(cr, color, alpha);
    cairo_show_text(cr, text.c_str());
    cairo_restore(cr);
    return extents.x_advance;
}

double drawTextCentered(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& color,
                        bool bold, double alpha) {
    // Moves the baseline down by 0.36 of the size: size 10 at y 50 puts the baseline at 53.6.
    return drawText(cr, text, x, y + size * 0.36, size, color, Align::center, bold, alpha);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    // A new sub-path keeps a line from joining the current point to the first arc.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -M_PI / 2., 0.);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0., M_PI / 2.);
    cairo_arc(cr, x + radius, y + h - radius, radius, M_PI / 2., M_PI);
    cairo_arc(cr, x + radius, y + radius, radius, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void drawScrew(cairo_t* cr, double cx, double cy, double radius, double angle) {
    cairo_save(cr);
    cairo_arc(cr, cx, cy + 0.4, radius + 0.6, 0., 2. * M_PI);
    cairo_set_source_rgba(cr, 0., 0., 0., 0.6);
    cairo_fill(cr);
    cairo_pattern_t* head = cairo_pattern_create_radial(cx - radius * 0.4, cy - radius * 0.4, 0., cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(head, 0., 0.78, 0.78, 0.80);
    cairo_pattern_add_color_stop_rgb(head, 1., 0.36, 0.37, 0.39);
    cairo_arc(cr, cx, cy, radius, 0., 2. * M_PI);
    cairo_set_source(cr, head);
    cairo_fill(cr);
    cairo_pattern_destroy(head);
    // The slot strokes are drawn in a frame moved to the centre and turned by angle; each loop
    // pass turns it a further quarter, so the two strokes cross.
    cairo_translate(cr, cx, cy);
    cairo_rotate(cr, angle);
    cairo_set_source_rgba(cr, 0.12, 0.12, 0.13, 0.9);
    cairo_set_line_width(cr, radius * 0.28);
    for (int i = 0; i < 2; ++i) {
        cairo_move_to(cr, -radius * 0.62, 0.);
        cairo_line_to(cr, radius * 0.62, 0.);
        cairo_stroke(cr);
        cairo_rotate(cr, M_PI / 2.);
    }
    cairo_restore(cr);
}

}  // namespace artwork
