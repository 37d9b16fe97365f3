/*
 * Extends a VSTGUI container with three drawing additions. After the normal draw, it fills the
 * update rect with the overlay colour unless that colour is fully transparent. After the
 * background, it runs the owned custom drawer with the draw context bound. The global flag can
 * keep containers marked dirty. drawBitmap and drawRotatedString draw only while a context is
 * bound, that is, from within the custom drawer.
 */
#include "gui/adapters/CZYQViewContainer.h"

#include "gui/adapters/CZYQBitmapWrapper.h"
#include "gui/adapters/VstguiConversions.h"
#include "vstgui/CDrawContext.h"

#include <cmath>

uint8_t gContainerContinuousRedraw = 0;

namespace ZYQsonics {

CZYQViewContainer::CZYQViewContainer(const VSTGUI::CRect& size) : CViewContainer(size) {}

CZYQViewContainer::~CZYQViewContainer() { delete customDraw; }

void CZYQViewContainer::setCustomDraw(IZYQCustomDraw* drawer) {
    if (drawer == customDraw)
        return;
    delete customDraw;
    customDraw = drawer;
}

void CZYQViewContainer::drawRect(VSTGUI::CDrawContext* drawContext, const VSTGUI::CRect& updateRect) {
    CViewContainer::drawRect(drawContext, updateRect);
    // The overlay is painted after the children, so it tints them too.
    if (drawContext && overlayColor.alpha != 0) {
        drawContext->setFillColor(overlayColor);
        drawContext->drawRect(updateRect, VSTGUI::kDrawFilled);
    }
    // Marking the container dirty after drawing queues the next redraw, so it repaints again and
    // again while the flag is 1.
    if (gContainerContinuousRedraw == 1)
        setDirty(true);
}

void CZYQViewContainer::drawBackgroundRect(VSTGUI::CDrawContext* drawContext, const VSTGUI::CRect& rect) {
    CViewContainer::drawBackgroundRect(drawContext, rect);
    if (!customDraw || !drawContext)
        return;
    context = drawContext;
    drawContext->setDrawMode(VSTGUI::CDrawMode(kZYQDrawModeSmooth));
    customDraw->draw(this);
    context = nullptr;
}

VSTGUI::CMessageResult CZYQViewContainer::notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) {
    // The base class handles the message, but its result is dropped and kMessageUnknown is
    // returned.
    CViewContainer::notify(sender, message);
    return VSTGUI::kMessageUnknown;
}

void CZYQViewContainer::drawBitmap(ZYQBitmap* bitmap, const ZYQRect& dest, const ZYQPoint& offset, float alpha) {
    auto* wrapper = dynamic_cast<CZYQBitmapWrapper*>(bitmap);
    if (context && wrapper && wrapper->getBitmap())
        context->drawBitmap(wrapper->getBitmap(), toCRect(dest), toCPoint(offset), alpha);
}

void CZYQViewContainer::drawRotatedString(const char* text, const ZYQPoint& anchor, double& angle,
                                          const ZYQColor& background, double height) {
    if (!context)
        return;
    const double width = context->getStringWidth(text);
    double boxHeight = height;
    // A height of zero or less takes the font's size, or 12 when the context has no font.
    if (boxHeight <= 0.)
        boxHeight = context->getFont() ? context->getFont()->getSize() : 12.;
    // Degrees become radians. The transform rotates about the anchor, so the box, from 0 to the
    // text width and from -boxHeight to 0, has its bottom-left corner at the anchor.
    const double a = angle * M_PI / 180.;
    const VSTGUI::CGraphicsTransform rotation(std::cos(a), -std::sin(a), std::sin(a), std::cos(a), anchor.x,
                                              anchor.y);
    // The state is saved and restored around the transform and fill colour, so neither outlasts
    // the call.
    context->saveGlobalState();
    {
        VSTGUI::CDrawContext::Transform transform(*context, rotation);
        const VSTGUI::CRect box(0., -boxHeight, width, 0.);
        context->setFillColor(toCColor(background));
        context->drawRect(box, VSTGUI::kDrawFilled);
        context->drawString(text, box, VSTGUI::kCenterText, true);
    }
    context->restoreGlobalState();
}

}  // namespace ZYQsonics
