/*
 * Renders a film-strip knob into a PNG. writeKnob gives each frame an evenly spaced value from 0
 * to 1 and a cell centre in column-major order. It then draws the scale, the value arc (continuous
 * knobs only), the body and the pointer in that order, so the pointer lies on the cap. Every
 * radius and width is written for a 90-point cell and multiplied by s = cell / 90.
 */
#include "tools/artwork/Knob.h"

#include <cmath>

namespace artwork {

namespace {

constexpr double kStartDegrees = 135.;  // lower left
constexpr double kSweepDegrees = 270.;

// Angles follow cairo, where y grows downward, so a larger angle turns clockwise on screen.
void polar(double cx, double cy, double radius, double angle, double& x, double& y) {
    x = cx + radius * std::cos(angle);
    y = cy + radius * std::sin(angle);
}

void drawScale(cairo_t* cr, double cx, double cy, double s, const KnobStyle& style) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Fine marks every 1/20 of the range on continuous knobs.
    if (!style.stepped) {
        cairo_set_line_width(cr, 0.6 * s);
        setColor(cr, kPrintDim, 0.7);
        for (int i = 0; i <= 20; ++i) {
            double x1, y1, x2, y2;
            polar(cx, cy, 33.5 * s, knobAngle(i / 20.), x1, y1);
            polar(cx, cy, 35.5 * s, knobAngle(i / 20.), x2, y2);
            cairo_move_to(cr, x1, y1);
            cairo_line_to(cr, x2, y2);
        }
        cairo_stroke(cr);
    }
    for (double t : style.ticks) {
        double x1, y1, x2, y2;
        // Stepped knobs show each tick as a filled dot instead of a line.
        if (style.stepped) {
            polar(cx, cy, 34.5 * s, knobAngle(t), x1, y1);
            cairo_arc(cr, x1, y1, 1.7 * s, 0., 2. * M_PI);
            setColor(cr, kPrint);
            cairo_fill(cr);
            continue;
        }
        polar(cx, cy, 33. * s, knobAngle(t), x1, y1);
        polar(cx, cy, 37.5 * s, knobAngle(t), x2, y2);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
        cairo_set_line_width(cr, 1.3 * s);
        setColor(cr, kPrint);
        cairo_stroke(cr);
    }
}

void drawValueArc(cairo_t* cr, double cx, double cy, double s, const KnobStyle& style, double value) {
    // Bipolar arcs start at the top, at value 0.5 (270 degrees), and run either way.
    const double from = knobAngle(style.bipolar ? 0.5 : 0.);
    const double to = knobAngle(value);
    // The dark groove the light runs in.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    cairo_arc(cr, cx, cy, 30.5 * s, knobAngle(0.), knobAngle(1.));
    cairo_set_line_width(cr, 2.6 * s);
    setColor(cr, kGroove, 0.85);
    cairo_stroke(cr);
    // No lit arc is drawn when the value sits on the start, as at frame 0 of a unipolar knob or
    // the middle frame of a bipolar one.
    if (std::fabs(to - from) < 1e-6)
        return;
    // cairo_arc runs from the first angle up to the second, so ordering them keeps a bipolar value
    // below 0.5 (189 degrees for 0.2, against a start of 270) on the short way instead of around
    // the circle.
    const double a = std::min(from, to);
    const double b = std::max(from, to);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_arc(cr, cx, cy, 30.5 * s, a, b);
    cairo_set_line_width(cr, 4.5 * s);
    setColor(cr, kAmber, 0.22);
    // The wide faint stroke keeps its path for the narrow bright stroke on top, giving a glow
    // around the line.
    cairo_stroke_preserve(cr);
    cairo_set_line_width(cr, 1.8 * s);
    setColor(cr, kAmber, 0.95);
    cairo_stroke(cr);
}

void drawBody(cairo_t* cr, double cx, double cy, double s) {
    // Soft drop shadow.
    for (int i = 6; i >= 1; --i) {
        cairo_arc(cr, cx + 0.6 * s, cy + 1.8 * s, (27. + i * 0.6) * s, 0., 2. * M_PI);
        cairo_set_source_rgba(cr, 0., 0., 0., 0.07);
        cairo_fill(cr);
    }
    // Dark knurled skirt.
    cairo_pattern_t* skirt = cairo_pattern_create_linear(cx, cy - 27. * s, cx, cy + 27. * s);
    cairo_pattern_add_color_stop_rgb(skirt, 0., 0.30, 0.31, 0.33);
    cairo_pattern_add_color_stop_rgb(skirt, 1., 0.07, 0.07, 0.08);
    cairo_arc(cr, cx, cy, 27. * s, 0., 2. * M_PI);
    cairo_set_source(cr, skirt);
    cairo_fill(cr);
    cairo_pattern_destroy(skirt);
    cairo_set_line_width(cr, 0.7 * s);
    for (int i = 0; i < 48; ++i) {
        double x1, y1, x2, y2;
        const double a = i * 2. * M_PI / 48.;
        polar(cx, cy, 23.8 * s, a, x1, y1);
        polar(cx, cy, 26.6 * s, a, x2, y2);
        cairo_move_to(cr, x1, y1);
        cairo_line_to(cr, x2, y2);
    }
    cairo_set_source_rgba(cr, 0., 0., 0., 0.45);
    cairo_stroke(cr);
    // Brushed aluminium cap with a bevel.
    cairo_arc(cr, cx, cy, 21.5 * s, 0., 2. * M_PI);
    cairo_set_source_rgba(cr, 0., 0., 0., 0.5);
    cairo_fill(cr);
    cairo_pattern_t* cap = cairo_pattern_create_radial(cx - 7. * s, cy - 9. * s, 1. * s, cx, cy, 21. * s);
    cairo_pattern_add_color_stop_rgb(cap, 0., 0.86, 0.86, 0.87);
    cairo_pattern_add_color_stop_rgb(cap, 0.55, 0.62, 0.63, 0.65);
    cairo_pattern_add_color_stop_rgb(cap, 1., 0.38, 0.39, 0.41);
    cairo_arc(cr, cx, cy, 20.5 * s, 0., 2. * M_PI);
    cairo_set_source(cr, cap);
    cairo_fill(cr);
    cairo_pattern_destroy(cap);
    cairo_set_line_width(cr, 0.35 * s);
    for (int i = 1; i < 10; ++i) {
        cairo_arc(cr, cx, cy, i * 2. * s, 0., 2. * M_PI);
        cairo_set_source_rgba(cr, 1., 1., 1., i % 2 ? 0.05 : 0.03);
        cairo_stroke(cr);
    }
    // A highlight along the upper edge, from 189 to 351 degrees.
    cairo_arc(cr, cx, cy, 20.3 * s, M_PI * 1.05, M_PI * 1.95);
    cairo_set_line_width(cr, 0.8 * s);
    cairo_set_source_rgba(cr, 1., 1., 1., 0.35);
    cairo_stroke(cr);
}

void drawPointer(cairo_t* cr, double cx, double cy, double s, double value) {
    const double a = knobAngle(value);
    double x1, y1, x2, y2;
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Engraved line on the cap.
    polar(cx, cy, 7. * s, a, x1, y1);
    polar(cx, cy, 18.5 * s, a, x2, y2);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_set_line_width(cr, 2.4 * s);
    setColor(cr, {0.10, 0.10, 0.11});
    cairo_stroke(cr);
    // Lit marker on the skirt.
    polar(cx, cy, 22.3 * s, a, x1, y1);
    polar(cx, cy, 26.3 * s, a, x2, y2);
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_set_line_width(cr, 2.2 * s);
    setColor(cr, kPrint);
    cairo_stroke(cr);
}

}  // namespace

// Value 0 gives 135 degrees (lower left), 0.5 gives 270 (top), and 1 gives 405, which is 45 (lower
// right).
double knobAngle(double value) { return (kStartDegrees + kSweepDegrees * value) * M_PI / 180.; }

bool writeKnob(const std::string& path, const KnobStyle& style) {
    // Rows round up: 31 frames in 2 columns need 16 rows, and frame 20 then sits in column 1, row
    // 4.
    const int rows = (style.frames + style.columns - 1) / style.columns;
    Canvas canvas(style.cell * style.columns, style.cell * rows);
    cairo_t* cr = canvas.cr();
    const double s = style.cell / 90.;
    for (int frame = 0; frame < style.frames; ++frame) {
        // A single frame gets value 0 instead of a division by zero.
        const double value = style.frames > 1 ? double(frame) / (style.frames - 1) : 0.;
        const double cx = (frame / rows) * style.cell + style.cell / 2.;
        const double cy = (frame % rows) * style.cell + style.cell / 2.;
        // Save and restore keep the line caps, widths and sources set while drawing one frame out
        // of the next.
        cairo_save(cr);
        drawScale(cr, cx, cy, s, style);
        if (!style.stepped)
            drawValueArc(cr, cx, cy, s, style, value);
        drawBody(cr, cx, cy, s);
        drawPointer(cr, cx, cy, s, value);
        cairo_restore(cr);
    }
    return canvas.writePng(path);
}

}  // namespace artwork
