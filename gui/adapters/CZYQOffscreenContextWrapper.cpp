/*
 * Creates VSTGUI offscreen surfaces for the engine and hands their pixels on. copyTo ends drawing
 * and paints the surface's bitmap into another wrapped context, and getBitmap lends that bitmap as
 * a counted engine bitmap. The wrapper holds one VSTGUI reference of the offscreen for its whole
 * life and keeps a separate count for the engine.
 */
#include "gui/adapters/CZYQOffscreenContextWrapper.h"

#include "gui/adapters/CZYQBitmapWrapper.h"
#include "gui/adapters/VstguiConversions.h"
#include "gui/adapters/ZYQDrawContextWrapper.h"

namespace ZYQsonics {

CZYQOffscreenContextWrapper* CZYQOffscreenContextWrapper::create(double width, double height, double scaleFactor) {
    auto offscreen = VSTGUI::COffscreenContext::create(VSTGUI::CPoint(width, height), scaleFactor);
    if (!offscreen)
        return nullptr;
    offscreen->setDrawMode(VSTGUI::CDrawMode(kZYQDrawModeSmooth));
    // The constructor takes its own reference; the shared pointer from create drops the creation
    // reference on return, which leaves the wrapper as the only owner.
    return new CZYQOffscreenContextWrapper(offscreen.get());
}

CZYQOffscreenContextWrapper::CZYQOffscreenContextWrapper(VSTGUI::COffscreenContext* offscreen)
    : offscreen(offscreen) {
    if (offscreen)
        offscreen->remember();
}

CZYQOffscreenContextWrapper::~CZYQOffscreenContextWrapper() {
    if (offscreen)
        offscreen->forget();
}

void CZYQOffscreenContextWrapper::retain() { ++refCount; }

void CZYQOffscreenContextWrapper::release() {
    if (--refCount == 0)
        delete this;
}

void CZYQOffscreenContextWrapper::setOffset(double x, double y) { offset = {x, y}; }

void CZYQOffscreenContextWrapper::copyTo(ZYQDrawContext* target, const ZYQRect& dest) {
    VSTGUI::CDrawContext* targetContext = nullptr;
    // The target can be a screen context wrapper or another offscreen wrapper; any other kind
    // yields no context and the copy is skipped.
    if (auto* adapter = dynamic_cast<ZYQDrawContextWrapper*>(target))
        targetContext = adapter->context;
    else if (auto* other = dynamic_cast<CZYQOffscreenContextWrapper*>(target))
        targetContext = other->offscreen;
    VSTGUI::CBitmap* bitmap = offscreen ? offscreen->getBitmap() : nullptr;
    // Copying a surface onto itself is refused.
    if (!targetContext || !bitmap || targetContext == offscreen)
        return;
    // Drawing on the surface ends first, so the bitmap is drawn with its finished content.
    offscreen->endDraw();
    bitmap->draw(targetContext, toCRect(dest), VSTGUI::CPoint(0, 0), 1.f);
}

ZYQBitmap* CZYQOffscreenContextWrapper::getBitmap() {
    VSTGUI::CBitmap* bitmap = offscreen ? offscreen->getBitmap() : nullptr;
    if (!bitmap)
        return nullptr;
    // This new reference is the one the bitmap wrapper adopts; the offscreen keeps its own, and
    // the caller owns the single wrapper reference.
    bitmap->remember();
    return new CZYQBitmapWrapper(bitmap, true);
}

}  // namespace ZYQsonics
