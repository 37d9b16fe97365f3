// Artwork: an image surface drawn in points at two pixels per point, with the drawing helpers
// every piece of artwork shares.
#pragma once

#include <cairo.h>
#include <string>

namespace artwork {

struct Rgb {
    double r, g, b;
};

constexpr double kPixelsPerPoint = 2.;

// The palette of the whole panel.
constexpr Rgb kPlateTop{0.205, 0.214, 0.228};
constexpr Rgb kPlateBottom{0.128, 0.133, 0.142};
constexpr Rgb kPrint{0.855, 0.805, 0.735};      // warm cream print
constexpr Rgb kPrintDim{0.60, 0.57, 0.53};
constexpr Rgb kAmber{1.0, 0.66, 0.16};
constexpr Rgb kGroove{0.06, 0.06, 0.07};

class Canvas {
public:
    // A transparent canvas of width x height points.
    Canvas(double width, double height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    cairo_surface_t* surface() const { return target; }
    bool writePng(const std::string& path) const;

private:
    cairo_surface_t* target;
    cairo_t* context;
};

void setColor(cairo_t* cr, const Rgb& c, double alpha = 1.);
enum class Align { left, center, right };
// Text with its baseline at y; bold selects the bold face; returns the text width.
double drawText(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& color,
                Align align = Align::center, bool bold = false, double alpha = 1.);
// Text whose capital letters are centred vertically on y.
double drawTextCentered(cairo_t* cr, const std::string& text, double x, double y, double size, const Rgb& color,
                        bool bold = false, double alpha = 1.);
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
// A small cross-head screw.
void drawScrew(cairo_t* cr, double cx, double cy, double radius, double angle);

}  // namespace artwork
