// VSTGUI subset: the text field a text edit opens while it is edited. It holds the text being
// typed, the cursor and the selection, and takes keys before the frame's views see them.
#pragma once

#include "vstgui/CFrame.h"

#include <string>

namespace VSTGUI {

class PlatformTextEdit : public IKeyboardHook {
public:
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // Return or Enter was pressed.
        virtual void platformTextEditReturn() = 0;
        virtual void platformTextEditChanged() {}
    };

    PlatformTextEdit(IDelegate* delegate, const std::string& text);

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

    // Editing keys, characters and Return are consumed; Tab, Escape and the rest travel on.
    bool handleKey(const VstKeyCode& key);
    int32_t onKeyDown(const VstKeyCode& code, CFrame* frame) override;
    int32_t onKeyUp(const VstKeyCode& code, CFrame* frame) override;

private:
    size_t previousBoundary(size_t at) const;
    size_t nextBoundary(size_t at) const;
    void replaceSelection(const std::string& with);
    void moveCursor(size_t to, bool extend);

    IDelegate* delegate;
    std::string text;
    size_t cursor = 0;
    size_t anchor = 0;
};

// The code point as UTF-8 (U+FFFD for one that is not valid).
std::string encodeUTF8(int32_t codePoint);

}  // namespace VSTGUI
