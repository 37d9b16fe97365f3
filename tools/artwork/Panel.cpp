/*
 * Paints the static front panel image: a brushed plate, section titles with rules, engraved
 * dividers, scales and titles around each knob, switch labels, the meter's backing and scale, a
 * nameplate, the maker's mark in a corner and four screws. The tables at the top hold every
 * printed position in points. writePanel walks them in painter's order, so later layers cover
 * earlier ones, and writes one PNG of 814 x 201 points.
 */
#include "tools/artwork/Panel.h"

#include "tools/artwork/Canvas.h"
#include "tools/artwork/Knob.h"
#include "tools/artwork/Logo.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace artwork {

namespace {

constexpr double kWidth = 814.;
constexpr double kHeight = 201.;
// The plate gradient and the bottom bevel stop at this height; the canvas runs on to kHeight below
// it.
constexpr double kVisibleHeight = 183.;

using ScaleLabels = std::vector<std::pair<double, std::string>>;

// x and y are the top-left of the knob's square frame and cell is its side; 90 marks the large
// knobs and 67 the small ones, and drawKnobPrint scales its radii by cell / 90.
struct KnobPrint {
    double x, y, cell;
    ScaleLabels labels;
    std::string title;
};

// side is the button's square side; above chooses whether the label sits over the button or under
// it.
struct SwitchPrint {
    double x, y, side;
    std::string label;
    bool above;
};

// Each pair is a position along the knob's travel from 0 to 1 and the text printed there, so these
// five labels sit at quarter steps.
const ScaleLabels kGainLabels = {{0., "-20"}, {0.25, "-10"}, {0.5, "0"}, {0.75, "+10"}, {1., "+20"}};

// Positions of the panel's controls (top-left corner of one frame, in points).
const std::vector<KnobPrint> kKnobs = {
    {63., 68., 90., {{0., "20"}, {1. / 3., "50"}, {2. / 3., "200"}, {1., "400"}}, "FREQ"},
    {149., 20., 67., {{0., "35"}, {1. / 3., "60"}, {2. / 3., "110"}, {1., "220"}}, "FREQ"},
    {213., 68., 90., kGainLabels, "GAIN"},
    {299., 20., 67., {{0., ".6"}, {0.25, "1"}, {0.5, "1.4"}, {0.75, "2.2"}, {1., "4"}}, "Q"},
    {362., 68., 90., kGainLabels, "GAIN"},
    {448., 20., 67., {{0., "50"}, {1. / 3., "150"}, {2. / 3., "420"}, {1., "1k"}}, "FREQ"},
    {511., 68., 90., kGainLabels, "GAIN"},
    {598., 20., 67., {{0., "5k"}, {1. / 3., "8k"}, {2. / 3., "11k"}, {1., "16k"}}, "FREQ"},
    {661., 68., 90., kGainLabels, "OUTPUT"},
};

const std::vector<SwitchPrint> kSwitches = {
    {32., 30., 35., "EQ IN", true},  {90., 30., 35., "HPF", true},     {240., 30., 35., "LF", true},
    {390., 30., 35., "MF", true},    {539., 30., 35., "HF", true},     {689., 30., 35., "SAT", true},
    {165., 95., 35., "HI-Q", false}, {315., 95., 35., "AUTO Q", false}, {464., 96., 34., "x10", false},
    {614., 95., 35., "HI-Q", false},
};

struct Section {
    double left, right;
    std::string title;
};

const std::vector<Section> kSections = {
    {74., 150., "LOW CUT"}, {160., 304., "LOW SHELF"}, {312., 504., "MID"},
    {512., 652., "HIGH SHELF"}, {662., 806., "OUTPUT"},
};

const double kDividers[] = {157.5, 307.5, 507.5, 657.5};

void drawPlate(cairo_t* cr) {
    // The gradient spans only the visible height; for the rows below it, cairo's default padding
    // repeats the bottom colour.
    cairo_pattern_t* plate = cairo_pattern_create_linear(0., 0., 0., kVisibleHeight);
    cairo_pattern_add_color_stop_rgb(plate, 0., kPlateTop.r, kPlateTop.g, kPlateTop.b);
    cairo_pattern_add_color_stop_rgb(plate, 1., kPlateBottom.r, kPlateBottom.g, kPlateBottom.b);
    cairo_rectangle(cr, 0., 0., kWidth, kHeight);
    cairo_set_source(cr, plate);
    cairo_fill(cr);
    cairo_pattern_destroy(plate);
    // Brushed grain: thin horizontal streaks from a fixed pseudo-random sequence.
    uint32_t seed = 20240917u;
    // A linear congruential step on a wrapping 32-bit value; dropping the low 8 bits keeps 24, and
    // dividing by 2^24 gives a value in [0, 1). The fixed seed makes every run draw identical
    // streaks, so changing the seed or the order of the next() calls below changes the image.
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) / double(1u << 24);
    };
    cairo_set_line_width(cr, 0.5);
    for (int i = 0; i < 1400; ++i) {
        const double y = next() * kHeight;
        const double x = next() * kWidth;
        // Streaks run 40 to 300 points long and may extend past the right edge, where cairo clips
        // them.
        const double length = 40. + next() * 260.;
        cairo_move_to(cr, x, y);
        cairo_line_to(cr, x + length, y);
        const bool light = next() > 0.5;
        // Each streak is light or dark at equal odds, with an alpha of 0.018 to 0.038, so the
        // grain stays faint.
        cairo_set_source_rgba(cr, light ? 1. : 0., light ? 1. : 0., light ? 1. : 0., 0.018 + next() * 0.02);
        cairo_stroke(cr);
    }
    // Bevels at the top and at the visible bottom edge.
    cairo_rectangle(cr, 0., 0., kWidth, 1.);
    cairo_set_source_rgba(cr, 1., 1., 1., 0.16);
    cairo_fill(cr);
    cairo_rectangle(cr, 0., kVisibleHeight - 1., kWidth, 1.);
    cairo_set_source_rgba(cr, 0., 0., 0., 0.5);
    cairo_fill(cr);
}

void drawSectionTitles(cairo_t* cr) {
    for (const auto& section : kSections) {
        const double centre = (section.left + section.right) / 2.;
        // The title is centred on baseline 12, and its returned width leaves a 5-point gap on each
        // side for the rule at y = 9; for LOW CUT the centre is (74 + 150) / 2 = 112.
        const double width = drawText(cr, section.title, centre, 12., 7.5, kPrint, Align::center, true);
        cairo_set_line_width(cr, 0.8);
        setColor(cr, kPrintDim, 0.7);
        cairo_move_to(cr, section.left, 9.);
        cairo_line_to(cr, centre - width / 2. - 5., 9.);
        cairo_move_to(cr, centre + width / 2. + 5., 9.);
        cairo_line_to(cr, section.right, 9.);
        cairo_stroke(cr);
    }
    // Engraved dividers between the bands, below the knobs of the upper row.
    for (double x : kDividers) {
        cairo_set_line_width(cr, 1.);
        // A dark line with a faint light line one point to its right reads as a groove cut into
        // the plate.
        cairo_move_to(cr, x, 92.);
        cairo_line_to(cr, x, 176.);
        cairo_set_source_rgba(cr, 0., 0., 0., 0.55);
        cairo_stroke(cr);
        cairo_move_to(cr, x + 1., 92.);
        cairo_line_to(cr, x + 1., 176.);
        cairo_set_source_rgba(cr, 1., 1., 1., 0.07);
        cairo_stroke(cr);
    }
}

void drawKnobPrint(cairo_t* cr, const KnobPrint& knob) {
    const double s = knob.cell / 90.;
    const double cx = knob.x + knob.cell / 2.;
    const double cy = knob.y + knob.cell / 2.;
    const double size = knob.cell > 80. ? 6.5 : 6.;
    for (const auto& [value, text] : knob.labels) {
        const double a = knobAngle(value);
        // Labels lying mostly left or right of the knob (|cos a| above 0.5) sit 2.5 points further
        // out, where wide text reaches furthest toward the knob. For a 67-point cell, s is about
        // 0.744, so the base radius is about 31.3 points.
        const double radius = 42. * s + (std::fabs(std::cos(a)) > 0.5 ? 2.5 : 0.);
        drawTextCentered(cr, text, cx + radius * std::cos(a), cy + radius * std::sin(a), size, kPrintDim);
    }
    // The title sits 38.5*s below the knob centre, about 29 points for a small knob.
    drawTextCentered(cr, knob.title, cx, cy + 38.5 * s, knob.cell > 80. ? 7.5 : 6.5, kPrint, true);
}

void drawSwitchPrint(cairo_t* cr, const SwitchPrint& sw) {
    const double cx = sw.x + sw.side / 2.;
    // An upper label sits 1.5 points above the button's top edge, and a lower one 8 points below
    // its bottom edge.
    const double y = sw.above ? sw.y - 1.5 : sw.y + sw.side + 8.;
    drawText(cr, sw.label, cx, y, 7., kPrint, Align::center, true);
}

void drawMeterPrint(cairo_t* cr) {
    const double x = 757.;
    const double y = 46.;
    static const char* const kDecibels[] = {"-20", "-12", "-6", "-3", "-1", "0", "+3"};
    // The 15 x 91 backing surrounds a 12 x 88 meter frame at (757, 46) with 1.5 points on each
    // side. The scale rows use the same 80 - 12 * led spacing as writeMeter's LEDs, so -20 is at y
    // + 80 and +3 at y + 8.
    roundedRect(cr, x - 1.5, y - 1.5, 15., 91., 3.5);
    cairo_set_source_rgba(cr, 0., 0., 0., 0.6);
    cairo_fill(cr);
    for (int led = 0; led < 7; ++led)
        drawTextCentered(cr, kDecibels[led], x + 29., y + 80. - 12. * led, 6., kPrintDim);
    drawText(cr, "dB", x + 29., y - 4., 6., kPrintDim);
    drawText(cr, "PEAK", x + 6., y + 98., 6.5, kPrint, Align::center, true);
}

void drawNameplate(cairo_t* cr) {
    // The rear panel opens from this plate (350, 165 to 466, 180).
    roundedRect(cr, 352., 165.5, 112., 14., 3.);
    cairo_set_source_rgba(cr, 0., 0., 0., 0.45);
    cairo_fill_preserve(cr);
    cairo_set_line_width(cr, 0.6);
    cairo_set_source_rgba(cr, 1., 1., 1., 0.1);
    cairo_stroke(cr);
    // Drawn at y = -100, above the canvas, so nothing shows; only the returned width is used.
    const double width = drawText(cr, "ZYQ", 0., -100., 9., kPrint, Align::left, true);
    // The first word, a 3-point gap and 44 points left for the second word are centred as one
    // block on x = 408.
    const double total = width + 3. + 44.;
    drawText(cr, "ZYQ", 408. - total / 2., 175.8, 9., kPrint, Align::left, true);
    drawText(cr, "Lumenta", 408. - total / 2. + width + 3., 175.8, 9., kAmber, Align::left, false);
}

void drawMakerCorner(cairo_t* cr) {
    drawMakerMark(cr, 34., 118., 15.);
    drawText(cr, "ZYQsonics", 34., 146., 6.5, kPrintDim, Align::center, true);
}

void drawScrews(cairo_t* cr) {
    drawScrew(cr, 9., 9., 3.6, 0.3);
    drawScrew(cr, kWidth - 9., 9., 3.6, 1.1);
    drawScrew(cr, 9., kVisibleHeight - 9., 3.6, 0.7);
    drawScrew(cr, kWidth - 9., kVisibleHeight - 9., 3.6, 0.1);
}

}  // namespace

bool writePanel(const std::string& path) {
    Canvas canvas(kWidth, kHeight);
    cairo_t* cr = canvas.cr();
    // The plate must come first and the screws last, because each layer paints over the ones drawn
    // before it.
    drawPlate(cr);
    drawSectionTitles(cr);
    for (const auto& knob : kKnobs)
        drawKnobPrint(cr, knob);
    for (const auto& sw : kSwitches)
        drawSwitchPrint(cr, sw);
    drawMeterPrint(cr);
    drawNameplate(cr);
    drawMakerCorner(cr);
    drawScrews(cr);
    return canvas.writePng(path);
}

}  // namespace artwork
