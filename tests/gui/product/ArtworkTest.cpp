// The artwork serves the controls: frames where the controls read them.
#include "gui/product/EmbeddedImages.h"
#include "vstgui/CBitmapPixelAccess.h"

#include <cmath>
#include <gtest/gtest.h>

using namespace VSTGUI;

namespace {

// Decodes one embedded image by id and keeps pixel access to it. The access is forgotten in the
// destructor, and the SharedPointer drops the bitmap after that.
struct Decoded {
    explicit Decoded(uint32_t id) {
        uint32_t size = 0;
        const uint8_t* bytes = getEmbeddedImage(id, &size);
        // makeOwned takes over the reference that createFromMemory returns, so it is not counted
        // twice.
        bitmap = makeOwned<CBitmap>(CairoBitmap::createFromMemory(bytes, size));
        // false asks for colours without premultiplied alpha, so the brightness of lit parts is
        // not scaled by their alpha.
        access = CBitmapPixelAccess::create(bitmap.get(), false);
    }
    ~Decoded() { access->forget(); }
    // Colour at a point of the image (two pixels per point).
    CColor at(double x, double y) {
        CColor c(0, 0, 0, 0);
        // Points are doubled and truncated to pixels, so the point (6, 80) reads pixel (12, 160).
        access->setPosition(static_cast<uint32_t>(x * 2.), static_cast<uint32_t>(y * 2.));
        access->getColor(c);
        return c;
    }
    SharedPointer<CBitmap> bitmap;
    CBitmapPixelAccess* access;
};

// Brightness is the plain mean of red, green and blue; the tests call above 110 lit and above 150
// bright.
int brightness(const CColor& c) { return (c.red + c.green + c.blue) / 3; }

// The meter is 1408 pixels high, which is 704 points, or 88 points for each of its 8 frames. In a
// frame the LED centres sit 12 points apart, going up from y 80. For example, frame 3, LED 0 is
// read at y 344 and must be lit, while LED 3 must be dark.
TEST(ArtworkTest, MeterFrameKLightsItsLowestKLeds) {
    Decoded meter(11515);
    for (int frame = 0; frame < 8; ++frame) {
        for (int led = 0; led < 7; ++led) {
            const double centreY = frame * 88. + 80. - 12. * led;
            const bool lit = brightness(meter.at(6., centreY)) > 110;
            EXPECT_EQ(lit, led < frame) << "frame " << frame << " led " << led;
        }
    }
}

TEST(ArtworkTest, KnobPointersSweepFromLowerLeftToLowerRight) {
    struct Knob {
        uint32_t id;
        double cell;
        int frames;
        int rows;
    } knobs[] = {{11541, 90., 49, 7}, {11562, 90., 41, 6}, {11574, 67., 49, 7}, {11544, 67., 4, 4},
                 {11549, 67., 5, 5}};
    for (const auto& knob : knobs) {
        Decoded image(knob.id);
        for (int frame : {0, knob.frames - 1}) {
            // Frames fill columns of rows cells. Frame 48 of the first knob has 7 rows, so it is
            // in column 6, row 6, with its centre at (585, 585) for a 90-point cell.
            const double cx = (frame / knob.rows) * knob.cell + knob.cell / 2.;
            const double cy = (frame % knob.rows) * knob.cell + knob.cell / 2.;
            const double s = knob.cell / 90.;
            // With y growing downward, 135 degrees points to the lower left for the first frame
            // and 45 degrees to the lower right for the last.
            const double angle = (frame == 0 ? 135. : 45.) * M_PI / 180.;
            // The pointer radius of 24.3 belongs to a 90-point cell and shrinks in proportion, to
            // about 18.1 for a 67-point cell.
            const double r = 24.3 * s;
            // The light pointer marker on the skirt points there, and not to the opposite side.
            EXPECT_GT(brightness(image.at(cx + r * std::cos(angle), cy + r * std::sin(angle))), 150)
                << knob.id << " frame " << frame;
            EXPECT_LT(brightness(image.at(cx - r * std::cos(angle), cy - r * std::sin(angle))), 110)
                << knob.id << " frame " << frame;
        }
    }
}

TEST(ArtworkTest, SwitchStripsShowOffAboveOn) {
    for (uint32_t id : {11510u, 11514u, 11518u, 11540u, 11552u}) {
        Decoded image(id);
        // Each strip is one frame wide, with the off frame on top and the on frame below it. 11552
        // is 68 pixels wide, so its frames are 34 points square; the others are 35.
        const double side = id == 11552u ? 34. : 35.;
        const int off = brightness(image.at(side / 2., side / 2.));
        const int on = brightness(image.at(side / 2., side + side / 2.));
        EXPECT_GT(on, off + 60) << id;
    }
}

}  // namespace
