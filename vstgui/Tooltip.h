// VSTGUI subset: a tooltip drawn by the frame itself over its views (the window system draws none).
// Line breaks ("\n") in its text start new lines.
#pragma once

#include "vstgui/CRect.h"

#include <string>
#include <vector>

namespace VSTGUI {

class CDrawContext;

class Tooltip {
public:
    // Shows text with its box's top left at the rect's top left; the box fits the longest line
    // and every line, and stays inside bounds.
    void show(const CRect& rect, const std::string& text, const CRect& bounds);
    void hide();
    bool isVisible() const { return visible; }
    const std::string& getText() const { return text; }
    // The box in platform view coordinates; empty while hidden.
    CRect getBounds() const { return visible ? box : CRect(); }
    void draw(CDrawContext* context) const;

private:
    std::string text;
    std::vector<std::string> lines;
    double lineHeight = 0.;
    CRect box;
    bool visible = false;
};

}  // namespace VSTGUI
