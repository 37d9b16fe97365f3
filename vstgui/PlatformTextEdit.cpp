#include "vstgui/PlatformTextEdit.h"

#include "vstgui/UTF8Text.h"

#include <algorithm>

namespace VSTGUI {

std::string encodeUTF8(int32_t c) {
    if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

PlatformTextEdit::PlatformTextEdit(IDelegate* delegate, const std::string& value)
    : delegate(delegate), text(makeValidUTF8(value.c_str())) {
    cursor = anchor = text.size();
}

void PlatformTextEdit::setText(const std::string& value) {
    text = makeValidUTF8(value.c_str());
    cursor = anchor = text.size();
}

void PlatformTextEdit::selectAll() {
    anchor = 0;
    cursor = text.size();
}

void PlatformTextEdit::select(size_t start, size_t end) {
    // Offsets inside a character move back to its first byte.
    auto boundary = [&](size_t at) {
        at = std::min(at, text.size());
        while (at > 0 && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80)
            --at;
        return at;
    };
    anchor = boundary(start);
    cursor = boundary(end);
}

size_t PlatformTextEdit::previousBoundary(size_t at) const {
    if (at == 0)
        return 0;
    size_t i = at - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

size_t PlatformTextEdit::nextBoundary(size_t at) const {
    if (at >= text.size())
        return text.size();
    const size_t n = utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data()) + at, text.size() - at);
    return std::min(text.size(), at + (n ? n : 1));
}

void PlatformTextEdit::replaceSelection(const std::string& with) {
    const size_t start = getSelectionStart();
    text.replace(start, getSelectionEnd() - start, with);
    cursor = anchor = start + with.size();
    if (delegate)
        delegate->platformTextEditChanged();
}

void PlatformTextEdit::moveCursor(size_t to, bool extend) {
    cursor = to;
    if (!extend)
        anchor = to;
}

bool PlatformTextEdit::handleKey(const VstKeyCode& key) {
    const bool shift = key.modifier & MODIFIER_SHIFT;
    if (key.virt == 0 && key.character >= 0x20 && key.character != 0x7F) {
        if ((key.modifier & MODIFIER_COMMAND) && (key.character == 'a' || key.character == 'A')) {
            selectAll();
            return true;
        }
        replaceSelection(encodeUTF8(key.character));
        return true;
    }
    switch (key.virt) {
        case VKEY_BACK:
            if (!hasSelection())
                anchor = previousBoundary(cursor);
            replaceSelection("");
            return true;
        case VKEY_DELETE:
            if (!hasSelection())
                anchor = nextBoundary(cursor);
            replaceSelection("");
            return true;
        case VKEY_LEFT:
            moveCursor(hasSelection() && !shift ? getSelectionStart() : previousBoundary(cursor), shift);
            return true;
        case VKEY_RIGHT:
            moveCursor(hasSelection() && !shift ? getSelectionEnd() : nextBoundary(cursor), shift);
            return true;
        case VKEY_HOME:
        case VKEY_UP:
            moveCursor(0, shift);
            return true;
        case VKEY_END:
        case VKEY_DOWN:
            moveCursor(text.size(), shift);
            return true;
        case VKEY_RETURN:
        case VKEY_ENTER:
            if (delegate)
                delegate->platformTextEditReturn();
            return true;
        default:
            return false;
    }
}

int32_t PlatformTextEdit::onKeyDown(const VstKeyCode& code, CFrame*) { return handleKey(code) ? 1 : -1; }

int32_t PlatformTextEdit::onKeyUp(const VstKeyCode& code, CFrame*) {
    const bool editingKey = (code.virt == 0 && code.character >= 0x20) || code.virt == VKEY_BACK ||
                            code.virt == VKEY_DELETE || code.virt == VKEY_RETURN || code.virt == VKEY_ENTER;
    return editingKey ? 1 : -1;
}

}  // namespace VSTGUI
