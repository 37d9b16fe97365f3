// Preset browser: the designer's photo below the category column. It shows the logo (or the
// initials) of the designer of the chosen preset or designer category; a click on it opens the
// designer's web page, and any click closes the browser.
#pragma once

#include "gui/engine/ZYQCustomControl.h"

#include <cstddef>
#include <cstdint>

constexpr size_t kDesignerLinkSize = 256;

class ZYQDesignerLogo : public ZYQCustomControl {
public:
    ZYQDesignerLogo(const ZYQRect& viewRect, int32_t tag);

    void setViewSize(const ZYQRect& rect) override;
    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;

    // -1 (or any negative index) shows no designer.
    void setDesignerIndex(int32_t index);
    int32_t designerIndex() const { return designer; }
    // The browser reads it while the logo tells it of a click: set, the browser closes.
    bool clickedOutside() const { return closing != 0; }
    const char* link() const { return webAddress; }
    const ZYQRect& logoRect() const { return photo; }
    bool isHovered() const { return hover != 0; }

private:
    // The link and the look of the current designer.
    void readDesigner(ZYQBitmap** logo, char* name);

    uint8_t closing = 0;
    uint8_t hover = 0;
    int32_t designer = -1;
    ZYQRect photo;
    char webAddress[kDesignerLinkSize] = {};
};
