/*
 * Draws a menu of items stacked downward, each itemHeight tall, and maps clicks to a value.
 * addItem and setViewSize lay items out by stepping nextItemRect down one slot per item. setValue
 * and onMouseDown convert between a value from 0 to 1 and selectedIndex in items.size() - 1 steps.
 * Mouse moves track hoveredIndex for an outline. Headings are drawn centred and cannot be chosen.
 * A click closes the menu through the handler before the edit is reported.
 */
#include "gui/engine/ZYQModalOptionMenu.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQModalOptionMenuPackageHandler.h"
#include "gui/engine/ZYQPalettes.h"
#include "gui/engine/ZYQTextCopy.h"

#include <algorithm>
#include <cmath>

namespace {

// Edges count as inside.
bool contains(const ZYQRect& r, const ZYQPoint& p) {
    return p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom;
}

ZYQRect moved(const ZYQRect& r, const ZYQPoint& by) {
    return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y};
}

}  // namespace

ZYQModalOptionMenu::ZYQModalOptionMenu(const ZYQRect& rect, int32_t tag)
    : ZYQCustomControl(rect, tag, nullptr), menuRect(rect), itemWidth(rect.getWidth() - 8.) {
    // Starts one slot above the first item, because addItem moves it down before use; the first
    // item thus lands at top + margins.y. Items are itemWidth wide, the view width minus 8.
    nextItemRect = {rect.left + margins.x, rect.top + margins.y - itemHeight, rect.left + margins.x + itemWidth,
                    rect.top + margins.y};
}

// The handler is only forgotten here, not deleted.
ZYQModalOptionMenu::~ZYQModalOptionMenu() { handler = nullptr; }

void ZYQModalOptionMenu::addItem(const char* title, uint8_t heading, int32_t id) {
    ZYQModalOptionMenuItem item{};
    // Copies into the fixed title buffer, bounded by its size.
    copyTextTruncated(item.title, sizeof item.title, title);
    nextItemRect.top += itemHeight;
    nextItemRect.bottom += itemHeight;
    item.rect = nextItemRect;
    item.heading = heading;
    item.id = id;
    items.push_back(item);
    layoutPending = true;
}

void ZYQModalOptionMenu::setValue(double newValue) {
    ZYQBaseControl::setValue(newValue);
    const double n = static_cast<double>(items.size());
    // Rounds value * (n - 1) to the nearest index. With 5 items, 0.6 gives trunc(2.4 + 0.5) = 2
    // and 0.7 gives trunc(2.8 + 0.5) = 3.
    const double index = std::trunc(newValue * (n - 1.) + 0.5);
    // Fewer than two items, a negative value or an index past the last item clears both selection
    // and hover, without a redraw.
    if (items.size() >= 2 && newValue >= 0. && index < n) {
        selectedIndex = static_cast<int32_t>(index);
        hoveredIndex = -1;
        redrawPeer();
    } else {
        selectedIndex = hoveredIndex = -1;
    }
}

void ZYQModalOptionMenu::setTag(int32_t newTag) {
    // Negative or unchanged tags are ignored; a new tag is passed on to the peer and the handler
    // too.
    if (newTag == tag || newTag < 0)
        return;
    tag = newTag;
    if (engineView)
        engineView->setTag(newTag);
    if (handler)
        handler->setTag(newTag);
}

void ZYQModalOptionMenu::setViewSize(const ZYQRect& rect) {
    viewRect = rect;
    if (engineView)
        engineView->setViewSize(rect);
    setMouseableArea(rect);
    menuRect = rect;
    nextItemRect = {rect.left + margins.x, rect.top + margins.y - itemHeight, rect.left + margins.x + itemWidth,
                    rect.top + margins.y};
    // Items are restacked from the new top in their existing order; their width stays at itemWidth
    // from construction.
    for (ZYQModalOptionMenuItem& item : items) {
        nextItemRect.top += itemHeight;
        nextItemRect.bottom += itemHeight;
        item.rect = nextItemRect;
    }
}

void ZYQModalOptionMenu::drawRoundedItem(ZYQDrawContext* context, const ZYQRect& rect, int32_t mode) {
    ZYQGraphicsPath* path = context->createGraphicsPath();
    if (!path)
        return;
    // The radius is at most 4, or half the shorter side for small rects, so a 6-point-tall item
    // gets 3.
    const double radius = std::min(std::min(rect.getWidth(), rect.getHeight()) / 2., 4.);
    path->addRoundRect(rect, radius);
    context->drawGraphicsPath(path, mode);
    path->release();
}

void ZYQModalOptionMenu::drawItems(ZYQDrawContext* context) {
    if (!context)
        return;
    // Titles are drawn first, then the selected item is painted over its own title, then the hover
    // outline goes on top.
    context->setFontColor(kMenuItemTextColor);
    context->setFont(gFontArial12);
    for (const ZYQModalOptionMenuItem& item : items) {
        if (item.heading) {
            context->setFontColor(kMenuHeadingTextColor);
            // Headings are centred and nudged up one point.
            context->drawString(item.title, moved(item.rect, {0., -1.}), kZYQAlignCenter);
        } else {
            context->setFontColor(kMenuItemTextColor);
            context->drawString(item.title, moved(item.rect, textOffset), kZYQAlignLeft);
        }
    }
    const int32_t count = static_cast<int32_t>(items.size());
    if (selectedIndex >= 0 && selectedIndex < count) {
        const ZYQModalOptionMenuItem& item = items[selectedIndex];
        // The highlight is drawn only when the selected item overlaps the menu vertically.
        if (item.rect.bottom >= menuRect.top && menuRect.bottom >= item.rect.top) {
            context->setFillColor(kMenuSelectedFillColor);
            drawRoundedItem(context, item.rect, kZYQPathFilled);
            context->setFontColor(kMenuSelectedTextColor);
            context->drawString(item.title, moved(item.rect, textOffset), kZYQAlignLeft);
        }
    }
    if (hoveredIndex >= 0 && hoveredIndex < count) {
        context->setFrameColor(kMenuFrameColor);
        drawRoundedItem(context, items[hoveredIndex].rect, kZYQPathStroked);
    }
}

void ZYQModalOptionMenu::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(2.);
    context->setFrameColor(kMenuFrameColor);
    context->setFillColor(kMenuBackgroundColor);
    context->drawRect(viewRect, kZYQDrawFilledAndStroked);
    drawItems(context);
}

// Returns -1 outside menuRect or over headings and gaps; otherwise the first non-heading item
// containing the point.
int32_t ZYQModalOptionMenu::choiceAt(const ZYQPoint& where) const {
    if (!contains(menuRect, where))
        return -1;
    for (size_t i = 0; i < items.size(); ++i)
        if (!items[i].heading && contains(items[i].rect, where))
            return static_cast<int32_t>(i);
    return -1;
}

void ZYQModalOptionMenu::closeThroughHandler() {
    if (!handler)
        return;
    // Hides first, then marks the shell dirty.
    handler->hideMenu();
    handler->setDirty(true);
}

int32_t ZYQModalOptionMenu::onMouseMoved(const ZYQPoint& where, const int32_t&) {
    const int32_t hovered = choiceAt(where);
    // Invalidates only when the hovered index changes, so moving within one item costs no redraw.
    if (hovered != hoveredIndex) {
        hoveredIndex = hovered;
        if (engineView)
            engineView->invalid();
    }
    return kZYQMouseHandled;
}

int32_t ZYQModalOptionMenu::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    // Other buttons are consumed without closing the menu.
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandled;
    const int32_t chosen = choiceAt(where);
    // A menu of fewer than two items has no value for its choice: it closes as on a click elsewhere.
    if (chosen >= 0 && items.size() >= 2) {
        selectedIndex = chosen;
        // The inverse of setValue: with 5 items, choosing index 3 gives 3 / 4 = 0.75, which
        // setValue maps back to 3.
        value = static_cast<double>(chosen) / static_cast<double>(items.size() - 1);
        closeThroughHandler();
        beginEdit();
        valueChanged();
        endEdit();
    } else {
        closeThroughHandler();
        // Notifies even though no choice was made, with the value unchanged.
        valueChanged();
    }
    // The hover is cleared after any left press.
    hoveredIndex = -1;
    redrawPeer();
    return kZYQMouseHandledNoMoreEvents;
}

int32_t ZYQModalOptionMenu::onMouseEntered(const ZYQPoint&, const int32_t&) { return kZYQMouseHandled; }

int32_t ZYQModalOptionMenu::onMouseExited(const ZYQPoint&, const int32_t&) {
    // Leaving drops the hover outline.
    hoveredIndex = -1;
    redrawPeer();
    return kZYQMouseHandled;
}
