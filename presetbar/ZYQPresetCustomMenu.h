// Preset browser: the scrolling list the category column and the preset columns are built on.
// Entries stand in cells of 20-point rows that run down a column and on to the next; a
// scrollbar on the right shifts the cells up when there are more rows than fit. A click on a
// cell selects it and tells the browser; a click anywhere else tells the browser to close.
#pragma once

#include "gui/engine/ZYQCustomControl.h"

#include <cstddef>
#include <cstdint>

constexpr int32_t kPresetMenuCells = 512;
// The browser's lists show at most this many entries; the rest of a longer category is reached
// through the bar's previous and next arrows.
constexpr int32_t kBrowserMaxEntries = 511;
// Room for a cell's text: a name of 255 bytes with its number in front.
constexpr size_t kPresetMenuCellTextSize = 272;

struct ZYQPresetMenuCell {
    ZYQRect rect;
    int32_t item = -1;  // -1: the cell holds no entry
};

class ZYQPresetCustomMenu : public ZYQCustomControl {
public:
    ZYQPresetCustomMenu(const ZYQRect& viewRect, int32_t tag);

    void setViewSize(const ZYQRect& rect) override;
    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseUp(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;
    // Scrolls; with Shift over the cells it steps the selection and tells the browser.
    bool onWheel(const ZYQPoint& where, float distance, const int32_t& buttons) override;

    // Content, scrollbar, rows and columns for the view rect; the scroll goes back to the top and
    // the cells are filled again.
    virtual void layoutCells();
    // Puts the entries into the cells, then places the cells and the scrollbar for them.
    virtual void fillCells();
    // The text of a cell's entry; out holds kPresetMenuCellTextSize bytes.
    virtual void cellText(int32_t item, char* out);

    // The last notification was a click outside the cells: the browser should close.
    bool clickedOutside() const { return closing != 0; }
    // The entry of the selected cell, -1 for none.
    int32_t selectedItem() const;
    // A cell number, -1 (or any number outside the cells in use) for none.
    void setSelectedCell(int32_t cell);
    void setSelectionColor(const ZYQColor& color) { selectionColor = color; }

    int32_t cellCount() const { return count; }
    int32_t visibleRowCount() const { return visibleRows; }
    int32_t columnCount() const { return columns; }
    int32_t rowsInColumn() const { return rowsPerColumn; }
    int32_t columnWidthPoints() const { return columnWidth; }
    int32_t selectedCell() const { return selected; }
    int32_t hoveredCell() const { return hovered; }
    double scrollRangePoints() const { return scrollRange; }
    double scrollPositionValue() const { return scrollPosition; }
    double cellShiftY() const { return shiftY; }
    double thumbTravel() const { return travel; }
    const ZYQRect& trackRect() const { return track; }
    const ZYQRect& thumbRect() const { return thumb; }
    const ZYQRect& contentRect() const { return content; }
    const ZYQPresetMenuCell& cell(int32_t index) const { return cells[index]; }
    const ZYQColor& getSelectionColor() const { return selectionColor; }

protected:
    // Cells 0 to n - 1 hold entries 0 to n - 1 (n at most 512), then cells and scrollbar are
    // placed; what every fillCells ends with.
    void fillWithCount(int32_t n);
    void layoutCellRects();
    void updateScrollGeometry();
    void drawCells(ZYQDrawContext* context);
    void drawFrame(ZYQDrawContext* context);
    void drawScrollbar(ZYQDrawContext* context);
    // Ends a thumb drag.
    void endDrag() { dragging = 0; }

private:
    // The used cell under a point of the view (the scroll taken back), -1 for none.
    int32_t cellAt(const ZYQPoint& where) const;
    // Thumb and cell shift for the scroll position, clamped to 0..1 first.
    void placeForPosition();
    // The position that puts the thumb's centre at y (0 when the thumb cannot move).
    double positionCentredAt(double y) const;
    // Moves the position by a drag of dy points; false when the thumb cannot move.
    bool dragBy(double dy, bool fine);
    // Tells the browser, the closing flag saying whether the click was outside the cells.
    void notify(bool outside);
    void stepSelection(float distance);
    void scrollSelectionIntoView();

    uint8_t closing = 0;
    uint8_t hasScrollbar = 1;
    ZYQRect track;
    ZYQRect thumb;
    uint8_t scrollbarHover = 0;
    uint8_t dragging = 0;
    double scrollRange = 0.;
    double dragAnchorY = 0.;
    int32_t pressButtons = 0;
    double travel = 0.;
    double scrollPosition = 0.;
    double fineDragFactor = 0.1;
    ZYQColor selectionColor;
    ZYQRect content;
    int32_t rowHeight = 20;
    int32_t columnWidth = 1;
    ZYQPoint cellInset{4., 4.};
    ZYQPoint textOffset{5., -1.};
    double shiftX = 0.;
    double shiftY = 0.;
    int32_t visibleRows = 1;
    int32_t columns = 1;
    int32_t rowsPerColumn = 0;
    int32_t selected = -1;
    int32_t hovered = -1;
    int32_t count = 0;
    ZYQPresetMenuCell cells[kPresetMenuCells];
};
