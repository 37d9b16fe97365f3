#include "gui/adapters/CZYQBitmapWrapper.h"

#include "gui/adapters/CZYQBitmapPixelAccessWrapper.h"
#include "vstgui/CBitmapPixelAccess.h"

namespace ZYQsonics {

CZYQBitmapWrapper::CZYQBitmapWrapper(VSTGUI::CBitmap* bitmap, bool counted) : bitmap(bitmap), counted(counted) {}

CZYQBitmapWrapper::~CZYQBitmapWrapper() {
    if (bitmap)
        bitmap->forget();
}

void CZYQBitmapWrapper::retain() {
    if (counted)
        ++referenceCount;
}

void CZYQBitmapWrapper::release() {
    if (counted && --referenceCount == 0)
        delete this;
}

// Size queries go through the bitmap's own virtual operations, so an embedded image decodes
// itself first and a plain (offscreen) bitmap is never taken for one.
double CZYQBitmapWrapper::getWidth() { return bitmap ? bitmap->getWidth() : 0.; }

double CZYQBitmapWrapper::getHeight() { return bitmap ? bitmap->getHeight() : 0.; }

ZYQBitmapPixelAcces* CZYQBitmapWrapper::createPixelAccess(bool alphaPremultiplied) {
    if (!bitmap)
        return nullptr;
    bitmap->getWidth();  // decodes an embedded image that was not used yet
    VSTGUI::CBitmapPixelAccess* access = VSTGUI::CBitmapPixelAccess::create(bitmap, alphaPremultiplied);
    return access ? new CZYQBitmapPixelAccessWrapper(access) : nullptr;
}

}  // namespace ZYQsonics
