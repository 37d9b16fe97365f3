/*
 * Implements a popup menu control whose value is the index of the current entry. Entries live in a
 * shared-pointer list, and each add, remove or clear keeps the value range at 0 to count - 1.
 * popup notifies submenus and listeners, then asks the popup window to open. The menu stays marked
 * open until popupClosed records the choice, updates the chosen menu and reports the edit.
 * Mouse-down only defers popup until the frame finishes the event.
 */
#include "vstgui/COptionMenu.h"

#include "vstgui/CFrame.h"
#include "vstgui/OptionMenuPopup.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

COptionMenu::COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background,
                         CBitmap* backgroundWhenClicked, int32_t style)
    : CParamDisplay(size, background, style), backgroundWhenClicked(backgroundWhenClicked) {
    setListener(listener);
    this->tag = tag;
    // The value range is 0 to 0 until entries are added.
    vmin = 0.f;
    vmax = 0.f;
    value = 0.f;
}

COptionMenu::~COptionMenu() = default;

// Example: 4 entries give a range of 0 to 3.
void COptionMenu::updateRange() { vmax = items.empty() ? 0.f : static_cast<float>(items.size() - 1); }

CMenuItem* COptionMenu::addEntry(CMenuItem* item, int32_t index) {
    if (!item)
        return nullptr;
    // The false flag takes over the reference that comes with a newly created item.
    SharedPointer<CMenuItem> owned(item, false);
    // A negative or past-the-end index appends.
    if (index < 0 || index >= getNbEntries())
        items.push_back(owned);
    else
        items.insert(items.begin() + index, owned);
    updateRange();
    return item;
}

CMenuItem* COptionMenu::addEntry(const UTF8String& title, int32_t index, int32_t itemFlags) {
    // The title "-" makes a separator instead of a normal entry.
    if (title == "-")
        return addSeparator(index);
    return addEntry(new CMenuItem(title, itemFlags), index);
}

CMenuItem* COptionMenu::addEntry(COptionMenu* submenu, const UTF8String& title) {
    return addEntry(new CMenuItem(title, submenu));
}

CMenuItem* COptionMenu::addSeparator(int32_t index) {
    return addEntry(new CMenuItem("", CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry(int32_t index) {
    if (index < 0 || index >= getNbEntries())
        return false;
    items.erase(items.begin() + index);
    // The current index is pulled back inside the list; removing the only entry leaves -1.
    if (currentIndex >= getNbEntries())
        currentIndex = getNbEntries() - 1;
    updateRange();
    return true;
}

bool COptionMenu::removeAllEntry() {
    while (!items.empty())
        items.pop_back();
    currentIndex = -1;
    updateRange();
    return true;
}

CMenuItem* COptionMenu::getEntry(int32_t index) const {
    return index >= 0 && index < getNbEntries() ? items[static_cast<size_t>(index)].get() : nullptr;
}

int32_t COptionMenu::getCurrentIndex(bool countSeparator) const {
    if (countSeparator || currentIndex < 0)
        return currentIndex;
    // Counts the non-separators before the current entry. With entries [A, -, B] and B current,
    // the result is 1.
    int32_t result = 0;
    for (int32_t i = 0; i < currentIndex; ++i)
        if (!items[static_cast<size_t>(i)]->isSeparator())
            ++result;
    return result;
}

bool COptionMenu::setCurrent(int32_t index, bool countSeparator) {
    if (!countSeparator) {
        // Maps a count that skips separators to a list position. With [A, -, B], index 1 becomes
        // 2.
        for (int32_t i = 0, seen = 0; i < getNbEntries(); ++i) {
            if (items[static_cast<size_t>(i)]->isSeparator())
                continue;
            if (seen++ == index) {
                index = i;
                break;
            }
        }
    }
    CMenuItem* item = getEntry(index);
    if (!item || item->isSeparator())
        return false;
    currentIndex = index;
    // In multiple-check style, each selection flips the item's check mark.
    if (getStyle() & kMultipleCheckStyle)
        item->setChecked(!item->isChecked());
    value = static_cast<float>(index);
    setDirty(true);
    return true;
}

bool COptionMenu::checkEntry(int32_t index, bool state) {
    CMenuItem* item = getEntry(index);
    if (!item || item->isSeparator())
        return false;
    item->setChecked(state);
    return true;
}

bool COptionMenu::checkEntryAlone(int32_t index) {
    if (!getEntry(index))
        return false;
    // Every other entry is unchecked, separators included.
    for (int32_t i = 0; i < getNbEntries(); ++i)
        items[static_cast<size_t>(i)]->setChecked(i == index);
    return true;
}

bool COptionMenu::isCheckEntry(int32_t index) const {
    CMenuItem* item = getEntry(index);
    return item && item->isChecked();
}

void COptionMenu::setValue(float newValue) {
    // The value is floored to an entry, so 2.7 selects entry 2. Values outside the list change
    // nothing.
    const auto index = static_cast<int32_t>(std::floor(newValue));
    if (!getEntry(index))
        return;
    currentIndex = index;
    CParamDisplay::setValue(newValue);
    setDirty(true);
}

void COptionMenu::registerOptionMenuListener(IOptionMenuListener* listener) {
    if (listener && std::find(menuListeners.begin(), menuListeners.end(), listener) == menuListeners.end())
        menuListeners.push_back(listener);
}

void COptionMenu::unregisterOptionMenuListener(IOptionMenuListener* listener) {
    menuListeners.erase(std::remove(menuListeners.begin(), menuListeners.end(), listener), menuListeners.end());
}

void COptionMenu::beforePopup() {
    // Iterating over copies lets submenus and listeners change these lists during the callbacks.
    // Submenus are notified before this menu's listeners.
    for (const auto& item : CMenuItemList(items))
        if (COptionMenu* submenu = item->getSubmenu())
            submenu->beforePopup();
    for (auto* l : std::vector<IOptionMenuListener*>(menuListeners))
        l->onOptionMenuPrePopup(this);
}

void COptionMenu::afterPopup() {
    for (const auto& item : CMenuItemList(items))
        if (COptionMenu* submenu = item->getSubmenu())
            submenu->afterPopup();
    for (auto* l : std::vector<IOptionMenuListener*>(menuListeners))
        l->onOptionMenuPostPopup(this);
}

bool COptionMenu::popup() {
    CFrame* frame = getFrame();
    // The popup is refused without a frame, while one is already open, or when there are no
    // entries.
    if (!frame || popupOpen || items.empty())
        return false;
    beforePopup();
    // The previous choice is cleared, so getLastItemMenu reports nothing until this popup closes
    // with a choice.
    lastResult = -1;
    lastSubmenu = SharedPointer<COptionMenu>();
    // If opening fails, afterPopup balances the beforePopup call above.
    if (!OptionMenuPopup::open(this)) {
        afterPopup();
        return false;
    }
    popupOpen = true;
    return true;
}

COptionMenu* COptionMenu::getLastItemMenu(int32_t& idxInMenu) const {
    // idxInMenu is set even when there is no choice, so it then reads -1.
    idxInMenu = lastResult;
    if (lastResult < 0)
        return nullptr;
    return lastSubmenu ? lastSubmenu.get() : const_cast<COptionMenu*>(this);
}

void COptionMenu::popupClosed(COptionMenu* chosenMenu, int32_t index) {
    // This reference keeps the menu alive through the edit calls and listener callbacks.
    SharedPointer<COptionMenu> self(this);
    popupOpen = false;
    lastResult = chosenMenu ? index : -1;
    // lastSubmenu is set only when the choice came from a submenu; getLastItemMenu then falls back
    // to this menu.
    lastSubmenu = chosenMenu != this ? SharedPointer<COptionMenu>(chosenMenu) : SharedPointer<COptionMenu>();
    if (lastResult >= 0) {
        beginEdit();
        // The chosen menu, which may be a submenu, takes the index, while the edit is reported on
        // this menu.
        chosenMenu->setCurrent(index);
        chosenMenu->setValue(static_cast<float>(index));
        valueChanged();
        endEdit();
    }
    afterPopup();
    invalid();
}

CMouseEventResult COptionMenu::onMouseDown(CPoint&, const CButtonState& buttons) {
    lastButton = buttons;
    // Only the left or right button, or kApple, opens the menu.
    if (!(buttons & (kLButton | kRButton | kApple)))
        return kMouseEventNotHandled;
    CFrame* frame = getFrame();
    if (!frame)
        return kMouseEventNotHandled;
    SharedPointer<COptionMenu> self(this);
    // The popup opens after the frame finishes handling this event; the captured reference keeps
    // the menu alive until then.
    frame->doAfterEventProcessing([self]() { self->popup(); });
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

void COptionMenu::draw(CDrawContext* context) {
    if (!context)
        return;
    // The clicked background is used only while the popup is open and such a bitmap is set.
    drawBack(context, popupOpen && backgroundWhenClicked ? backgroundWhenClicked.get() : nullptr);
    if (!(getStyle() & kNoTextStyle))
        if (CMenuItem* item = getCurrent())
            drawPlatformText(context, item->getTitle().data());
    setDirty(false);
}

}  // namespace VSTGUI
