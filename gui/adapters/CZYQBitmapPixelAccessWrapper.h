// GUI adapters: the engine's pixel access over VSTGUI's.
#pragma once

#include "gui/engine/ZYQBitmap.h"
#include "vstgui/CBitmapPixelAccess.h"

namespace ZYQsonics {

class CZYQBitmapPixelAccessWrapper : public ZYQBitmapPixelAcces {
public:
    // Adopts one reference of the access.
    explicit CZYQBitmapPixelAccessWrapper(VSTGUI::CBitmapPixelAccess* access) : access(access) {}
    ~CZYQBitmapPixelAccessWrapper() override;

    void retain() override;
    void release() override;
    bool setPosition(uint32_t x, uint32_t y) override;
    bool advance() override;
    bool goBack() override;
    uint32_t getX() override;
    uint32_t getY() override;
    void getColor(uint32_t& color) override;
    void setColor(uint32_t color) override;

private:
    VSTGUI::CBitmapPixelAccess* access;
    int32_t referenceCount = 1;
};

}  // namespace ZYQsonics
