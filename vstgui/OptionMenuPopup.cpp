#include "vstgui/OptionMenuPopup.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/FontMeasure.h"

#include <algorithm>

namespace VSTGUI {

namespace {
constexpr CCoord kPadding = 8.;
constexpr CCoord kCheckWidth = 14.;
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
    const double zoom = frame->getZoom() > 0. ? frame->getZoom() : 1.;
    const CRect area(0., 0., frame->getWidth() / zoom, frame->getHeight() / zoom);
    double width = menu->getWidth();
    for (int32_t i = 0; i < menu->getNbEntries(); ++i)
        width = std::max(width, measureStringWidth(menu->getFont(), menu->getEntry(i)->getTitle().getString()) +
                                    2. * kPadding + kCheckWidth);
    const double height = menu->getNbEntries() * kItemHeight + 2.;
    CPoint origin = menu->getViewSize().getBottomLeft();
    menu->localToFrame(origin);
    if (origin.y + height > area.bottom)  // open above when there is no room below
        origin.y = std::max(area.top, origin.y - menu->getHeight() - height);
    origin.x = std::max(area.left, std::min(origin.x, area.right - width));
    auto* popup = new OptionMenuPopup(menu, area, CRect(origin.x, origin.y, origin.x + width, origin.y + height));
    auto session = frame->beginModalViewSession(popup);
    if (!session) {
        popup->forget();
        return false;
    }
    popup->session = *session;
    return true;
}

OptionMenuPopup::OptionMenuPopup(COptionMenu* menu, const CRect& frameArea, const CRect& list)
    : CView(frameArea), menu(menu), listRect(list) {
    setWantsFocus(false);
}

CRect OptionMenuPopup::getItemRect(int32_t index) const {
    const double top = listRect.top + 1. + index * kItemHeight;
    return CRect(listRect.left + 1., top, listRect.right - 1., top + kItemHeight);
}

int32_t OptionMenuPopup::itemAt(const CPoint& where) const {
    if (!listRect.pointInside(where))
        return -1;
    const auto index = static_cast<int32_t>((where.y - listRect.top - 1.) / kItemHeight);
    CMenuItem* item = menu->getEntry(index);
    return item && item->isSelectable() ? index : -1;
}

void OptionMenuPopup::draw(CDrawContext* context) {
    if (!context)
        return;
    context->setFillColor(kListBackground);
    context->setFrameColor(kListFrame);
    context->setLineWidth(1.);
    context->drawRect(listRect, kDrawFilledAndStroked);
    context->setFont(menu->getFont());
    for (int32_t i = 0; i < menu->getNbEntries(); ++i) {
        CMenuItem* item = menu->getEntry(i);
        const CRect r = getItemRect(i);
        if (item->isSeparator()) {
            context->setFrameColor(kListFrame);
            const double y = r.top + r.getHeight() / 2.;
            context->drawLine(CPoint(r.left + 4., y), CPoint(r.right - 4., y));
            continue;
        }
        if (i == hovered) {
            context->setFillColor(kHoverFill);
            context->drawRect(r, kDrawFilled);
        }
        context->setFontColor(item->isSelectable() ? kItemText : kDisabledText);
        if (item->isChecked() || i == menu->getCurrentIndex(true))
            context->drawString(item->isChecked() ? "\xE2\x9C\x93" : "\xE2\x80\xA2",
                                CRect(r.left + 2., r.top, r.left + kCheckWidth, r.bottom), kCenterText);
        CRect textRect(r.left + kCheckWidth + 2., r.top, r.right - 2., r.bottom);
        context->drawString(item->getTitle().data(), textRect, item->isTitle() ? kCenterText : kLeftText);
    }
    setDirty(false);
}

CMouseEventResult OptionMenuPopup::onMouseDown(CPoint& where, const CButtonState& buttons) {
    if (!buttons.isLeftButton() && !buttons.isRightButton())
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    if (listRect.pointInside(where)) {
        const int32_t index = itemAt(where);
        if (index >= 0)
            close(index);
    } else {
        close(-1);
    }
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

CMouseEventResult OptionMenuPopup::onMouseMoved(CPoint& where, const CButtonState&) {
    const int32_t index = itemAt(where);
    if (index != hovered) {
        hovered = index;
        invalidRect(listRect);
    }
    return kMouseEventHandled;
}

int32_t OptionMenuPopup::onKeyDown(VstKeyCode& keyCode) {
    switch (keyCode.virt) {
        case VKEY_ESCAPE:
            close(-1);
            return 1;
        case VKEY_RETURN:
        case VKEY_ENTER:
            close(hovered);
            return 1;
        case VKEY_UP:
        case VKEY_DOWN: {
            const int32_t step = keyCode.virt == VKEY_UP ? -1 : 1;
            for (int32_t i = hovered + step; i >= 0 && i < menu->getNbEntries(); i += step) {
                if (menu->getEntry(i)->isSelectable()) {
                    hovered = i;
                    invalidRect(listRect);
                    break;
                }
            }
            return 1;
        }
        default:
            return 1;
    }
}

// Ends the session and reports the choice once the current event is done, so that the popup
// is never released while it still handles the event.
void OptionMenuPopup::close(int32_t index) {
    if (closing)
        return;
    closing = true;
    CFrame* frame = getFrame();
    SharedPointer<COptionMenu> chosenMenu = menu;
    const ModalViewSessionID id = session;
    auto finish = [frame, chosenMenu, id, index]() {
        if (frame)
            frame->endModalViewSession(id);
        chosenMenu->popupClosed(index);
    };
    if (frame)
        frame->doAfterEventProcessing(finish);
    else
        finish();
}

}  // namespace VSTGUI
