// GUI adapters: the peer of a control that pops up the system's menu (view kind 12). The control
// draws the face; a press opens the menu once the press has been processed.
#pragma once

#include "gui/adapters/CZYQOptionMenu.h"
#include "gui/adapters/EngineViewBridge.h"
#include "gui/adapters/ZYQDrawContextWrapper.h"
#include "gui/engine/ZYQEngineOptionMenu.h"

namespace ZYQsonics {

class CZYQOptionMenuWrapper : public CZYQOptionMenu,
                              public EngineViewBridge<ZYQEngineOptionMenu>,
                              public ZYQDrawContextWrapper {
public:
    CZYQOptionMenuWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag,
                          VSTGUI::CBitmap* background);

    // ZYQEngineView
    // invalid() keeps the interface's empty body, so that VSTGUI's own invalidation stays.
    void redraw() override { CZYQOptionMenu::setDirty(true); }
    void setTooltip(const char* text) override;
    void setHint(const char* text) override;
    void setValue(double value) override;
    void setViewSize(const ZYQRect& rect) override;
    bool isAttached() override { return CZYQOptionMenu::isAttached(); }
    void setTag(int32_t tag) override;
    int32_t getTag() override { return CZYQOptionMenu::getTag(); }
    void setVisible(bool visible) override { setMouseEnabled(visible); }

    // ZYQEngineOptionMenu
    void addEntry(const char* title, int32_t index, int32_t type) override;
    void setEntryTitle(const char* title, int32_t index) override;
    void setCurrent(int32_t index) override;
    int32_t getCurrent() override;
    const char* getEntryTitle(int32_t index) override;
    int32_t getNbEntries() override { return CZYQOptionMenu::getNbEntries(); }
    void removeEntry(int32_t index) override { CZYQOptionMenu::removeEntry(index); }
    bool removeAllEntries() override { return CZYQOptionMenu::removeAllEntry(); }
    bool isPopupOpen() override { return CZYQOptionMenu::isPopupOpen(); }
    void popup() override { CZYQOptionMenu::popup(); }

    using CZYQOptionMenu::addEntry;
    using CZYQOptionMenu::setCurrent;
    using CZYQOptionMenu::setValue;
    using CZYQOptionMenu::setViewSize;

    // VSTGUI
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
                 const VSTGUI::CButtonState& buttons) override;

protected:
    // Begin edit, VSTGUI's value change (listener and sub-listeners), end edit.
    void engineValueChanged() override;

private:
    // Entries added so far with a negative index; never reset.
    int64_t appendCount = 0;
};

}  // namespace ZYQsonics
