/*
 * Splits the label's text into lines and draws them one line-height apart. Every change to the
 * text, size, font, layout mode or auto-height reruns layout. Layout splits the text at newlines,
 * and in wrap mode it word-wraps each paragraph by measuring candidate lines with the label's
 * font. With auto-height, layout then resizes the view to fit the lines. Draw only reads the
 * stored lines.
 */
#include "vstgui/CMultiLineTextLabel.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/FontMeasure.h"
#include "vstgui/UTF8Text.h"

#include <cmath>

namespace VSTGUI {

CMultiLineTextLabel::CMultiLineTextLabel(const CRect& size) : CTextLabel(size) {}

void CMultiLineTextLabel::setLineLayout(LineLayout layout) {
    if (lineLayout != layout) {
        lineLayout = layout;
        // The parameter named layout hides the member function, so the call needs this->.
        this->layout();
    }
}

void CMultiLineTextLabel::setAutoHeight(bool state) {
    if (autoHeight != state) {
        autoHeight = state;
        layout();
    }
}

void CMultiLineTextLabel::setText(const UTF8String& text) {
    CTextLabel::setText(text);
    layout();
}

void CMultiLineTextLabel::setViewSize(const CRect& rect, bool invalid) {
    CTextLabel::setViewSize(rect, invalid);
    layout();
}

void CMultiLineTextLabel::setFont(CFontRef font) {
    CTextLabel::setFont(font);
    layout();
}

void CMultiLineTextLabel::wrapParagraph(const std::string& paragraph, double width,
                                        std::vector<std::string>& out) const {
    std::string line;
    size_t i = 0;
    // The loop runs while i is at most the size, so a trailing word is still taken. Consecutive
    // spaces produce empty words.
    while (i <= paragraph.size()) {
        size_t end = paragraph.find(' ', i);
        if (end == std::string::npos)
            end = paragraph.size();
        const std::string word = paragraph.substr(i, end - i);
        const std::string candidate = line.empty() ? word : line + " " + word;
        // The first word on a line is always accepted, even when it is too wide; the loop below
        // then breaks it.
        if (line.empty() || measureStringWidth(getFont(), candidate) <= width) {
            line = candidate;
        } else {
            out.push_back(line);
            line = word;
        }
        // A word wider than the line is broken between characters.
        while (measureStringWidth(getFont(), line) > width && line.size() > 1) {
            const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
            size_t cut = 0;
            size_t next = 0;
            while (next < line.size()) {
                // A sequence length of 0 advances one byte, so the scan always moves forward.
                const size_t n = utf8SequenceLength(bytes + next, line.size() - next);
                const size_t after = next + (n ? n : 1);
                if (cut > 0 && measureStringWidth(getFont(), line.substr(0, after)) > width)
                    break;
                cut = after;
                next = after;
            }
            // Stops when no shorter prefix can be cut off, which leaves the rest as one overwide
            // line.
            if (cut == 0 || cut >= line.size())
                break;
            out.push_back(line.substr(0, cut));
            line = line.substr(cut);
        }
        // When end is the size, i becomes size + 1 and the loop ends.
        i = end + 1;
    }
    // The last line is pushed even when empty, so an empty paragraph still takes one line.
    out.push_back(line);
}

void CMultiLineTextLabel::layout() {
    // This guard keeps layout from running again while it is resizing the view.
    if (inLayout)
        return;
    inLayout = true;
    lines.clear();
    const std::string& text = getText().getString();
    // The width is kept at least 1 even when the insets exceed the view.
    const double width = std::max(1., getWidth() - 2. * getTextInset().x);
    size_t start = 0;
    // Empty text gives no lines. The text "a\n" gives "a" and then an empty line, because start
    // reaches the size and one more empty paragraph is read.
    while (start <= text.size() && !text.empty()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        const std::string paragraph = text.substr(start, end - start);
        // Clip and truncate both keep each paragraph as one line.
        if (lineLayout == LineLayout::wrap)
            wrapParagraph(paragraph, width, lines);
        else
            lines.push_back(paragraph);
        start = end + 1;
    }
    if (autoHeight) {
        CRect r = getViewSize();
        const double lineHeight = measureLineHeight(getFont());
        // Example: 3 lines of height 14.5 with a vertical inset of 2 gives ceil(47.5) = 48.
        r.setHeight(std::ceil(lines.size() * lineHeight + 2. * getTextInset().y));
        // This calls the base setter so that this class's override does not start layout again.
        CTextLabel::setViewSize(r, true);
        setMouseableArea(r);
    }
    setDirty(true);
    inLayout = false;
}

void CMultiLineTextLabel::draw(CDrawContext* context) {
    if (!context)
        return;
    drawBack(context);
    const double lineHeight = measureLineHeight(getFont());
    CRect lineRect = getViewSize();
    lineRect.inset(0., getTextInset().y);
    lineRect.setHeight(lineHeight);
    for (const auto& line : lines) {
        // Empty lines draw nothing but still move the next line down.
        if (!line.empty())
            drawPlatformText(context, line.c_str(), lineRect);
        lineRect.offset(0., lineHeight);
    }
    setDirty(false);
}

}  // namespace VSTGUI
