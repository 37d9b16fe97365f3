/*
 * Draws the round maker's mark with cairo and builds the square logo from it. drawMakerMark works
 * in a 40-point design space scaled to the requested radius, and it restores the context state it
 * changes. writeLogo paints a rounded plate on a 120 x 120 canvas, places the mark in its upper
 * part with two words below it, and writes a PNG.
 */
#include "tools/artwork/Logo.h"

#include <cmath>

namespace artwork {

void drawMakerMark(cairo_t* cr, double cx, double cy, double radius) {
    cairo_save(cr);
    // Every offset below is in the design space of a radius-40 mark; for the panel's radius 15, s
    // is 0.375, so the Z's half-width of 17 becomes about 6.4 points.
    const double s = radius / 40.;
    // Dark disc with an amber ring.
    cairo_pattern_t* disc = cairo_pattern_create_radial(cx - 12. * s, cy - 14. * s, 2. * s, cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(disc, 0., 0.20, 0.22, 0.26);
    cairo_pattern_add_color_stop_rgb(disc, 1., 0.06, 0.065, 0.075);
    cairo_arc(cr, cx, cy, radius, 0., 2. * M_PI);
    cairo_set_source(cr, disc);
    cairo_fill(cr);
    cairo_pattern_destroy(disc);
    cairo_pattern_t* ring = cairo_pattern_create_linear(cx, cy - radius, cx, cy + radius);
    cairo_pattern_add_color_stop_rgb(ring, 0., 1.0, 0.78, 0.36);
    cairo_pattern_add_color_stop_rgb(ring, 1., 0.80, 0.42, 0.08);
    // The ring is inset by 2.5*s, so its 3.2*s stroke reaches only radius - 0.9*s and stays inside
    // the disc.
    cairo_arc(cr, cx, cy, radius - 2.5 * s, 0., 2. * M_PI);
    cairo_set_line_width(cr, 3.2 * s);
    cairo_set_source(cr, ring);
    cairo_stroke(cr);
    // A "Z" whose diagonal is a sound wave.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 5.2 * s);
    // The top bar comes first; the loop then starts at t = 0 on the bar's right end, so the
    // diagonal joins it without a gap.
    cairo_move_to(cr, cx - 17. * s, cy - 16. * s);
    cairo_line_to(cr, cx + 17. * s, cy - 16. * s);
    const int steps = 40;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double x = cx + 17. * s - 34. * s * t;
        // The wave term is zero at t = 0 and t = 1 because sin(pi*t) vanishes there, so the
        // diagonal still meets both corners; sin(3*pi*t) gives one and a half waves inside that
        // envelope.
        const double y = cy - 16. * s + 32. * s * t + 5.5 * s * std::sin(t * 3. * M_PI) * std::sin(t * M_PI);
        cairo_line_to(cr, x, y);
    }
    cairo_line_to(cr, cx + 17. * s, cy + 16. * s);
    cairo_set_source_rgb(cr, kPrint.r, kPrint.g, kPrint.b);
    cairo_stroke(cr);
    cairo_restore(cr);
}

bool writeLogo(const std::string& path) {
    Canvas canvas(120., 120.);
    cairo_t* cr = canvas.cr();
    // The plate is inset 2 points and filled with fill_preserve, so the same path then takes the
    // faint 1-point outline.
    roundedRect(cr, 2., 2., 116., 116., 22.);
    cairo_pattern_t* plate = cairo_pattern_create_linear(0., 0., 0., 120.);
    cairo_pattern_add_color_stop_rgb(plate, 0., 0.17, 0.18, 0.20);
    cairo_pattern_add_color_stop_rgb(plate, 1., 0.08, 0.085, 0.095);
    cairo_set_source(cr, plate);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(plate);
    cairo_set_line_width(cr, 1.);
    cairo_set_source_rgba(cr, 1., 1., 1., 0.12);
    cairo_stroke(cr);
    drawMakerMark(cr, 60., 50., 33.);
    // Both words share baseline 103 at fixed x positions, 33 and 65; neither is placed from the
    // other's measured width.
    drawText(cr, "ZYQ", 60. - 27., 103., 15., kPrint, Align::left, true);
    drawText(cr, "sonics", 60. + 5., 103., 15., kAmber, Align::left, false);
    return canvas.writePng(path);
}

}  // namespace artwork
