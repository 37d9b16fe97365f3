#include "vstgui/Tooltip.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/FontMeasure.h"

#include <algorithm>

namespace VSTGUI {

namespace {
constexpr double kFontSize = 11.;
constexpr double kPadding = 4.;

SharedPointer<CFontDesc> tooltipFont() { return makeOwned<CFontDesc>("Arial", kFontSize, 0); }
}  // namespace

void Tooltip::show(const CRect& rect, const std::string& value, const CRect& bounds) {
    text = value;
    const double width = measureStringWidth(tooltipFont().get(), text) + 2. * kPadding;
    const double height = kFontSize + 2. * kPadding;
    double x = rect.left;
    double y = rect.top + rect.getHeight();
    x = std::max(bounds.left, std::min(x, bounds.right - width));
    y = std::max(bounds.top, std::min(y, bounds.bottom - height));
    box = CRect(x, y, x + width, y + height);
    visible = !text.empty();
}

void Tooltip::hide() {
    visible = false;
    text.clear();
}

void Tooltip::draw(CDrawContext* context) const {
    if (!visible || !context)
        return;
    auto font = tooltipFont();
    context->saveGlobalState();
    context->setGlobalAlpha(1.f);
    context->setFillColor(CColor(255, 255, 225, 255));
    context->setFrameColor(CColor(90, 90, 90, 255));
    context->setLineWidth(1.);
    context->drawRect(box, kDrawFilledAndStroked);
    context->setFont(font.get());
    context->setFontColor(kBlackCColor);
    CRect textRect = box;
    textRect.inset(kPadding, 0.);
    context->drawString(text.c_str(), textRect, kLeftText);
    context->restoreGlobalState();
}

}  // namespace VSTGUI
