/*
 * Keeps an editable text control's text, style, colours and font, and forwards each change to its
 * edit peer when one exists. The peer is looked up on every call, so changes made before a peer
 * exists are only stored. setText keeps the text it replaces as the previous text. Font size
 * follows the scale factor through the scaled font.
 */
#include "gui/engine/ZYQTextEdit.h"

#include "gui/engine/ZYQEngineTextEdit.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQPalettes.h"
#include "gui/engine/ZYQTextCopy.h"

#include <cstring>

ZYQTextEdit::ZYQTextEdit(const ZYQRect& rect, int32_t tag, ZYQBitmap* background, int32_t alignment)
    : ZYQTextEdit(rect, tag, background, alignment, kZYQViewTextEdit) {}

ZYQTextEdit::ZYQTextEdit(const ZYQRect& rect, int32_t tag, ZYQBitmap* background, int32_t alignment,
                         ZYQViewKind kind)
    : ZYQBaseControl(rect, tag, background, kind), font(gFontArial12), alignment(alignment) {
    // Set here because engineView may already exist once the base constructor has run, and it must
    // show the edit box colour from the start.
    backColor = kTextEditBackColor;
    if (engineView)
        engineView->setBackColor(&backColor);
}

ZYQTextEdit::~ZYQTextEdit() = default;

// Null when there is no peer or the peer is not an edit peer, so every forwarding call below
// checks it.
ZYQEngineTextEdit* ZYQTextEdit::textPeer() const { return dynamic_cast<ZYQEngineTextEdit*>(engineView); }

void ZYQTextEdit::setTag(int32_t newTag) {
    if (newTag >= 0 && engineView)
        engineView->setTag(newTag);
}

void ZYQTextEdit::setScale(double factor) {
    ZYQBaseControl::setScale(factor);
    // The peer gets a new font only when scaling actually changed it.
    if (font.scale(factor))
        if (ZYQEngineTextEdit* peer = textPeer())
            peer->setFont(font.get());
}

void ZYQTextEdit::setStyle(int32_t newStyle) {
    if (ZYQEngineTextEdit* peer = textPeer())
        peer->setStyle(newStyle);
    style = newStyle;
}

void ZYQTextEdit::setText(const char* newText) {
    // The peer hands committed text back through setText, so a nested call made while the peer is
    // being updated returns at once instead of recursing and overwriting previousText.
    if (inSetText)
        return;
    inSetText = true;
    if (ZYQEngineTextEdit* peer = textPeer())
        peer->setText(newText);
    // The whole buffer is copied before the new text replaces it, so getPreviousText returns the
    // text from before this call.
    std::memcpy(previousText, text, sizeof text);
    copyTextTruncated(text, sizeof text, newText);
    inSetText = false;
}

void ZYQTextEdit::setFont(ZYQFont* newFont) {
    // A null font is ignored, so the current font stays.
    if (!newFont)
        return;
    font.set(newFont);
    if (ZYQEngineTextEdit* peer = textPeer())
        peer->setFont(newFont);
}

void ZYQTextEdit::setFontColor(const ZYQColor& color) {
    if (ZYQEngineTextEdit* peer = textPeer())
        peer->setFontColor(color);
    textColor = color;
}

void ZYQTextEdit::setBackColor(const ZYQColor& color) {
    if (engineView)
        engineView->setBackColor(&color);
    backColor = color;
}

void ZYQTextEdit::setEditFontColor(const ZYQColor& color) {
    editFontColor = color;
    // The flag makes getEditFontColor return this colour instead of null.
    hasEditFontColor = true;
}
