/*
 * Models a single-line UTF-8 text field: the text, plus a cursor and an anchor as byte offsets
 * with the selection between them. Keys, selection calls and pastes all change the text through
 * replaceSelection or moveCursor, which keep the offsets on character boundaries and notify the
 * delegate. Paste asks the platform frame for clipboard text, which arrives later through
 * clipboardTextReceived and is reduced by singleLineOf to one line before it is inserted.
 */
#include "vstgui/PlatformTextEdit.h"

#include "vstgui/UTF8Text.h"

#include <algorithm>

namespace VSTGUI {

std::string encodeUTF8(int32_t c) {
    // Negative values, values past 0x10FFFF and surrogate values are all encoded as 0xFFFD
    // instead.
    if (c < 0 || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        // 0xE9 takes two bytes: 0xC0 | (0xE9 >> 6) is 0xC3 and 0x80 | (0xE9 & 0x3F) is 0xA9.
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

namespace {

bool isLineBreak(const std::string& c) {
    return c == "\n" || c == "\r" || c == "\v" || c == "\f" || c == "\xC2\x85" || c == "\xE2\x80\xA8" ||
           c == "\xE2\x80\xA9";
}

// C0 and C1 control characters and DEL.
bool isControl(const std::string& c) {
    const auto first = static_cast<unsigned char>(c[0]);
    if (c.size() == 1)
        return first < 0x20 || first == 0x7F;
    // The two-byte sequences with lead byte 0xC2 and second byte up to 0x9F are the C1 controls
    // U+0080 to U+009F.
    return c.size() == 2 && first == 0xC2 && static_cast<unsigned char>(c[1]) <= 0x9F;
}

}  // namespace

std::string singleLineOf(const std::string& pasted) {
    const std::string valid = makeValidUTF8(pasted.c_str());
    std::string line;
    for (size_t i = 0; i < valid.size();) {
        // At least one byte is taken each time, so the walk always moves forward even where no
        // sequence length is reported.
        const size_t n = std::max<size_t>(
            1, utf8SequenceLength(reinterpret_cast<const unsigned char*>(valid.data()) + i, valid.size() - i));
        const std::string c = valid.substr(i, n);
        i += n;
        // Only the first line is kept: "\n\nab\tc\nd" becomes "ab c".
        if (isLineBreak(c)) {
            if (line.empty())
                continue;  // line breaks before the text
            break;
        }
        if (c == "\t")
            line += ' ';
        else if (!isControl(c))
            line += c;
    }
    return line;
}

PlatformTextEdit::PlatformTextEdit(IDelegate* delegate, const std::string& value)
    : delegate(delegate), text(makeValidUTF8(value.c_str())) {
    // The cursor starts at the end with no selection.
    cursor = anchor = text.size();
}

PlatformTextEdit::~PlatformTextEdit() {
    if (pasteSource)
        pasteSource->cancelClipboardRequest(this);
}

void PlatformTextEdit::changed() {
    if (delegate)
        delegate->platformTextEditChanged();
}

void PlatformTextEdit::setText(const std::string& value) {
    text = makeValidUTF8(value.c_str());
    cursor = anchor = text.size();
    changed();
}

void PlatformTextEdit::selectAll() {
    anchor = 0;
    cursor = text.size();
    changed();
}

void PlatformTextEdit::select(size_t start, size_t end) {
    // Offsets inside a character move back to its first byte.
    anchor = utf8CharacterStart(text, start);
    cursor = utf8CharacterStart(text, end);
    changed();
}

size_t PlatformTextEdit::previousBoundary(size_t at) const {
    if (at == 0)
        return 0;
    size_t i = at - 1;
    // Steps back over continuation bytes (10xxxxxx) to the lead byte of the previous character.
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

size_t PlatformTextEdit::nextBoundary(size_t at) const {
    if (at >= text.size())
        return text.size();
    const size_t n = utf8SequenceLength(reinterpret_cast<const unsigned char*>(text.data()) + at, text.size() - at);
    // A zero length still moves one byte, and the result never passes the end of the text.
    return std::min(text.size(), at + (n ? n : 1));
}

// What does not fit in the maximum length is left out.
void PlatformTextEdit::replaceSelection(const std::string& with) {
    const size_t start = getSelectionStart();
    const size_t removed = getSelectionEnd() - start;
    size_t length = with.size();
    // A maxLength of 0 means no limit.
    if (maxLength > 0) {
        const size_t kept = text.size() - removed;
        // The longest start that fits and ends on a character boundary.
        length = utf8CharacterStart(with, kept < maxLength ? maxLength - kept : 0);
    }
    text.replace(start, removed, with, 0, length);
    // Afterwards the cursor sits just after the inserted text, with no selection.
    cursor = anchor = start + length;
    changed();
}

void PlatformTextEdit::moveCursor(size_t to, bool extend) {
    cursor = to;
    if (!extend)
        anchor = to;
    changed();
}

void PlatformTextEdit::paste(ClipboardSelection which, CFrame* frame) {
    IPlatformFrame* platform = frame ? frame->getPlatformFrame() : nullptr;
    if (!platform)
        return;
    // A pending request on another platform frame is withdrawn, so its text cannot arrive later.
    if (pasteSource && pasteSource != platform)
        pasteSource->cancelClipboardRequest(this);
    pasteSource = platform;
    // A refused request leaves no source, so the destructor cancels nothing.
    if (!platform->requestClipboardText(which, this))
        pasteSource = nullptr;
}

void PlatformTextEdit::clipboardTextReceived(const std::string& utf8Text) {
    // The source stays known: further pastes asked for may still come, and are withdrawn
    // when this field goes.
    insertPastedText(utf8Text);
}

void PlatformTextEdit::insertPastedText(const std::string& pasted) {
    const std::string line = singleLineOf(pasted);
    if (!line.empty())
        replaceSelection(line);
}

bool PlatformTextEdit::handleKey(const VstKeyCode& key) {
    const bool shift = key.modifier & MODIFIER_SHIFT;
    // A plain character is any code at or above 0x20 except DEL; control codes fall through to the
    // key switch.
    if (key.virt == 0 && key.character >= 0x20 && key.character != 0x7F) {
        if (key.modifier & MODIFIER_COMMAND) {
            // Control with a character is a shortcut, never typed text.
            if (key.character != 'a' && key.character != 'A')
                return false;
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
            // Without Shift, an existing selection collapses to its start instead of moving one
            // character.
            moveCursor(hasSelection() && !shift ? getSelectionStart() : previousBoundary(cursor), shift);
            return true;
        case VKEY_RIGHT:
            moveCursor(hasSelection() && !shift ? getSelectionEnd() : nextBoundary(cursor), shift);
            return true;
        case VKEY_HOME:
        // In a single line, Up does the same as Home and Down the same as End.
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

namespace {
bool isPasteKey(const VstKeyCode& code) {
    if (code.virt == 0)
        return (code.modifier & MODIFIER_COMMAND) && (code.character == 'v' || code.character == 'V');
    // Besides Ctrl+V, Shift+Insert also pastes.
    return code.virt == VKEY_INSERT && (code.modifier & MODIFIER_SHIFT);
}
}  // namespace

int32_t PlatformTextEdit::onKeyDown(const VstKeyCode& code, CFrame* frame) {
    if (isPasteKey(code)) {
        paste(ClipboardSelection::kClipboard, frame);
        return 1;
    }
    return handleKey(code) ? 1 : -1;
}

int32_t PlatformTextEdit::onKeyUp(const VstKeyCode& code, CFrame*) {
    // Key-ups are claimed for the same keys whose key-downs edit the text, so they do not reach
    // other views.
    const bool editingKey = (code.virt == 0 && code.character >= 0x20 && !(code.modifier & MODIFIER_COMMAND)) ||
                            isPasteKey(code) || code.virt == VKEY_BACK ||
                            code.virt == VKEY_DELETE || code.virt == VKEY_RETURN || code.virt == VKEY_ENTER;
    return editingKey ? 1 : -1;
}

}  // namespace VSTGUI
