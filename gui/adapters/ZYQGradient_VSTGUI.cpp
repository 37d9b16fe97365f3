/*
 * Holds one reference to a VSTGUI gradient and gives it up in the destructor, or when setColors
 * replaces it. A null gradient makes addColorStop do nothing.
 */
#include "gui/adapters/ZYQGradient_VSTGUI.h"

#include "gui/adapters/VstguiConversions.h"

#include <algorithm>

namespace ZYQsonics {

namespace {

VSTGUI::CGradient* makeGradient(const ZYQColor& color1, const ZYQColor& color2, double start1, double start2) {
    return VSTGUI::CGradient::create(start1, start2, toCColor(color1), toCColor(color2));
}

}  // namespace

ZYQGradient_VSTGUI::~ZYQGradient_VSTGUI() {
    if (gradient)
        gradient->forget();
}

ZYQGradient_VSTGUI* ZYQGradient_VSTGUI::create(const ZYQColor& color1, const ZYQColor& color2, double start1,
                                               double start2) {
    VSTGUI::CGradient* gradient = makeGradient(color1, color2, start1, start2);
    return gradient ? new ZYQGradient_VSTGUI(gradient) : nullptr;
}

// Positions are clamped to 0..1, so 1.5 becomes 1 and -0.2 becomes 0.
void ZYQGradient_VSTGUI::addColorStop(const ZYQColor& color, double position) {
    if (gradient)
        gradient->addColorStop(std::clamp(position, 0., 1.), toCColor(color));
}

// Deletes the object, so it must have come from new and cannot be used afterwards.
void ZYQGradient_VSTGUI::release() { delete this; }

// The old gradient is released before the new one is made, so stops added earlier are dropped. If
// VSTGUI makes none, the member stays null.
void ZYQGradient_VSTGUI::setColors(const ZYQColor& color1, const ZYQColor& color2, double start1, double start2) {
    if (gradient)
        gradient->forget();
    gradient = makeGradient(color1, color2, start1, start2);
}

}  // namespace ZYQsonics
