// GUI engine: a scrolling panel of text paragraphs. The control keeps the entries with their
// fonts, colours and spacing; its peer draws them wrapped to the panel's width. A line that
// begins with byte 0x08 is bold, with 0x0B italic; layoutText cuts marked texts into runs of
// one style, each run one entry.
#pragma once

#include "gui/engine/IZYQScrollbarDrawer.h"
#include "gui/engine/ZYQBaseControl.h"
#include "gui/engine/ZYQFont.h"

#include <string>
#include <vector>

class ZYQEngineScrollTextPanel;

struct ZYQScrollTextEntry {
    // Style markers removed.
    std::string text;
    // One reference held (null only when no default font exists).
    ZYQFont* font = nullptr;
    ZYQColor color{};
    // 0 left, 1 centred, 2 right.
    int32_t alignment = 0;
    // 0 or more: the gap above this entry; negative: the panel's line spacing (none above the first).
    double spaceBefore = 0.;
};

class ZYQScrollTextPanel : public ZYQBaseControl {
public:
    ZYQScrollTextPanel(const ZYQRect& viewRect, int32_t tag);
    // Releases every entry and clears the peer's lines.
    ~ZYQScrollTextPanel() override;

    // Null text is empty; null font is gFontArial12.
    void addEntry(const char* text, ZYQFont* font, const ZYQColor& color, int32_t alignment, double spaceBefore);
    // style: kFontStyleBold and kFontStyleItalic bits added to the font's own.
    void addStyledEntry(const char* text, int32_t style, ZYQFont* font, const ZYQColor& color, int32_t alignment,
                        double spaceBefore);
    // One entry for a text without markers, else one per run of equal style.
    void layoutText(const char* text, ZYQFont* font, const ZYQColor& color, int32_t alignment, double spaceBefore);
    // Releases every entry and empties the peer, which then shows the (empty) text from its start.
    void clearEntries();
    // Scrolls the peer's text to y points from its top.
    void scrollTo(double y);

    const std::vector<ZYQScrollTextEntry>& getEntries() const { return entries; }
    double getLineSpacing() const { return lineSpacing; }
    const ZYQPoint& getMargins() const { return margins; }
    int32_t getScrollbarStyle() const { return scrollbarStyle; }
    int32_t getScrollbarDrawMode() const { return scrollbarDrawMode; }
    double getScrollbarWidth() const { return scrollbarWidth; }
    IZYQScrollbarDrawer* getScrollbarDrawer() const { return scrollbarDrawer; }
    // Settings handed to the peer when the container makes it.
    void setLineSpacing(double value) { lineSpacing = value; }
    void setMargins(double x, double y) { margins = {x, y}; }
    void setScrollbarStyle(int32_t value) { scrollbarStyle = value; }
    void setScrollbarDrawMode(int32_t value) { scrollbarDrawMode = value; }
    void setScrollbarWidth(double value) { scrollbarWidth = value; }
    // Not owned.
    void setScrollbarDrawer(IZYQScrollbarDrawer* value) { scrollbarDrawer = value; }

private:
    ZYQEngineScrollTextPanel* panelPeer() const;

    std::vector<ZYQScrollTextEntry> entries;
    double lineSpacing = 6.;
    ZYQPoint margins{6., 6.};
    int32_t scrollbarStyle = 2;
    int32_t scrollbarDrawMode = 1;
    double scrollbarWidth = 16.;
    IZYQScrollbarDrawer* scrollbarDrawer = nullptr;
};
