/*
 * Draws push-switch and LED-meter sprite strips with cairo, each frame stacked vertically in one
 * PNG. drawButton builds a button from a bezel hole, a gradient cap, a rim highlight and an LED
 * drawn by drawLed, and writeSwitch stacks an off frame above an on frame. writeMeter draws eight
 * frames of a seven-LED column, whose colours come from kMeterLeds; meterLedColor hands out the
 * same colours.
 */
#include "tools/artwork/Switch.h"

#include <cmath>

namespace artwork {

namespace {

// A lit LED gets a halo 2.6 times its radius, and every LED gets a dark rim 0.7 points wider than
// the lens. The lens centre is the colour plus a white lift, clamped to 1 by std::min, and an
// unlit LED keeps 22 percent of its colour. With (1.0, 0.62, 0.14) lit, the centre is (1, 1, 0.59)
// and the edge (0.8, 0.496, 0.112); unlit, the centre is about (0.30, 0.22, 0.11).
void drawLed(cairo_t* cr, double cx, double cy, double radius, const Rgb& color, bool lit) {
    if (lit) {
        cairo_pattern_t* glow = cairo_pattern_create_radial(cx, cy, 0., cx, cy, radius * 2.6);
        cairo_pattern_add_color_stop_rgba(glow, 0., color.r, color.g, color.b, 0.55);
        cairo_pattern_add_color_stop_rgba(glow, 1., color.r, color.g, color.b, 0.);
        cairo_arc(cr, cx, cy, radius * 2.6, 0., 2. * M_PI);
        cairo_set_source(cr, glow);
        cairo_fill(cr);
        cairo_pattern_destroy(glow);
    }
    cairo_arc(cr, cx, cy, radius + 0.7, 0., 2. * M_PI);
    cairo_set_source_rgba(cr, 0., 0., 0., 0.75);
    cairo_fill(cr);
    const double k = lit ? 1. : 0.22;
    cairo_pattern_t* lens = cairo_pattern_create_radial(cx - radius * 0.3, cy - radius * 0.35, 0., cx, cy, radius);
    cairo_pattern_add_color_stop_rgb(lens, 0., std::min(1., color.r * k + (lit ? 0.45 : 0.08)),
                                     std::min(1., color.g * k + (lit ? 0.45 : 0.08)),
                                     std::min(1., color.b * k + (lit ? 0.45 : 0.08)));
    cairo_pattern_add_color_stop_rgb(lens, 1., color.r * k * 0.8, color.g * k * 0.8, color.b * k * 0.8);
    cairo_arc(cr, cx, cy, radius, 0., 2. * M_PI);
    cairo_set_source(cr, lens);
    cairo_fill(cr);
    cairo_pattern_destroy(lens);
}

void drawButton(cairo_t* cr, double x, double y, double side, const Rgb& led, bool on) {
    // Sizes are designed for a 35-point side; a 34-point button gives an s of about 0.971, so
    // every inset and radius shrinks by the same factor.
    const double s = side / 35.;
    const double inset = 4. * s;
    const double w = side - 2. * inset;
    // The pressed cap moves down by 0.6*s and loses the same height, and the LED moves by half of
    // that so it stays centred on the cap.
    const double pressed = on ? 0.6 * s : 0.;
    // Bezel hole in the plate.
    roundedRect(cr, x + inset - 1.5 * s, y + inset - 1.5 * s, w + 3. * s, w + 3. * s, 5. * s);
    cairo_set_source_rgba(cr, 0., 0., 0., 0.7);
    cairo_fill(cr);
    // Cap: a rubber-dark square with a soft top light; pressed sits lower and darker.
    roundedRect(cr, x + inset, y + inset + pressed, w, w - pressed, 4. * s);
    cairo_pattern_t* cap = cairo_pattern_create_linear(x, y + inset, x, y + inset + w);
    cairo_pattern_add_color_stop_rgb(cap, 0., on ? 0.25 : 0.32, on ? 0.255 : 0.33, on ? 0.27 : 0.35);
    cairo_pattern_add_color_stop_rgb(cap, 1., 0.11, 0.115, 0.12);
    cairo_set_source(cr, cap);
    cairo_fill(cr);
    cairo_pattern_destroy(cap);
    roundedRect(cr, x + inset + 0.5 * s, y + inset + pressed + 0.5 * s, w - s, w - pressed - s, 3.6 * s);
    cairo_set_line_width(cr, 0.6 * s);
    cairo_set_source_rgba(cr, 1., 1., 1., on ? 0.08 : 0.16);
    cairo_stroke(cr);
    drawLed(cr, x + side / 2., y + side / 2. + pressed / 2., 3.6 * s, led, on);
}

// Indexed from the bottom LED up: four green, then yellow, orange and red.
const Rgb kMeterLeds[7] = {{0.25, 0.85, 0.35}, {0.25, 0.85, 0.35}, {0.25, 0.85, 0.35}, {0.25, 0.85, 0.35},
                           {0.95, 0.85, 0.20}, {1.0, 0.55, 0.12},  {1.0, 0.18, 0.12}};

}  // namespace

// index must be 0 to 6; no bounds check is made.
const Rgb& meterLedColor(int index) { return kMeterLeds[index]; }

bool writeSwitch(const std::string& path, double side, const Rgb& led) {
    // The off frame sits at y = 0 and the on frame below it at y = side, so the strip is side wide
    // and 2 * side tall.
    Canvas canvas(side, 2. * side);
    drawButton(canvas.cr(), 0., 0., side, led, false);
    drawButton(canvas.cr(), 0., side, side, led, true);
    return canvas.writePng(path);
}

bool writeMeter(const std::string& path) {
    constexpr double kWidth = 12.;
    constexpr double kHeight = 88.;
    Canvas canvas(kWidth, kHeight * 8.);
    cairo_t* cr = canvas.cr();
    for (int frame = 0; frame < 8; ++frame) {
        const double top = frame * kHeight;
        roundedRect(cr, 0.5, top + 0.5, kWidth - 1., kHeight - 1., 2.5);
        cairo_set_source_rgb(cr, 0.04, 0.04, 0.045);
        cairo_fill_preserve(cr);
        cairo_set_line_width(cr, 0.6);
        cairo_set_source_rgba(cr, 1., 1., 1., 0.12);
        cairo_stroke(cr);
        for (int led = 0; led < 7; ++led) {
            // LED 0 is centred 80 points below the frame top and LED 6 at 8, so LED 6's 8-point
            // lens spans 4 to 12 and stays inside the 88-point frame.
            const double centre = top + 80. - 12. * led;
            // Frame k lights LEDs 0 to k - 1, so frame 0 is all dark and frame 7 lights all seven.
            const bool lit = led < frame;
            const Rgb& c = kMeterLeds[led];
            if (lit) {
                // The 11-point glow behind a lit LED is drawn before its lens, so the lens sits on
                // top.
                roundedRect(cr, 1., centre - 5.5, kWidth - 2., 11., 2.);
                cairo_set_source_rgba(cr, c.r, c.g, c.b, 0.25);
                cairo_fill(cr);
            }
            roundedRect(cr, 2.5, centre - 4., kWidth - 5., 8., 1.2);
            const double k = lit ? 1. : 0.18;
            cairo_pattern_t* lens = cairo_pattern_create_linear(0., centre - 4., 0., centre + 4.);
            cairo_pattern_add_color_stop_rgb(lens, 0., std::min(1., c.r * k + (lit ? 0.35 : 0.03)),
                                             std::min(1., c.g * k + (lit ? 0.35 : 0.03)),
                                             std::min(1., c.b * k + (lit ? 0.35 : 0.03)));
            cairo_pattern_add_color_stop_rgb(lens, 1., c.r * k * 0.75, c.g * k * 0.75, c.b * k * 0.75);
            cairo_set_source(cr, lens);
            cairo_fill(cr);
            cairo_pattern_destroy(lens);
        }
    }
    return canvas.writePng(path);
}

}  // namespace artwork
