/*
 * Edits text through a PlatformTextEdit held in platformControl, which exists only while editing.
 * takeFocus creates it with the label's text, selects all of it and registers it as the frame's
 * keyboard hook. While it exists, draw paints the field itself (selection, text and caret) instead
 * of the label. looseFocus detaches the field and commits the typed text through beginEdit,
 * setText, valueChanged and endEdit when it differs, then tells the parents and clears the frame's
 * focus. textScroll keeps the horizontal scroll between calls and is updated by textFieldOrigin on
 * each change, draw and hit test.
 */
#include "vstgui/CTextEdit.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/FontMeasure.h"
#include "vstgui/UTF8Text.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
// Kept free at the right end of the text area: the caret's width and a point for the ink.
constexpr double kCaretRoom = 2.;
}  // namespace

CTextEdit::CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr text,
                     CBitmap* background, int32_t style)
    : CTextLabel(size, text, background, style) {
    // The CTextLabel constructor takes no listener or tag, so both are set here after it.
    setListener(listener);
    this->tag = tag;
    setWantsFocus(true);
}

// The returned field is dropped at once, so it is unhooked from the frame and destroyed without
// committing its text.
CTextEdit::~CTextEdit() { detachPlatformTextEdit(); }

void CTextEdit::setText(const UTF8String& text) {
    CTextLabel::setText(text);
    // While editing, the open field is overwritten too, so an outside setText replaces what is
    // being typed.
    if (platformControl)
        platformControl->setText(text.getString());
}

void CTextEdit::setValue(float value) {
    CTextLabel::setValue(value);
    std::string text;
    // With no valueToString, or when it returns false, the text stays as it was.
    if (valueToString && valueToString(getValue(), text, this))
        setText(text);
}

void CTextEdit::takeFocus() {
    // A second call while a field is open does nothing, so a setFocusView that calls back into
    // takeFocus returns here.
    if (platformControl || !getFrame())
        return;
    platformControl = std::make_unique<PlatformTextEdit>(this, getText().getString());
    platformControl->setMaxLength(maxTextLength);
    // Each new field starts unscrolled; selecting all makes the first keystroke replace the whole
    // text.
    textScroll = 0.;
    platformControl->selectAll();
    bWasReturnPressed = false;
    getFrame()->registerKeyboardHook(platformControl.get());
    CView::takeFocus();
    if (getFrame()->getFocusView() != this)
        getFrame()->setFocusView(this);
    setDirty(true);
}

// Leaves platformControl null and hands the field to the caller; returns null when not editing.
std::unique_ptr<PlatformTextEdit> CTextEdit::detachPlatformTextEdit() {
    if (platformControl && getFrame())
        getFrame()->unregisterKeyboardHook(platformControl.get());
    return std::move(platformControl);
}

void CTextEdit::notifyFocusLost() {
    // Walks up the parent chain and stops at the first parent that answers kMessageNotified;
    // CView::looseFocus then tells the view listeners.
    for (CView* receiver = getParentView(); receiver; receiver = receiver->getParentView())
        if (receiver->notify(this, kMsgLooseFocus) == kMessageNotified)
            break;
    CView::looseFocus();
}

void CTextEdit::looseFocus() {
    // Detaching first makes any re-entrant looseFocus return at the null check, and keeps setText
    // from writing the committed text back into the field.
    auto field = detachPlatformTextEdit();
    if (!field)
        return;
    // Copied before the field is destroyed on the next line.
    const std::string typed = field->getText();
    field.reset();
    // Unchanged text sends no edit at all.
    if (typed != getText().getString()) {
        beginEdit();
        setText(typed);
        valueChanged();
        endEdit();
    }
    notifyFocusLost();
    // Clears the frame's focus only if it still points at this view.
    if (getFrame() && getFrame()->getFocusView() == this)
        getFrame()->setFocusView(nullptr);
    setDirty(true);
}

void CTextEdit::platformTextEditReturn() {
    // Set before committing so listeners reacting to the edit can tell Return from a focus change;
    // takeFocus resets it.
    bWasReturnPressed = true;
    looseFocus();
}

// The view follows the cursor at once, not only when it is drawn.
void CTextEdit::platformTextEditChanged() {
    // Updates textScroll now, so getTextScroll and cursorPositionAt are right before the next
    // draw.
    textFieldOrigin(textFieldArea());
    setDirty(true);
}

void CTextEdit::setMaxTextLength(size_t bytes) {
    maxTextLength = bytes;
    if (platformControl)
        platformControl->setMaxLength(bytes);
}

CMouseEventResult CTextEdit::onMouseDown(CPoint& where, const CButtonState& buttons) {
    // The middle button pastes the primary selection where it is pressed, as text fields do.
    if (buttons.getButtonState() == kMButton && platformControl && getFrame()) {
        const size_t at = cursorPositionAt(where);
        platformControl->select(at, at);
        platformControl->paste(ClipboardSelection::kPrimary, getFrame());
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    }
    if (!buttons.isLeftButton())
        return kMouseEventNotHandled;
    // A click into the field that is already editing is consumed without reopening it.
    if (getFrame() && getFrame()->getFocusView() == this && platformControl)
        return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    // With kDoubleClickStyle a single click is not handled; only a double click opens the field.
    if ((getStyle() & kDoubleClickStyle) && !buttons.isDoubleClick())
        return kMouseEventNotHandled;
    takeFocus();
    return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
}

int32_t CTextEdit::onKeyDown(VstKeyCode& keyCode) {
    if (!platformControl)
        return -1;
    if (keyCode.virt == VKEY_ESCAPE) {
        // Resetting the field to the label's text makes looseFocus see no change, so Escape
        // commits nothing.
        platformControl->setText(getText().getString());
        looseFocus();
        return 1;
    }
    return -1;
}

bool CTextEdit::removed(CView* parent) {
    // Runs before the base removal, while getFrame still returns the frame that looseFocus needs
    // to unhook the field and clear focus.
    looseFocus();
    return CTextLabel::removed(parent);
}

void CTextEdit::draw(CDrawContext* context) {
    if (!context)
        return;
    // Not editing: drawn as the plain label, with its truncation.
    if (!platformControl) {
        CTextLabel::draw(context);
        return;
    }
    drawBack(context);
    drawTextField(context);
    setDirty(false);
}

CRect CTextEdit::textFieldArea() const {
    CRect r = getViewSize();
    // One point more than the text inset on the left and right.
    r.inset(getTextInset().x + 1., getTextInset().y);
    return r;
}

double CTextEdit::textFieldOrigin(const CRect& r) {
    CFontRef font = getFont();
    // With no font or field, the origin is the left edge and textScroll is left as it was.
    if (!font || !platformControl)
        return r.left;
    const std::string& text = platformControl->getText();
    const double width = measureStringWidth(font, text);
    // The caret after the last character, and the ink of that character reaching past its
    // advance, stay inside the area, off the field's border.
    const double room = std::max(0., r.getWidth() - kCaretRoom);
    if (width <= room) {
        textScroll = 0.;
        if (getHoriAlign() == kCenterText)
            return r.left + (room - width) / 2.;
        if (getHoriAlign() == kRightText)
            return r.left + room - width;
        return r.left;
    }
    // The caret offset is the width of the bytes before the cursor; the scroll moves only when the
    // caret leaves the visible window. Example: area width 100 gives room 98; text width 150,
    // cursor at 120 and textScroll 0 give 120 > 98, so textScroll becomes 22 and the caret is
    // drawn at left + 98.
    const double caret = measureStringWidth(font, text.substr(0, platformControl->getCursor()));
    if (caret < textScroll)
        textScroll = caret;
    else if (caret > textScroll + room)
        textScroll = caret - room;
    // The clamp removes empty room after the end: if the text then shrinks to width 110,
    // textScroll 22 is cut to 12.
    textScroll = std::clamp(textScroll, 0., width - room);
    return r.left - textScroll;
}

size_t CTextEdit::cursorPositionAt(const CPoint& where) {
    CFontRef font = getFont();
    if (!platformControl || !font)
        return 0;
    const std::string& text = platformControl->getText();
    // Calls textFieldOrigin, so a hit test can update textScroll too.
    const double x = where.x - textFieldOrigin(textFieldArea());
    // The character boundary nearest to the point.
    size_t best = 0;
    double bestDistance = std::abs(x);
    // Each byte offset that utf8CharacterStart reports as a character start is measured; on a tie
    // the earlier offset wins, because the comparison is strict.
    for (size_t at = 1; at <= text.size(); ++at) {
        if (utf8CharacterStart(text, at) != at)
            continue;
        const double distance = std::abs(x - measureStringWidth(font, text.substr(0, at)));
        if (distance < bestDistance) {
            best = at;
            bestDistance = distance;
        }
    }
    return best;
}

void CTextEdit::drawTextField(CDrawContext* context) {
    CFontRef font = getFont();
    if (!font)
        return;
    const std::string& text = platformControl->getText();
    const CRect r = textFieldArea();
    const double width = measureStringWidth(font, text);
    // The caller ensures a field is open, since draw calls this only when platformControl is set.
    const double caretOffset = measureStringWidth(font, text.substr(0, platformControl->getCursor()));
    const double x = textFieldOrigin(r);
    const double lineHeight = measureLineHeight(font);
    const double top = r.top + (r.getHeight() - lineHeight) / 2.;
    context->saveGlobalState();
    CRect clip;
    context->getClipRect(clip);
    // The text area, so that scrolled text stays off the border.
    clip.bound(CRect(r.left - 1., getViewSize().top, r.right + 1., getViewSize().bottom));
    context->setClipRect(clip);
    if (platformControl->hasSelection()) {
        // The selection is filled from the start offset's width to the end offset's width, on the
        // text line.
        const double a = x + measureStringWidth(font, text.substr(0, platformControl->getSelectionStart()));
        const double b = x + measureStringWidth(font, text.substr(0, platformControl->getSelectionEnd()));
        context->setFillColor(CColor(50, 88, 141, 255));
        context->drawRect(CRect(a, top, b, top + lineHeight), kDrawFilled);
    }
    context->setFont(font);
    context->setFontColor(getFontColor());
    // Drawn left-aligned from the computed origin, because alignment and scroll are already in x.
    context->drawString(text.c_str(), CRect(x, r.top, x + width + 1., r.bottom), kLeftText);
    const double caret = x + caretOffset;
    context->setFrameColor(getFontColor());
    context->setLineWidth(1.);
    // The half-point offset centres the one-point caret line on a pixel column.
    context->drawLine(CPoint(caret + 0.5, top), CPoint(caret + 0.5, top + lineHeight));
    context->restoreGlobalState();
}

}  // namespace VSTGUI
