#include "vstgui/CTextEdit.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/FontMeasure.h"

#include <algorithm>

namespace VSTGUI {

CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr text,
                     CBitmap* background, int32_t style)
    : CTextLabel(size, text, background, style) {
    setListener(listener);
    this->tag = tag;
    setWantsFocus(true);
}

CTextEdit::~CTextEdit() { detachPlatformTextEdit(); }

void CTextEdit::setText(const UTF8String& text) {
    CTextLabel::setText(text);
    if (platformControl)
        platformControl->setText(text.getString());
}

void CTextEdit::setValue(float value) {
    CTextLabel::setValue(value);
    std::string text;
    if (valueToString && valueToString(getValue(), text, this))
        setText(text);
}

void CTextEdit::takeFocus() {
    if (platformControl || !getFrame())
        return;
    platformControl = std::make_unique<PlatformTextEdit>(this, getText().getString());
    platformControl->selectAll();
    bWasReturnPressed = false;
    getFrame()->registerKeyboardHook(platformControl.get());
    CView::takeFocus();
    if (getFrame()->getFocusView() != this)
        getFrame()->setFocusView(this);
    setDirty(true);
}

std::unique_ptr<PlatformTextEdit> CTextEdit::detachPlatformTextEdit() {
    if (platformControl && getFrame())
        getFrame()->unregisterKeyboardHook(platformControl.get());
    return std::move(platformControl);
}

void CTextEdit::notifyFocusLost() {
    for (CView* receiver = getParentView(); receiver; receiver = receiver->getParentView())
        if (receiver->notify(this, kMsgLooseFocus) == kMessageNotified)
            break;
    CView::looseFocus();
}

void CTextEdit::looseFocus() {
    auto field = detachPlatformTextEdit();
    if (!field)
        return;
    const std::string typed = field->getText();
    field.reset();
    if (typed != getText().getString()) {
        beginEdit();
        setText(typed);
        valueChanged();
        endEdit();
    }
    notifyFocusLost();
    if (getFrame() && getFrame()->getFocusView() == this)
        getFrame()->setFocusView(nullptr);
    setDirty(true);
}

void CTextEdit::platformTextEditReturn() {
    bWasReturnPressed = true;
    looseFocus();
}

CMouseEventResult CTextEdit::onMouseDown(CPoint&, const CButtonState& buttons) {
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    if (getFrame() && getFrame()->getFocusView() == this && platformControl)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    if ((getStyle() & kDoubleClickStyle) && !buttons.isDoubleClick())
        return kMouseEventNotHandled;
    takeFocus();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32_t CTextEdit::onKeyDown(VstKeyCode& keyCode) {
    if (!platformControl)
        return -1;
    if (keyCode.virt == VKEY_ESCAPE) {
        platformControl->setText(getText().getString());
        looseFocus();
        return 1;
    }
    return -1;
}

bool CTextEdit::removed(CView* parent) {
    looseFocus();
    return CTextLabel::removed(parent);
}

void CTextEdit::draw(CDrawContext* context) {
    if (!context)
        return;
    if (!platformControl) {
        CTextLabel::draw(context);
        return;
    }
    drawBack(context);
    drawTextField(context);
    setDirty(false);
}

void CTextEdit::drawTextField(CDrawContext* context) {
    CFontRef font = getFont();
    if (!font)
        return;
    const std::string& text = platformControl->getText();
    CRect r = getViewSize();
    r.inset(getTextInset().x + 1., getTextInset().y);
    const double width = measureStringWidth(font, text);
    const double caretOffset = measureStringWidth(font, text.substr(0, platformControl->getCursor()));
    double x = r.left;
    if (width > r.getWidth())
        // Too long for the field: the end of the text is shown, unless that would hide the cursor.
        x = r.left - std::min(width - r.getWidth(), caretOffset);
    else if (getHoriAlign() == kCenterText)
        x = r.left + (r.getWidth() - width) / 2.;
    else if (getHoriAlign() == kRightText)
        x = r.right - width;
    const double lineHeight = measureLineHeight(font);
    const double top = r.top + (r.getHeight() - lineHeight) / 2.;
    context->saveGlobalState();
    CRect clip;
    context->getClipRect(clip);
    // The text area, so that scrolled text stays off the border.
    clip.bound(CRect(r.left - 1., getViewSize().top, r.right + 1., getViewSize().bottom));
    context->setClipRect(clip);
    if (platformControl->hasSelection()) {
        const double a = x + measureStringWidth(font, text.substr(0, platformControl->getSelectionStart()));
        const double b = x + measureStringWidth(font, text.substr(0, platformControl->getSelectionEnd()));
        context->setFillColor(CColor(50, 88, 141, 255));
        context->drawRect(CRect(a, top, b, top + lineHeight), kDrawFilled);
    }
    context->setFont(font);
    context->setFontColor(getFontColor());
    context->drawString(text.c_str(), CRect(x, r.top, x + width + 1., r.bottom), kLeftText);
    const double caret = x + caretOffset;
    context->setFrameColor(getFontColor());
    context->setLineWidth(1.);
    context->drawLine(CPoint(caret + 0.5, top), CPoint(caret + 0.5, top + lineHeight));
    context->restoreGlobalState();
}

}  // namespace VSTGUI
