// What the text displays paint around their text: a transparent display paints nothing of its
// own (no background, no frame), an opaque one its background and, unless told not to, a frame.
#include "SurfaceProbe.h"

#include "vstgui/CMultiLineTextLabel.h"
#include "vstgui/CParamDisplay.h"
#include "vstgui/CTextLabel.h"

#include <functional>

using namespace VSTGUI;

namespace {

const CRect kLabelRect(5, 5, 35, 25);
const CColor kBack(200, 0, 0, 255);
const CColor kFrame(0, 200, 0, 255);

// Each display made without text, so that only its background and frame can reach the surface.
struct Kind {
    const char* name;
    std::function<CParamDisplay*()> make;
};

const Kind kKinds[] = {
    {"CParamDisplay", [] { return new CParamDisplay(kLabelRect, nullptr, CParamDisplay::kNoTextStyle); }},
    {"CTextLabel", [] { return new CTextLabel(kLabelRect, ""); }},
    {"CMultiLineTextLabel", [] { return new CMultiLineTextLabel(kLabelRect); }},
};

struct Case {
    const char* name;
    bool transparent;
    bool noFrame;
    CColor edge;    // at the label's outermost pixels
    CColor centre;
};

const Case kCases[] = {
    {"transparent", true, false, CColor(0, 0, 0, 0), CColor(0, 0, 0, 0)},
    {"transparent without frame", true, true, CColor(0, 0, 0, 0), CColor(0, 0, 0, 0)},
    {"opaque", false, false, kFrame, kBack},
    {"opaque without frame", false, true, kBack, kBack},
};

TEST(LabelBackground, TransparentDisplaysPaintNeitherBackgroundNorFrame) {
    for (const Kind& kind : kKinds) {
        for (const Case& c : kCases) {
            SCOPED_TRACE(std::string(kind.name) + ", " + c.name);
            CParamDisplay* label = kind.make();
            label->setBackColor(kBack);
            label->setFrameColor(kFrame);
            label->setTransparency(c.transparent);
            if (c.noFrame)
                label->setStyle(label->getStyle() | CParamDisplay::kNoFrame);
            auto surface = probe::makeSurface();
            surface->beginDraw();
            label->draw(surface.get());
            for (const CPoint& edge : {CPoint(5.25, 15), CPoint(34.75, 15), CPoint(20, 5.25), CPoint(20, 24.75)})
                EXPECT_EQ(probe::pixelAt(*surface, edge.x, edge.y), c.edge) << "at " << edge.x << ", " << edge.y;
            EXPECT_EQ(probe::pixelAt(*surface, 20, 15), c.centre);
            label->forget();
        }
    }
}

}  // namespace
