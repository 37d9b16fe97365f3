/*
 * Draws a scrollable grid of cells, fills it column by column, and turns presses, drags and wheel
 * turns into a selection and a scroll position. layoutCells sizes rows and columns from the view.
 * fillWithCount then assigns the items and runs layoutCellRects, updateScrollGeometry and
 * placeForPosition in that order, each using what the one before set. Cells keep unscrolled
 * rectangles: shiftY, which is scrollPosition in [0, 1] times the non-positive scrollRange, is
 * added when drawing and subtracted when hit testing. Selections and outside presses are reported
 * through notify, while subclasses supply fillCells and cellText.
 */
#include "presetbar/ZYQPresetCustomMenu.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMouseState.h"
#include "gui/engine/ZYQTextCopy.h"
#include "presetbar/PresetBarDrawing.h"
#include "presetbar/PresetBarText.h"
#include "presetbar/PresetBrowserLook.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kScrollbarWidth = 16.;
// The content ends 3 points left of the scrollbar.
constexpr double kContentToTrackEnd = 19.;
constexpr double kMinColumnWidth = 200.;
constexpr double kWheelStep = 0.08;
constexpr float kWheelThreshold = 0.1f;
constexpr ZYQColor kTrackColor = makeZYQColor(0, 0, 0, 60);
constexpr ZYQColor kThumbColor = makeZYQColor(208, 224, 238, 100);
// Top and bottom edges darken towards the frame, one line per point.
constexpr uint8_t kEdgeShadeAlphas[] = {225, 175, 125, 75, 25};

// The integer part of a size or count that may be negative, huge or not a number.
int32_t wholePart(double value) {
    // Clamping before the cast keeps out-of-range doubles away from an undefined conversion: 3e9
    // gives 1000000, and NaN gives 0.
    if (std::isnan(value))
        return 0;
    return static_cast<int32_t>(std::clamp(value, -1e6, 1e6));
}

// NaN and negatives give 0; values above 1 give 1.
double clampUnit(double value) { return value > 0. ? std::min(value, 1.) : 0.; }

ZYQRect shifted(const ZYQRect& rect, double dx, double dy) {
    return {rect.left + dx, rect.top + dy, rect.right + dx, rect.bottom + dy};
}

}  // namespace

ZYQPresetCustomMenu::ZYQPresetCustomMenu(const ZYQRect& rect, int32_t tag)
    : ZYQCustomControl(rect, tag, nullptr), selectionColor(kProductGroupAccent) {
    layoutCells();
}

void ZYQPresetCustomMenu::setViewSize(const ZYQRect& rect) {
    ZYQCustomControl::setViewSize(rect);
    layoutCells();
}

void ZYQPresetCustomMenu::layoutCells() {
    const ZYQRect& r = viewRect;
    content = r;
    // The track takes the rightmost 16 points. Content stops 19 points in, which leaves a 3-point
    // gap that belongs to neither.
    if (hasScrollbar) {
        track = {r.right - kScrollbarWidth, r.top, r.right, r.bottom};
        content.right = r.right - kContentToTrackEnd;
    }
    rowHeight = 20;
    cellInset = {4., 4.};
    textOffset = {5., -1.};
    // Example: a 640 x 300 view with a scrollbar has content 621 wide and 617 usable, which gives
    // 3 columns of 205 points and 15 visible rows.
    const double usableWidth = content.getWidth() - cellInset.x;
    visibleRows = std::max(1, wholePart(r.getHeight() / rowHeight));
    columns = std::max(1, wholePart(usableWidth / kMinColumnWidth));
    columnWidth = std::max(1, wholePart(usableWidth / columns));
    // Any relayout returns the list to its top.
    scrollPosition = 0.;
    shiftX = 0.;
    shiftY = 0.;
    fillCells();
}

void ZYQPresetCustomMenu::fillCells() { fillWithCount(kPresetMenuCells); }

void ZYQPresetCustomMenu::cellText(int32_t, char* out) {
    copyTextTruncated(out, kPresetMenuCellTextSize, "Cell txt");
}

void ZYQPresetCustomMenu::fillWithCount(int32_t n) {
    count = std::clamp(n, 0, kPresetMenuCells);
    for (int32_t i = 0; i < kPresetMenuCells; ++i)
        cells[i].item = i < count ? i : -1;
    if (selected >= count)
        selected = -1;
    if (hovered >= count)
        hovered = -1;
    // Scroll geometry reads rowsPerColumn from the rect layout, and placement reads the thumb and
    // travel that scroll geometry sets.
    layoutCellRects();
    updateScrollGeometry();
    placeForPosition();
}

void ZYQPresetCustomMenu::layoutCellRects() {
    // When the cells would not reach the visible rows, the column height becomes visibleRows - 1.
    // Example: 10 cells, 3 columns and 15 visible rows give 4 at first, so 14 are used and all 10
    // cells fall in column 0.
    rowsPerColumn = (count + columns - 1) / columns;
    if (rowsPerColumn < visibleRows)
        rowsPerColumn = visibleRows - 1;
    const double left = viewRect.left + cellInset.x;
    const double top = viewRect.top + cellInset.y;
    for (int32_t k = 0; k < kPresetMenuCells; ++k) {
        // The rowsPerColumn check keeps the division away from zero for an empty list with one
        // visible row.
        if (k >= count || rowsPerColumn <= 0) {
            cells[k] = {};
            continue;
        }
        const int32_t column = k / rowsPerColumn;
        const int32_t row = k % rowsPerColumn;
        // Cells run down each column in turn. Their rects are offset only by the 4-point inset,
        // never by the scroll.
        cells[k].rect = {left + column * columnWidth, top + row * rowHeight, left + (column + 1) * columnWidth,
                         top + (row + 1) * rowHeight};
    }
}

void ZYQPresetCustomMenu::updateScrollGeometry() {
    // An empty list shows a full thumb rather than dividing by no rows.
    const double fraction = rowsPerColumn > 0 ? clampUnit(static_cast<double>(visibleRows) / rowsPerColumn) : 1.;
    // Example: 15 visible rows of 30 on a 300-point track give a 150-point thumb, 150 points of
    // travel and a scrollRange of -300.
    thumb = {track.left, track.top, track.right, track.top + fraction * track.getHeight()};
    travel = track.getHeight() - thumb.getHeight();
    // Without a selection the list goes back to its top; with one, the position is kept.
    if (selected < 0)
        scrollPosition = 0.;
    // This is the shift that brings the last row to the bottom. It is 0 when all rows fit.
    scrollRange = std::min(0., static_cast<double>(visibleRows - rowsPerColumn) * rowHeight);
}

void ZYQPresetCustomMenu::placeForPosition() {
    // A thumb that fills its track cannot move: the list stays at its top.
    scrollPosition = travel > 0. ? clampUnit(scrollPosition) : 0.;
    const double height = thumb.getHeight();
    // In the example, position 0.5 starts the thumb 75 points down and makes shiftY -150.
    thumb.top = track.top + travel * scrollPosition;
    thumb.bottom = thumb.top + height;
    shiftY = std::clamp(scrollRange * scrollPosition, scrollRange, 0.);
}

double ZYQPresetCustomMenu::positionCentredAt(double y) const {
    if (!(travel > 0.))
        return 0.;
    // Example: a track from 0, a 150-point thumb and 150 points of travel with y at 150 give (150
    // - 75) / 150 = 0.5, so the thumb is centred on the pointer.
    return clampUnit((y - track.top - thumb.getHeight() / 2.) / travel);
}

bool ZYQPresetCustomMenu::dragBy(double dy, bool fine) {
    if (!(travel > 0.))
        return false;
    // The pointer's travel across the track maps to the whole range, scaled by fineDragFactor for
    // a fine drag. The anchor follows the pointer, so the next move measures only the new delta.
    // The caller places the thumb afterwards.
    scrollPosition = clampUnit(scrollPosition + dy / travel * (fine ? fineDragFactor : 1.));
    dragAnchorY += dy;
    return true;
}

int32_t ZYQPresetCustomMenu::selectedItem() const {
    return selected >= 0 && selected < count ? cells[selected].item : -1;
}

void ZYQPresetCustomMenu::setSelectedCell(int32_t cellIndex) {
    selected = cellIndex >= 0 && cellIndex < count ? cellIndex : -1;
}

int32_t ZYQPresetCustomMenu::cellAt(const ZYQPoint& where) const {
    // Hit tests undo the scroll shift. Half-open rects give an edge shared by two cells to one
    // cell only.
    const ZYQPoint inCells{where.x - shiftX, where.y - shiftY};
    for (int32_t i = 0; i < count; ++i)
        if (cells[i].item >= 0 && containsHalfOpen(cells[i].rect, inCells))
            return i;
    return -1;
}

void ZYQPresetCustomMenu::notify(bool outside) {
    // The flag is stored before valueChanged, so anything that call reaches sees whether this was
    // a press outside the cells.
    closing = outside ? 1 : 0;
    valueChanged();
}

void ZYQPresetCustomMenu::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(2.);
    context->setFrameColor(kBrowserLineColor);
    context->setFillColor(kBrowserListFillColor);
    context->drawRect(viewRect, kZYQDrawFilledAndStroked);
    drawCells(context);
    drawFrame(context);
    if (hasScrollbar)
        drawScrollbar(context);
}

void ZYQPresetCustomMenu::drawCells(ZYQDrawContext* context) {
    char text[kPresetMenuCellTextSize];
    const auto drawText = [&](int32_t i, const ZYQRect& where, const ZYQColor& color) {
        cellText(cells[i].item, text);
        // The subclass's cellText must fit in kPresetMenuCellTextSize bytes. The text is then
        // shortened in the middle to the column width.
        elideMiddle(text, columnWidth);
        context->setFontColor(color);
        context->drawString(text, shifted(where, textOffset.x, textOffset.y), kZYQAlignLeft);
    };
    // A cell counts as visible when any part of it overlaps the content vertically, so
    // half-scrolled rows are drawn too.
    const auto visibleRect = [&](int32_t i, ZYQRect* out) {
        *out = shifted(cells[i].rect, shiftX, shiftY);
        return cells[i].item >= 0 && out->bottom > content.top && out->top < content.bottom;
    };
    context->setFont(gBrowserFontArial14);
    ZYQRect where;
    for (int32_t i = 0; i < count; ++i)
        if (visibleRect(i, &where))
            drawText(i, where, kLabelTextColor);
    // The selected cell is painted over its plain text, and its text is drawn again in the bright
    // colour. The hover outline comes last, so it stays on top.
    if (selected >= 0 && selected < count && visibleRect(selected, &where)) {
        context->setFillColor(selectionColor);
        makeRoundedRectPolygon(where, kZYQDrawFilled, context, kBrowserCornerRadius);
        drawText(selected, where, kOverlayBrightTextColor);
    }
    if (hovered >= 0 && hovered < count && visibleRect(hovered, &where)) {
        context->setFrameColor(kBrowserLineColor);
        makeRoundedRectPolygon(where, kZYQDrawStroked, context, kBrowserCornerRadius);
    }
}

void ZYQPresetCustomMenu::drawFrame(ZYQDrawContext* context) {
    const ZYQRect& r = viewRect;
    context->setLineWidth(1.5);
    double inset = 0.5;
    // Five lines per edge, at insets from 0.5 to 4.5, with alpha falling from 225 to 25 towards
    // the inside. The 2-point outline then covers the outermost line.
    for (uint8_t alpha : kEdgeShadeAlphas) {
        context->setFrameColor(makeZYQColor(0, 0, 0, alpha));
        context->drawLine({r.left + 1., r.top + inset}, {r.right - 1., r.top + inset});
        context->drawLine({r.left + 1., r.bottom - inset}, {r.right - 1., r.bottom - inset});
        inset += 1.;
    }
    context->setLineWidth(2.);
    context->setFrameColor(kLabelTextColor);
    context->drawRect(r, kZYQDrawStroked);
}

void ZYQPresetCustomMenu::drawScrollbar(ZYQDrawContext* context) {
    context->setFillColor(kTrackColor);
    context->drawRect({track.left + 1., track.top + 2., track.right - 1., track.bottom - 2.}, kZYQDrawFilled);
    context->setFrameColor(kBrowserLineColor);
    context->setFillColor(scrollbarHover ? kBrowserLineColor : kThumbColor);
    makeRoundedRectPolygon({thumb.left + 3., thumb.top + 2., thumb.right - 3., thumb.bottom - 2.},
                           kZYQDrawFilledAndStroked, context, kBrowserCornerRadius);
}

int32_t ZYQPresetCustomMenu::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandledNoMoreEvents;
    if (containsHalfOpen(content, where)) {
        const int32_t hit = cellAt(where);
        // A hit selects the cell, zeroes the value and reports a selection. Returning handled
        // keeps the following mouse events coming.
        if (hit >= 0) {
            selected = hit;
            setValue(0.);
            notify(false);
            redrawPeer();
            return kZYQMouseHandled;
        }
        // A press on empty space inside the list is reported as a press outside.
        notify(true);
        redrawPeer();
        endDrag();
        return kZYQMouseHandledNoMoreEvents;
    }
    if (hasScrollbar && containsClosed(track, where)) {
        dragAnchorY = where.y;
        // A plain press records the buttons and runs the move handler, which starts a drag when
        // the press is on the thumb. A Control press moves the thumb's centre to the pointer.
        if (!(buttons & kZYQControl)) {
            pressButtons = buttons;
            onMouseMoved(where, buttons);
            return kZYQMouseHandled;
        }
        scrollPosition = positionCentredAt(where.y);
        placeForPosition();
        redrawPeer();
        return kZYQMouseHandled;
    }
    // Anything else, the 3-point gap included, is reported as a press outside.
    notify(true);
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQPresetCustomMenu::onMouseMoved(const ZYQPoint& where, const int32_t& buttons) {
    hovered = -1;
    // Once a drag runs, it continues even when the pointer leaves the track.
    if ((hasScrollbar && containsClosed(track, where)) || dragging) {
        scrollbarHover = 1;
        // A drag needs the left button both at the press and now. After onMouseUp clears
        // pressButtons, moves only update the hover state.
        if ((pressButtons & kZYQLeftButton) && (buttons & kZYQLeftButton)) {
            const bool fine = (buttons & kZYQShift) != 0;
            const bool anchorOnThumb = dragAnchorY >= thumb.top && dragAnchorY <= thumb.bottom;
            // While the anchor lies on the thumb, the drag follows the pointer. Once the anchor is
            // off the thumb, a fine drag keeps following, while a plain drag centres the thumb on
            // the previous anchor and moves the anchor to the pointer.
            if (anchorOnThumb) {
                dragging = dragBy(where.y - dragAnchorY, fine) ? 1 : 0;
            } else if (dragging && fine) {
                dragBy(where.y - dragAnchorY, fine);
            } else if (dragging) {
                scrollPosition = positionCentredAt(dragAnchorY);
                dragAnchorY = where.y;
            }
        }
        placeForPosition();
    } else if (containsHalfOpen(content, where)) {
        hovered = cellAt(where);
        scrollbarHover = 0;
    }
    // Over neither the track nor the content, scrollbarHover keeps its last value.
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQPresetCustomMenu::onMouseUp(const ZYQPoint&, const int32_t&) {
    endDrag();
    // Clearing pressButtons stops later moves from dragging.
    pressButtons = 0;
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQPresetCustomMenu::onMouseExited(const ZYQPoint& where, const int32_t& buttons) {
    ZYQCustomControl::onMouseExited(where, buttons);
    hovered = -1;
    scrollbarHover = 0;
    redrawPeer();
    return kZYQMouseHandled;
}

bool ZYQPresetCustomMenu::onWheel(const ZYQPoint& where, float distance, const int32_t& buttons) {
    scrollbarHover = 0;
    endDrag();
    // Shift with the pointer over the content steps the selection instead of scrolling.
    const bool inContent = containsHalfOpen(content, where);
    if (inContent && (buttons & kZYQShift)) {
        // Nothing to step through in an empty list.
        if (count > 0 && std::fabs(distance) > kWheelThreshold)
            stepSelection(distance);
    } else if (inContent || (hasScrollbar && containsClosed(track, where))) {
        // A positive distance scrolls towards the top. Each turn beyond ±0.1 moves 0.08 of the
        // range, which is 24 points when scrollRange is -300, and placeForPosition clamps the
        // result.
        if (distance > kWheelThreshold)
            scrollPosition -= kWheelStep;
        else if (distance < -kWheelThreshold)
            scrollPosition += kWheelStep;
        placeForPosition();
        scrollbarHover = 1;
    }
    redrawPeer();
    // The wheel event is always taken, even when the pointer is over neither the list nor the
    // track.
    return true;
}

void ZYQPresetCustomMenu::stepSelection(float distance) {
    // Needs count > 0, because std::clamp needs 0 <= count - 1. From no selection (-1), either
    // direction lands on cell 0, since -2 and 0 both clamp to 0.
    const int32_t next = distance > 0.f ? selected - 1 : selected + 1;
    selected = std::clamp(next, 0, count - 1);
    setValue(0.);
    notify(false);
    scrollSelectionIntoView();
}

void ZYQPresetCustomMenu::scrollSelectionIntoView() {
    if (selected < 0 || selected >= count)
        return;
    const ZYQRect& rect = cells[selected].rect;
    double shift = shiftY;
    // Only the vertical shift matters, because rows sit at the same heights in every column.
    if (rect.top + shift < content.top)
        shift = content.top - rect.top;
    if (rect.bottom + shift > content.bottom)
        shift = content.bottom - rect.bottom;
    shift = std::clamp(shift, scrollRange, 0.);
    // The shift is turned back into a position. Example: content from 0 to 300, the selected cell
    // from 404 to 424, shiftY 0 and scrollRange -300 give a shift of -124 and a position of about
    // 0.41.
    scrollPosition = scrollRange < 0. ? shift / scrollRange : 0.;
    placeForPosition();
}
