// GUI adapters: the peer of plain controls (knobs, buttons, switches, custom controls). VSTGUI's
// drawing and mouse events go to the engine control; values and edits go to the listener.
#pragma once

#include "gui/adapters/ZYQDrawContextWrapper.h"
#include "gui/engine/ZYQEngineView.h"
#include "vstgui/CControl.h"

namespace ZYQsonics {

class CZYQBaseControlWrapper : public VSTGUI::CControl, public ZYQDrawContextWrapper, public ZYQEngineView {
public:
    CZYQBaseControlWrapper(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag);

    // ZYQEngineView
    void redraw() override;
    void invalid() override;
    void valueChanged() override;
    void beginEdit() override;
    void endEdit() override;
    void setTooltip(const char* text) override;
    void setHint(const char* text) override;
    void setValue(double value) override;
    void setViewSize(const ZYQRect& rect) override;
    bool isAttached() override;
    ZYQOffscreenContext* createOffscreen(double width, double height, double scaleFactor) override;
    // Negative tags are ignored; the listener hears of the change before and after.
    void setTag(int32_t tag) override;
    int32_t getTag() override;
    void setMouseableArea(const ZYQRect& rect) override;
    // Mouse enabling only: the peer is drawn either way.
    void setVisible(bool visible) override;
    void setCursor(int32_t kind) override;

    using VSTGUI::CControl::setMouseableArea;
    using VSTGUI::CControl::setValue;
    using VSTGUI::CControl::setViewSize;

    // VSTGUI
    void draw(VSTGUI::CDrawContext* context) override;
    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override;
    VSTGUI::CMouseEventResult onMouseCancel() override;
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis& axis, const float& distance,
                 const VSTGUI::CButtonState& buttons) override;
    // An open gesture is cancelled and every VSTGUI edit ended, so the host sees the end.
    bool removed(VSTGUI::CView* parent) override;

private:
    void invalidIfDirty();
};

}  // namespace ZYQsonics
