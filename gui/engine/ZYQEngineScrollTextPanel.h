// GUI engine: the peer of a scroll text panel: lines of text stacked vertically, wrapped to the
// panel's width and scrolled with a slim scrollbar.
#pragma once

#include "gui/engine/IZYQScrollbarDrawer.h"
#include "gui/engine/ZYQEngineView.h"
#include "gui/engine/ZYQFont.h"

// Scrollbar style numbers.
enum : int32_t {
    kZYQScrollbarAlways = 0,
    kZYQScrollbarAutoHide = 1,
    kZYQScrollbarOverlay = 2,
    kZYQScrollbarOverlayFading = 3,
};

// Scrollbar draw modes.
enum : int32_t {
    kZYQScrollbarDrawPlatform = 0,
    kZYQScrollbarDrawBuiltIn = 1,
    kZYQScrollbarDrawCustom = 2,
};

class ZYQEngineScrollTextPanel : public ZYQEngineView {
public:
    // alignment 1 centre, 2 right, other left; a negative spacing asks for the default spacing.
    virtual void addLine(const char* text, ZYQFont* font, const ZYQColor& color, int32_t alignment,
                         double spacing) = 0;
    virtual void clearLines() = 0;
    virtual void setLineSpacing(double spacing) = 0;
    virtual void setMargins(double horizontal, double vertical) = 0;
    virtual void setScrollbarStyle(int32_t number) = 0;
    virtual void setScrollbarDrawMode(int32_t mode) = 0;
    virtual void setScrollbarWidth(double width) = 0;
    // Not owned: the drawer must outlive the panel.
    virtual void setScrollbarDrawer(IZYQScrollbarDrawer* drawer) = 0;
    // y in points from the top of the text.
    virtual void scrollTo(double y) = 0;
};
