/*
 * A text label that draws itself and turns a left click into one complete edit. Text, colour and
 * font changes are stored and then trigger a peer redraw. The label's value is 1 only while the
 * edit is reported and is 0 otherwise.
 */
#include "gui/engine/ZYQTextLabelKick.h"

#include "gui/engine/ZYQEngineTextEdit.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQTextCopy.h"

#include <cstring>

ZYQTextLabelKick::ZYQTextLabelKick(const ZYQRect& rect, int32_t tag, ZYQBitmap* background, int32_t alignment)
    : ZYQBaseControl(rect, tag, background, kZYQViewCustomControl), font(gFontArial12), alignment(alignment) {}

void ZYQTextLabelKick::setText(const char* newText) {
    // The new text is cut first, so a long text whose cut form equals the current text causes no
    // redraw.
    char copy[sizeof text];
    copyTextTruncated(copy, sizeof copy, newText);
    if (std::strcmp(copy, text) == 0)
        return;
    std::memcpy(text, copy, sizeof text);
    redrawPeer();
}

void ZYQTextLabelKick::setTextColor(const ZYQColor& color) {
    textColor = color;
    redrawPeer();
}

void ZYQTextLabelKick::setFont(ZYQFont* newFont) {
    font.set(newFont);
    redrawPeer();
}

void ZYQTextLabelKick::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    // The background fills the whole rect before the text is drawn on it.
    context->setFillColor(backColor);
    context->drawRect(viewRect, kZYQDrawFilled);
    context->setFont(font.get());
    context->setFontColor(textColor);
    context->drawString(text, viewRect, alignment);
}

int32_t ZYQTextLabelKick::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    // Other buttons are reported as handled and change nothing.
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandled;
    // For the duration of the edit the value is 1, so valueChanged reports 1; afterwards the label
    // rests at 0 and the next click reports 1 again.
    value = 1.;
    beginEdit();
    valueChanged();
    endEdit();
    value = 0.;
    return kZYQMouseHandledNoMoreEvents;
}

void ZYQTextLabelKick::setScale(double factor) {
    ZYQBaseControl::setScale(factor);
    if (!font.scale(factor))
        return;
    // The font goes to the peer only if that peer is an edit peer; the label is drawn by draw()
    // either way.
    if (auto* peer = dynamic_cast<ZYQEngineTextEdit*>(engineView))
        peer->setFont(font.get());
    redrawPeer();
}
