// GUI adapters: the peer of a plain, non-editable text label (view kind 10). Most editing
// operations of the text interface are ignored; the label's mouse state never changes.
#pragma once

#include "gui/adapters/CZYQTextLabel.h"
#include "gui/engine/ZYQEngineTextEdit.h"

namespace ZYQsonics {

class CZYQTextLabelWrapper : public CZYQTextLabel, public ZYQEngineTextEdit {
public:
    explicit CZYQTextLabelWrapper(const VSTGUI::CRect& size) : CZYQTextLabel(size) {}

    // ZYQEngineView; invalid, valueChanged, beginEdit, endEdit and setVisible keep the
    // interface's empty bodies, so that VSTGUI's operations of the same names stay VSTGUI's.
    void redraw() override { CZYQTextLabel::setDirty(true); }
    void setTooltip(const char* text) override;
    void setHint(const char* text) override;
    void setBackColor(const ZYQColor* color) override;
    void setValue(double value) override;
    void setViewSize(const ZYQRect& rect) override;
    bool isAttached() override { return CZYQTextLabel::isAttached(); }
    void setTag(int32_t tag) override;
    int32_t getTag() override { return CZYQTextLabel::getTag(); }
    void setMouseableArea(const ZYQRect&) override {}

    // ZYQEngineTextEdit
    void setText(const char* text) override;
    const char* getText() override { return CZYQTextLabel::getText().data(); }
    void setFont(ZYQFont* font) override;
    void setFontColor(const ZYQColor& color) override;
    void takeFocus() override {}
    bool isEditing() override { return false; }
    void setEditFontColor(const ZYQColor&) override {}
    void setEditOffset(double, double) override {}
    void setWheelSteps(int64_t) override {}
    void setStyle(int32_t style) override;

    using CZYQTextLabel::setBackColor;
    using CZYQTextLabel::setFont;
    using CZYQTextLabel::setFontColor;
    using CZYQTextLabel::setText;
    using CZYQTextLabel::setValue;
    using CZYQTextLabel::setViewSize;

    // VSTGUI: the label's mouse state never changes.
    void setMouseEnabled(bool) override {}
};

}  // namespace ZYQsonics
