// GUI adapters: the engine's bitmap over a VSTGUI bitmap (an embedded image or an offscreen's).
#pragma once

#include "gui/engine/ZYQBitmap.h"
#include "vstgui/CBitmap.h"

namespace ZYQsonics {

class CZYQBitmapWrapper : public ZYQBitmap {
public:
    // Adopts one reference of the bitmap (which may be null: an empty wrapper). A counted
    // wrapper deletes itself when released to zero; an uncounted one ignores retain and
    // release and is deleted by its owner.
    CZYQBitmapWrapper(VSTGUI::CBitmap* bitmap, bool counted);
    ~CZYQBitmapWrapper() override;

    void retain() override;
    void release() override;
    double getWidth() override;
    double getHeight() override;
    ZYQBitmapPixelAcces* createPixelAccess(bool alphaPremultiplied) override;

    VSTGUI::CBitmap* getBitmap() const { return bitmap; }
    int32_t getReferenceCount() const { return referenceCount; }

private:
    VSTGUI::CBitmap* bitmap;
    int32_t referenceCount = 1;
    bool counted;
};

}  // namespace ZYQsonics
