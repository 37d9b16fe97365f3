// GUI adapters: the engine's offscreen context over a VSTGUI COffscreenContext, with a movable
// origin and its own reference count.
#pragma once

#include "gui/adapters/VstguiDrawing.h"
#include "vstgui/COffscreenContext.h"

namespace ZYQsonics {

class CZYQOffscreenContextWrapper : public VstguiDrawing<ZYQOffscreenContext> {
public:
    // A surface of width x height points at the scale factor, drawing anti-aliased and
    // non-integral; null when a side is below 1. The caller owns the one reference.
    static CZYQOffscreenContextWrapper* create(double width, double height, double scaleFactor);

    // Takes its own reference of the offscreen context.
    explicit CZYQOffscreenContextWrapper(VSTGUI::COffscreenContext* offscreen);
    ~CZYQOffscreenContextWrapper() override;

    void retain() override;
    void release() override;
    void setOffset(double x, double y) override;
    void copyTo(ZYQDrawContext* target, const ZYQRect& dest) override;
    ZYQBitmap* getBitmap() override;

    VSTGUI::CDrawContext* boundContext() const override { return offscreen; }
    ZYQPoint originOffset() const override { return offset; }

private:
    VSTGUI::COffscreenContext* offscreen;
    ZYQPoint offset;
    int32_t refCount = 1;
};

}  // namespace ZYQsonics
