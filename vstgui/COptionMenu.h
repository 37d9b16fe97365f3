// VSTGUI subset: a control whose value is the index of the chosen entry of a list; a click opens
// the list as a pop-up drawn in the frame after the click has been processed. A list longer than
// the entries per column goes on in further columns; an entry may open a submenu beside it.
#pragma once

#include "vstgui/CMenuItem.h"
#include "vstgui/CParamDisplay.h"

namespace VSTGUI {

class COptionMenu;

class IOptionMenuListener {
public:
    virtual ~IOptionMenuListener() = default;
    virtual void onOptionMenuPrePopup(COptionMenu* /*menu*/) {}
    virtual void onOptionMenuPostPopup(COptionMenu* /*menu*/) {}
};

class COptionMenu : public CParamDisplay {
public:
    enum : int32_t { kMultipleCheckStyle = 1 << 8, kCheckStyle = 1 << 9, kPopupStyle = 1 << 10 };

    COptionMenu(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background = nullptr,
                CBitmap* backgroundWhenClicked = nullptr, int32_t style = 0);
    ~COptionMenu() override;

    // Takes the caller's reference; a negative index or one past the end appends.
    CMenuItem* addEntry(CMenuItem* item, int32_t index = -1);
    CMenuItem* addEntry(const UTF8String& title, int32_t index = -1, int32_t itemFlags = CMenuItem::kNoFlags);
    // Appends an entry that opens the submenu; the entry holds its own reference to it.
    CMenuItem* addEntry(COptionMenu* submenu, const UTF8String& title);
    CMenuItem* addSeparator(int32_t index = -1);
    bool removeEntry(int32_t index);
    bool removeAllEntry();
    int32_t getNbEntries() const { return static_cast<int32_t>(items.size()); }
    CMenuItem* getEntry(int32_t index) const;
    CMenuItemList* getItems() { return &items; }
    CMenuItem* getCurrent() const { return getEntry(currentIndex); }
    int32_t getCurrentIndex(bool countSeparator = false) const;
    // The entry becomes current unless it is a separator; in multiple-check style its check
    // mark toggles.
    bool setCurrent(int32_t index, bool countSeparator = true);
    bool checkEntry(int32_t index, bool state);
    bool checkEntryAlone(int32_t index);
    bool isCheckEntry(int32_t index) const;
    // Entries per column of the pop-up; 0 or less keeps every entry in one column.
    void setNbItemsPerColumn(int32_t value) { itemsPerColumn = value; }
    int32_t getNbItemsPerColumn() const { return itemsPerColumn; }
    int32_t getLastResult() const { return lastResult; }
    // The menu of the last choice (this menu or one of its submenus) and the index in it; null
    // when the last pop-up closed without a choice.
    COptionMenu* getLastItemMenu(int32_t& idxInMenu) const;
    CButtonState getLastButton() const { return lastButton; }
    CBitmap* getBackgroundWhenClicked() const { return backgroundWhenClicked.get(); }

    // Opens the pop-up now; false without a frame or entries. A choice sets the value of the
    // menu it was made in and this menu reports it as one edit.
    bool popup();
    bool isPopupOpen() const { return popupOpen; }
    void registerOptionMenuListener(IOptionMenuListener* listener);
    void unregisterOptionMenuListener(IOptionMenuListener* listener);

    void setValue(float value) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    void draw(CDrawContext* context) override;

protected:
    // Each submenu's, then this menu's listeners.
    virtual void beforePopup();
    virtual void afterPopup();
    void updateRange();

    CButtonState lastButton;

private:
    friend class OptionMenuPopup;
    // The pop-up closed with the index chosen in the menu, or with -1.
    void popupClosed(COptionMenu* chosenMenu, int32_t index);

    CMenuItemList items;
    SharedPointer<COptionMenu> lastSubmenu;
    SharedPointer<CBitmap> backgroundWhenClicked;
    std::vector<IOptionMenuListener*> menuListeners;
    int32_t currentIndex = -1;
    int32_t lastResult = -1;
    int32_t itemsPerColumn = -1;
    bool popupOpen = false;
};

}  // namespace VSTGUI
