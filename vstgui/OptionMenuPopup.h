// VSTGUI subset: the lists of an open option menu, drawn by the frame as a modal view over the
// whole frame. A list longer than its menu's entries per column goes on in further columns. An
// entry with a submenu opens it beside the entry when hovered, clicked or opened by key; the
// submenu closes when another entry is hovered and with the list it came from. A click on an
// entry chooses it; a click outside every list or Escape closes them all.
#pragma once

#include "vstgui/CFrame.h"
#include "vstgui/COptionMenu.h"

#include <vector>

namespace VSTGUI {

class OptionMenuPopup : public CView {
public:
    static constexpr CCoord kItemHeight = 18.;

    // Opens the list of the menu in the menu's frame; false when it cannot.
    static bool open(COptionMenu* menu);

    // The open lists: level 0 is the menu's own, each further level the submenu opened from the
    // level before.
    int32_t getLevelCount() const { return static_cast<int32_t>(levels.size()); }
    COptionMenu* getMenu(int32_t level = 0) const;
    // The list's rect in the frame's content coordinates.
    const CRect& getListRect(int32_t level = 0) const;
    // The rect of entry index in the frame's content coordinates.
    CRect getItemRect(int32_t index, int32_t level = 0) const;
    int32_t getColumnCount(int32_t level = 0) const;
    int32_t getHoveredIndex(int32_t level = 0) const;

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;

private:
    struct Level {
        SharedPointer<COptionMenu> menu;
        CRect listRect;
        int32_t rows = 1;  // entries per column
        CCoord columnWidth = 0.;
        int32_t hovered = -1;
    };

    OptionMenuPopup(const CRect& frameArea, Level root);
    ~OptionMenuPopup() override;
    static Level layOut(COptionMenu* menu, CCoord minimumWidth);
    void placeBelow(Level& level, const COptionMenu* menu) const;
    void placeBeside(Level& level, const CRect& item) const;

    bool selectable(const Level& level, int32_t index) const;
    COptionMenu* submenuOf(const Level& level, int32_t index) const;
    // The deepest level whose list holds the point, else -1.
    int32_t levelAt(const CPoint& where) const;
    int32_t entryAt(int32_t level, const CPoint& where) const;
    void hover(int32_t level, int32_t index);
    // False when the entry has no submenu or the submenu no entries.
    bool openSubmenu(int32_t level, int32_t index);
    void closeLevelsAfter(int32_t level);
    // The selectable entry nearest to index, searching forwards first; -1 without one.
    int32_t nearestSelectable(const Level& level, int32_t index) const;
    void moveVertically(int32_t step);
    void moveToColumn(int32_t step);
    void drawLevel(CDrawContext* context, int32_t level) const;
    void close(COptionMenu* chosenMenu, int32_t index);

    CRect area;
    std::vector<Level> levels;
    ModalViewSessionID session = 0;
    bool closing = false;
};

}  // namespace VSTGUI
