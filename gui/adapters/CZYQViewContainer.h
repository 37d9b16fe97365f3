// GUI adapters: the VSTGUI container behind every engine container. On top of a plain container
// it paints a custom drawer into its background (through its own drawing interface, bound only
// while the drawer runs), an overlay colour over its children, and can keep redrawing.
#pragma once

#include "gui/adapters/VstguiDrawing.h"
#include "gui/engine/IZYQCustomDraw.h"
#include "vstgui/CViewContainer.h"

#include <cstdint>

// 1 keeps every container redrawing at each redraw of its frame.
extern uint8_t gContainerContinuousRedraw;

namespace ZYQsonics {

class CZYQViewContainer : public VSTGUI::CViewContainer, public VstguiDrawing<ZYQDrawContext> {
public:
    explicit CZYQViewContainer(const VSTGUI::CRect& size);
    // Deletes the custom drawer.
    ~CZYQViewContainer() override;

    // Takes ownership; setting the drawer already held does nothing, another replaces and
    // deletes the old one.
    void setCustomDraw(IZYQCustomDraw* drawer);
    IZYQCustomDraw* getCustomDraw() const { return customDraw; }
    void setOverlayColor(const VSTGUI::CColor& color) { overlayColor = color; }
    const VSTGUI::CColor& getOverlayColor() const { return overlayColor; }

    void drawRect(VSTGUI::CDrawContext* context, const VSTGUI::CRect& updateRect) override;
    void drawBackgroundRect(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect) override;
    VSTGUI::CMessageResult notify(VSTGUI::CBaseObject* sender, VSTGUI::IdStringPtr message) override;

    // Drawing: straight onto VSTGUI's context, and rotated text always on a filled box as
    // wide as the text.
    void drawBitmap(ZYQBitmap* bitmap, const ZYQRect& dest, const ZYQPoint& offset, float alpha) override;
    void drawRotatedString(const char* text, const ZYQPoint& anchor, double& angle, const ZYQColor& background,
                           double height) override;
    VSTGUI::CDrawContext* boundContext() const override { return context; }
    ZYQPoint originOffset() const override { return {}; }

private:
    VSTGUI::CColor overlayColor{0, 0, 0, 0};
    VSTGUI::CDrawContext* context = nullptr;
    IZYQCustomDraw* customDraw = nullptr;
};

}  // namespace ZYQsonics
