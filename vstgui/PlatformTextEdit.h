// VSTGUI subset: the text field a text edit opens while it is edited. It holds the text being
// typed, the cursor and the selection, and takes keys before the frame's views see them.
#pragma once

#include "vstgui/CFrame.h"
#include "vstgui/IPlatformFrame.h"

#include <string>

namespace VSTGUI {

class PlatformTextEdit : public IKeyboardHook, public IClipboardReceiver {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // Return or Enter was pressed.
        virtual void platformTextEditReturn() = 0;
        // The text, the cursor or the selection changed.
        virtual void platformTextEditChanged() {}
    };

    PlatformTextEdit(IDelegate* delegate, const std::string& text);
    ~PlatformTextEdit() override;

    const std::string& getText() const { return text; }
    void setText(const std::string& value);
    void selectAll();
    // Selects from start to end (byte offsets, clamped to the text), the cursor at the end.
    void select(size_t start, size_t end);
    // Byte offsets into the text, always on character boundaries.
    size_t getCursor() const { return cursor; }
    size_t getSelectionStart() const { return std::min(anchor, cursor); }
    size_t getSelectionEnd() const { return std::max(anchor, cursor); }
    bool hasSelection() const { return anchor != cursor; }
    // The most bytes of UTF-8 that typing and pasting may make the text; 0: no limit.
    void setMaxLength(size_t bytes) { maxLength = bytes; }
    size_t getMaxLength() const { return maxLength; }

    // Editing keys, characters and Return are consumed; Tab, Escape and the rest travel on.
    bool handleKey(const VstKeyCode& key);
    // Control-V and Shift-Insert paste the clipboard; every other key goes to handleKey.
    int32_t onKeyDown(const VstKeyCode& code, CFrame* frame) override;
    int32_t onKeyUp(const VstKeyCode& code, CFrame* frame) override;

    // Asks the frame's window system for a selection's text; it replaces the selection (or is
    // inserted at the cursor) when it comes.
    void paste(ClipboardSelection which, CFrame* frame);
    // The first line of the text with its control characters taken out, as much as the maximum
    // length leaves room for, replaces the selection.
    void insertPastedText(const std::string& pasted);
    void clipboardTextReceived(const std::string& utf8Text) override;

private:
    size_t previousBoundary(size_t at) const;
    size_t nextBoundary(size_t at) const;
    void replaceSelection(const std::string& with);
    void moveCursor(size_t to, bool extend);
    void changed();

    IDelegate* delegate;
    std::string text;
    size_t cursor = 0;
    size_t anchor = 0;
    size_t maxLength = 0;
    // The frame a paste was asked of, until its answer comes.
    SharedPointer<IPlatformFrame> pasteSource;
};

// The part of pasted text a one-line field takes: the first line that is not empty, tabs as
// spaces, other control characters left out; valid UTF-8.
std::string singleLineOf(const std::string& pasted);

// The code point as UTF-8 (U+FFFD for one that is not valid).
std::string encodeUTF8(int32_t codePoint);

}  // namespace VSTGUI
