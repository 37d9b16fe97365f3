// VSTGUI subset: the list of an open option menu, drawn by the frame as a modal view over the
// whole frame. A click on an entry chooses it; a click elsewhere or Escape closes the list.
#pragma once

#include "vstgui/CFrame.h"
#include "vstgui/COptionMenu.h"

namespace VSTGUI {

class OptionMenuPopup : public CView {
public:
    static constexpr CCoord kItemHeight = 18.;

    // Opens the list of the menu in the menu's frame; false when it cannot.
    static bool open(COptionMenu* menu);

    // The list's rect in the frame's content coordinates.
    const CRect& getListRect() const { return listRect; }
    // The rect of entry index in the frame's content coordinates.
    CRect getItemRect(int32_t index) const;
    int32_t getHoveredIndex() const { return hovered; }

    void draw(CDrawContext* context) override;
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    CMouseEventResult onMouseMoved(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;

private:
    OptionMenuPopup(COptionMenu* menu, const CRect& frameArea, const CRect& listRect);
    int32_t itemAt(const CPoint& where) const;
    void close(int32_t index);

    SharedPointer<COptionMenu> menu;
    CRect listRect;
    int32_t hovered = -1;
    ModalViewSessionID session = 0;
    bool closing = false;
};

}  // namespace VSTGUI
