/*
 * Draws an open option menu and its open submenus as one modal view that covers the whole frame,
 * then turns mouse and key events into hover, navigation and a choice. levels is a stack: level 0
 * is the root menu placed below the menu view, and each later level is a submenu placed beside the
 * entry it came from. openSubmenu and closeLevelsAfter keep that stack a single chain and keep
 * each submenu's popupOpen flag in step with it. Every way out goes through close, which closes
 * the submenus at once but ends the session and reports the choice only after the current event
 * has been handled.
 */
#include "vstgui/OptionMenuPopup.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/FontMeasure.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
constexpr CCoord kPadding = 8.;
constexpr CCoord kCheckWidth = 14.;
constexpr CCoord kArrowWidth = 12.;
const CColor kListBackground(40, 41, 45, 245);
const CColor kListFrame(120, 120, 125, 255);
const CColor kHoverFill(50, 88, 141, 255);
const CColor kItemText(230, 230, 230, 255);
const CColor kDisabledText(130, 130, 130, 255);
}  // namespace

bool OptionMenuPopup::open(COptionMenu* menu) {
    CFrame* frame = menu->getFrame();
    if (!frame)
        return false;
    // A zoom of zero or less is treated as 1, so the division below can never be by zero.
    const double zoom = frame->getZoom() > 0. ? frame->getZoom() : 1.;
    Level root = layOut(menu, menu->getWidth());
    // The view covers the whole frame in content coordinates, so a click anywhere outside the
    // lists still reaches it and closes the menu.
    auto* popup = new OptionMenuPopup(CRect(0., 0., frame->getWidth() / zoom, frame->getHeight() / zoom), root);
    popup->placeBelow(popup->levels[0], menu);
    auto session = frame->beginModalViewSession(popup);
    if (!session) {
        // No session took the popup, so the reference that new created is released here.
        popup->forget();
        return false;
    }
    // Kept so that close can end exactly this session.
    popup->session = *session;
    return true;
}

OptionMenuPopup::OptionMenuPopup(const CRect& frameArea, Level root) : CView(frameArea), area(frameArea) {
    setWantsFocus(false);
    levels.push_back(std::move(root));
}

// A popup ended with its frame still leaves no submenu marked open.
OptionMenuPopup::~OptionMenuPopup() {
    // Starts at 1 because only submenus get popupOpen set by openSubmenu; the root menu's flag is
    // not touched here.
    for (size_t i = 1; i < levels.size(); ++i)
        levels[i].menu->popupOpen = false;
}

// Sizes the list: the entries per column of the menu (all in one column without a limit), every
// column as wide as the widest entry.
OptionMenuPopup::Level OptionMenuPopup::layOut(COptionMenu* menu, CCoord minimumWidth) {
    Level level;
    level.menu = menu;
    const int32_t count = menu->getNbEntries();
    const int32_t limit = menu->getNbItemsPerColumn();
    // At least one row, so an empty menu never divides by zero; 10 entries with 4 per column give
    // 4 rows and 3 columns.
    level.rows = std::max(1, limit > 0 ? std::min(count, limit) : count);
    const int32_t columns = (count + level.rows - 1) / level.rows;
    bool hasSubmenus = false;
    double textWidth = 0.;
    for (int32_t i = 0; i < count; ++i) {
        CMenuItem* item = menu->getEntry(i);
        hasSubmenus = hasSubmenus || item->getSubmenu();
        textWidth = std::max(textWidth, measureStringWidth(menu->getFont(), item->getTitle().getString()));
    }
    // Each column holds its text, padding on both sides, room for the check mark and, when any
    // entry has a submenu, room for the arrow.
    level.columnWidth = textWidth + 2. * kPadding + kCheckWidth + (hasSubmenus ? kArrowWidth : 0.);
    if (columns <= 1)
        level.columnWidth = std::max(level.columnWidth, minimumWidth - 2.);
    // The list sits at the origin until placeBelow or placeBeside moves it; the 2 added to each
    // side is for the border.
    level.listRect = CRect(0., 0., columns * level.columnWidth + 2., level.rows * kItemHeight + 2.);
    return level;
}

// Below the menu, or above it when there is no room below; inside the frame sideways.
void OptionMenuPopup::placeBelow(Level& level, const COptionMenu* menu) const {
    const double width = level.listRect.getWidth();
    const double height = level.listRect.getHeight();
    CPoint origin = menu->getViewSize().getBottomLeft();
    menu->localToFrame(origin);
    // Flipping subtracts the menu's height to reach its top edge, then the list's height, and
    // clamps to the frame's top.
    if (origin.y + height > area.bottom)
        origin.y = std::max(area.top, origin.y - menu->getHeight() - height);
    // The right-edge limit is applied first and the left one last, so a list wider than the frame
    // starts at the left edge.
    origin.x = std::max(area.left, std::min(origin.x, area.right - width));
    level.listRect = CRect(origin.x, origin.y, origin.x + width, origin.y + height);
}

// To the right of the entry, or to its left when there is no room; its first entry level with
// the entry unless that runs past the frame's bottom.
void OptionMenuPopup::placeBeside(Level& level, const CRect& item) const {
    const double width = level.listRect.getWidth();
    const double height = level.listRect.getHeight();
    // One pixel away, so the submenu's border does not cover the entry's own list.
    double x = item.right + 1.;
    if (x + width > area.right)
        x = item.left - 1. - width;
    x = std::max(area.left, x);
    // One pixel up offsets the submenu's top border, so its first entry is level with the parent
    // entry.
    double y = item.top - 1.;
    if (y + height > area.bottom)
        y = std::max(area.top, area.bottom - height);
    level.listRect = CRect(x, y, x + width, y + height);
}

COptionMenu* OptionMenuPopup::getMenu(int32_t level) const { return levels.at(static_cast<size_t>(level)).menu.get(); }

const CRect& OptionMenuPopup::getListRect(int32_t level) const {
    return levels.at(static_cast<size_t>(level)).listRect;
}

int32_t OptionMenuPopup::getHoveredIndex(int32_t level) const {
    return levels.at(static_cast<size_t>(level)).hovered;
}

int32_t OptionMenuPopup::getColumnCount(int32_t level) const {
    const Level& l = levels.at(static_cast<size_t>(level));
    return (l.menu->getNbEntries() + l.rows - 1) / l.rows;
}

CRect OptionMenuPopup::getItemRect(int32_t index, int32_t level) const {
    const Level& l = levels.at(static_cast<size_t>(level));
    // Entries run down columns first: with 4 rows, index 6 is in column 1, row 2, one column width
    // and two item heights from the list's inner corner.
    const double left = l.listRect.left + 1. + (index / l.rows) * l.columnWidth;
    const double top = l.listRect.top + 1. + (index % l.rows) * kItemHeight;
    return CRect(left, top, left + l.columnWidth, top + kItemHeight);
}

bool OptionMenuPopup::selectable(const Level& level, int32_t index) const {
    CMenuItem* item = level.menu->getEntry(index);
    // A missing entry counts as not selectable, so callers may pass -1 for "nothing".
    return item && item->isSelectable();
}

COptionMenu* OptionMenuPopup::submenuOf(const Level& level, int32_t index) const {
    CMenuItem* item = level.menu->getEntry(index);
    return item && item->isSelectable() ? item->getSubmenu() : nullptr;
}

int32_t OptionMenuPopup::levelAt(const CPoint& where) const {
    // Searches from the deepest level down, because later submenus are drawn over earlier lists
    // and take clicks where they overlap.
    for (auto i = static_cast<int32_t>(levels.size()) - 1; i >= 0; --i)
        if (levels[static_cast<size_t>(i)].listRect.pointInside(where))
            return i;
    return -1;
}

int32_t OptionMenuPopup::entryAt(int32_t level, const CPoint& where) const {
    const Level& l = levels[static_cast<size_t>(level)];
    // floor and not truncation, so a point just left of or above the inner edge gives -1 instead
    // of column or row 0.
    const auto column = static_cast<int32_t>(std::floor((where.x - l.listRect.left - 1.) / l.columnWidth));
    const auto row = static_cast<int32_t>(std::floor((where.y - l.listRect.top - 1.) / kItemHeight));
    if (column < 0 || column >= getColumnCount(level) || row < 0 || row >= l.rows)
        return -1;
    const int32_t index = column * l.rows + row;
    // The last column may be short, so a cell past the final entry is no entry.
    return index < l.menu->getNbEntries() ? index : -1;
}

// The mouse over an entry: it is hovered when it can be chosen, and its submenu opens (or stays
// open); any other submenu closes.
void OptionMenuPopup::hover(int32_t level, int32_t index) {
    Level& l = levels[static_cast<size_t>(level)];
    // Unselectable entries such as separators and titles are never shown as hovered.
    l.hovered = selectable(l, index) ? index : -1;
    COptionMenu* submenu = submenuOf(l, l.hovered);
    const auto next = static_cast<size_t>(level) + 1;
    // When the hovered entry's submenu is already open at the next level, it is kept and only its
    // own submenus close, so moving across its entry does not reopen it.
    if (submenu && next < levels.size() && levels[next].menu == submenu)
        closeLevelsAfter(level + 1);
    else if (submenu)
        openSubmenu(level, l.hovered);
    else
        closeLevelsAfter(level);
    invalid();
}

bool OptionMenuPopup::openSubmenu(int32_t level, int32_t index) {
    // Deeper levels close first, so the new submenu always becomes the level directly after its
    // parent.
    closeLevelsAfter(level);
    COptionMenu* submenu = submenuOf(levels[static_cast<size_t>(level)], index);
    if (!submenu || submenu->getNbEntries() == 0)
        return false;
    // A minimum width of 0 lets a submenu be as narrow as its entries need.
    Level next = layOut(submenu, 0.);
    placeBeside(next, getItemRect(index, level));
    submenu->popupOpen = true;
    levels.push_back(std::move(next));
    invalid();
    return true;
}

void OptionMenuPopup::closeLevelsAfter(int32_t level) {
    // Keeps levels 0 through level, clearing popupOpen on every submenu it removes.
    while (levels.size() > static_cast<size_t>(level) + 1) {
        levels.back().menu->popupOpen = false;
        levels.pop_back();
        invalid();
    }
}

int32_t OptionMenuPopup::nearestSelectable(const Level& level, int32_t index) const {
    for (int32_t i = index; i < level.menu->getNbEntries(); ++i)
        if (selectable(level, i))
            return i;
    for (int32_t i = index - 1; i >= 0; --i)
        if (selectable(level, i))
            return i;
    return -1;
}

// Up and Down walk the deepest list in entry order, on into the next column.
void OptionMenuPopup::moveVertically(int32_t step) {
    Level& l = levels.back();
    const int32_t count = l.menu->getNbEntries();
    // With nothing hovered, Down starts at the first entry and Up at the last; when no selectable
    // entry is found, hovered stays as it was.
    int32_t i = l.hovered >= 0 ? l.hovered + step : (step > 0 ? 0 : count - 1);
    for (; i >= 0 && i < count; i += step) {
        if (selectable(l, i)) {
            l.hovered = i;
            invalid();
            return;
        }
    }
}

// Left and Right go to the same row of the neighbouring column (its last entry when that column
// is shorter); nothing when there is no such column.
void OptionMenuPopup::moveToColumn(int32_t step) {
    Level& l = levels.back();
    // With nothing hovered, the move starts from entry 0.
    const int32_t from = std::max(0, l.hovered);
    const int32_t column = from / l.rows + step;
    if (column < 0 || column >= getColumnCount(getLevelCount() - 1))
        return;
    // With 10 entries in 4 rows, moving right from index 7 aims at 11, which is clamped to the
    // last entry, 9.
    const int32_t target = std::min(column * l.rows + from % l.rows, l.menu->getNbEntries() - 1);
    const int32_t index = nearestSelectable(l, target);
    if (index >= 0) {
        l.hovered = index;
        invalid();
    }
}

void OptionMenuPopup::draw(CDrawContext* context) {
    if (!context)
        return;
    // Levels are drawn from the root outwards, so each submenu paints over the lists before it.
    for (int32_t level = 0; level < getLevelCount(); ++level)
        drawLevel(context, level);
    setDirty(false);
}

void OptionMenuPopup::drawLevel(CDrawContext* context, int32_t index) const {
    const Level& level = levels[static_cast<size_t>(index)];
    context->setFillColor(kListBackground);
    context->setFrameColor(kListFrame);
    context->setLineWidth(1.);
    context->drawRect(level.listRect, kDrawFilledAndStroked);
    COptionMenu* menu = level.menu.get();
    context->setFont(menu->getFont());
    for (int32_t i = 0; i < menu->getNbEntries(); ++i) {
        CMenuItem* item = menu->getEntry(i);
        const CRect r = getItemRect(i, index);
        if (item->isSeparator()) {
            context->setFrameColor(kListFrame);
            const double y = r.top + r.getHeight() / 2.;
            context->drawLine(CPoint(r.left + 4., y), CPoint(r.right - 4., y));
            continue;
        }
        if (i == level.hovered) {
            context->setFillColor(kHoverFill);
            context->drawRect(r, kDrawFilled);
        }
        context->setFontColor(item->isSelectable() ? kItemText : kDisabledText);
        // A checked item gets one mark; the menu's current item that is not checked gets the
        // other.
        if (item->isChecked() || i == menu->getCurrentIndex(true))
            context->drawString(item->isChecked() ? "\xE2\x9C\x93" : "\xE2\x80\xA2",
                                CRect(r.left + 2., r.top, r.left + kCheckWidth, r.bottom), kCenterText);
        if (item->getSubmenu())
            context->drawString("\xE2\x96\xB8", CRect(r.right - kArrowWidth, r.top, r.right - 2., r.bottom),
                                kCenterText);
        CRect textRect(r.left + kCheckWidth + 2., r.top, r.right - 2., r.bottom);
        context->drawString(item->getTitle().data(), textRect, item->isTitle() ? kCenterText : kLeftText);
    }
}

CMouseEventResult OptionMenuPopup::onMouseDown(CPoint& where, const CButtonState& buttons) {
    // Any other button is consumed with nothing done.
    if (!buttons.isLeftButton() && !buttons.isRightButton())
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    const int32_t level = levelAt(where);
    if (level < 0) {
        close(nullptr, -1);
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    const Level& l = levels[static_cast<size_t>(level)];
    const int32_t index = entryAt(level, where);
    // An entry with a submenu opens it and does not close the popup; separators and disabled
    // entries do nothing.
    if (submenuOf(l, index))
        hover(level, index);
    else if (selectable(l, index))
        close(l.menu.get(), index);
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult OptionMenuPopup::onMouseMoved(CPoint& where, const CButtonState&) {
    const int32_t level = levelAt(where);
    if (level >= 0) {
        const int32_t index = entryAt(level, where);
        // Only a change of entry reaches hover, so small moves within one entry do not reopen or
        // redraw anything; outside every list the hover stays.
        if (index != levels[static_cast<size_t>(level)].hovered)
            hover(level, index);
    }
    return kMouseEventHandled;
}

// Keys act on the deepest open list. Right and Return open the hovered entry's submenu; Left in
// the first column goes back to the list it came from.
int32_t OptionMenuPopup::onKeyDown(VstKeyCode& keyCode) {
    const auto deepest = static_cast<int32_t>(levels.size()) - 1;
    Level& l = levels.back();
    switch (keyCode.virt) {
        case VKEY_ESCAPE:
            close(nullptr, -1);
            break;
        case VKEY_RETURN:
        case VKEY_ENTER:
            // After a submenu opens, moveVertically(1) on the new deepest level hovers its first
            // selectable entry.
            if (submenuOf(l, l.hovered)) {
                if (openSubmenu(deepest, l.hovered))
                    moveVertically(1);
            } else {
                // Return with nothing hovered closes with no menu and -1, just as Escape does.
                close(l.hovered >= 0 ? l.menu.get() : nullptr, l.hovered);
            }
            break;
        case VKEY_UP:
        case VKEY_DOWN:
            moveVertically(keyCode.virt == VKEY_UP ? -1 : 1);
            break;
        case VKEY_RIGHT:
            if (submenuOf(l, l.hovered)) {
                if (openSubmenu(deepest, l.hovered))
                    moveVertically(1);
            } else {
                moveToColumn(1);
            }
            break;
        case VKEY_LEFT:
            // hovered at or past rows means a column other than the first; -1 counts as the first
            // column.
            if (l.hovered >= l.rows)
                moveToColumn(-1);
            else if (deepest > 0)
                closeLevelsAfter(deepest - 1);
            break;
        default:
            break;
    }
    // Every key is reported as handled while the popup is open.
    return 1;
}

// Ends the session and reports the choice once the current event is done, so that the popup
// is never released while it still handles the event. Open submenus close at once.
void OptionMenuPopup::close(COptionMenu* chosenMenu, int32_t index) {
    // Only the first close counts; a second event before the deferred finish runs cannot report a
    // second choice.
    if (closing)
        return;
    closing = true;
    // The shared pointers taken into finish keep the chosen and root menus alive until the
    // deferred report.
    SharedPointer<COptionMenu> chosen(chosenMenu);
    SharedPointer<COptionMenu> root = levels.front().menu;
    closeLevelsAfter(0);
    CFrame* frame = getFrame();
    // The session id is copied, because ending the session may release this popup before root is
    // told.
    const ModalViewSessionID id = session;
    auto finish = [frame, root, chosen, id, index]() {
        if (frame)
            frame->endModalViewSession(id);
        root->popupClosed(chosen.get(), index);
    };
    if (frame)
        frame->doAfterEventProcessing(finish);
    else
        finish();
}

}  // namespace VSTGUI
