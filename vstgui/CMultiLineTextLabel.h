// VSTGUI subset: a text label of several lines: line breaks in the text start new lines, and
// with the wrap layout lines are wrapped at word boundaries to the label's width. With automatic
// height the label grows or shrinks to its lines.
#pragma once

#include "vstgui/CTextLabel.h"

#include <string>
#include <vector>

namespace VSTGUI {

class CMultiLineTextLabel : public CTextLabel {
public:
    enum class LineLayout { clip, truncate, wrap };

    explicit CMultiLineTextLabel(const CRect& size);

    void setLineLayout(LineLayout layout);
    LineLayout getLineLayout() const { return lineLayout; }
    void setAutoHeight(bool state);
    bool getAutoHeight() const { return autoHeight; }
    // The lines as laid out for the current width.
    const std::vector<std::string>& getLines() const { return lines; }

    void setText(const UTF8String& text) override;
    void setViewSize(const CRect& rect, bool invalid = true) override;
    void setFont(CFontRef font) override;
    void draw(CDrawContext* context) override;

private:
    void layout();
    void wrapParagraph(const std::string& paragraph, double width, std::vector<std::string>& out) const;

    LineLayout lineLayout = LineLayout::clip;
    bool autoHeight = false;
    bool inLayout = false;
    std::vector<std::string> lines;
};

}  // namespace VSTGUI
