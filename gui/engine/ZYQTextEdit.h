// GUI engine: an editable text, shown by an edit box peer that opens a text field when clicked
// and hands the committed text back through setText and commitText.
#pragma once

#include "gui/engine/ZYQBaseControl.h"
#include "gui/engine/ZYQScaledFont.h"

// Text buffers of text controls, terminator included.
constexpr size_t kZYQControlTextSize = 256;
// The most bytes a text field takes by typing and pasting: what the text buffers (and so a
// preset name) hold.
constexpr size_t kZYQMaxFieldText = kZYQControlTextSize - 1;

class ZYQEngineTextEdit;

class ZYQTextEdit : public ZYQBaseControl {
public:
    // alignment: 0 left, 1 centred, 2 right; the peer ignores other values.
    ZYQTextEdit(const ZYQRect& viewRect, int32_t tag, ZYQBitmap* background, int32_t alignment);
    ~ZYQTextEdit() override;

    // A negative tag is ignored; otherwise only the peer takes it.
    void setTag(int32_t tag) override;
    // The rect as every control, then a font scaled from the base font.
    void setScale(double factor) override;

    virtual void setStyle(int32_t style);
    // At most 255 bytes, cut on a character boundary; the current text becomes the previous one.
    void setText(const char* text);
    void setFont(ZYQFont* font);
    void setFontColor(const ZYQColor& color);
    void setBackColor(const ZYQColor& color);
    // The colour of the text while the text field is open; handed to the peer when it is made.
    void setEditFontColor(const ZYQColor& color);
    // How far the box moves while editing; handed to the peer when it is made.
    void setEditOffset(double dx, double dy) { editOffset = {dx, dy}; }
    // Called by the peer after it stored a text the user committed.
    virtual void commitText() {}

    // The control whose value this text shows: a Control- or Alt-click on the box resets it.
    void setOwnerControl(ZYQBaseControl* control) { ownerControl = control; }
    ZYQBaseControl* getOwnerControl() const { return ownerControl; }

    const char* getText() const { return text; }
    const char* getPreviousText() const { return previousText; }
    int32_t getStyle() const { return style; }
    const ZYQColor& getTextColor() const { return textColor; }
    ZYQFont* getFont() const { return font.get(); }
    int32_t getAlignment() const { return alignment; }
    const ZYQColor* getEditFontColor() const { return hasEditFontColor ? &editFontColor : nullptr; }
    const ZYQPoint& getEditOffset() const { return editOffset; }

protected:
    // For text controls shown by another kind of peer (a plain text label is kind 10).
    ZYQTextEdit(const ZYQRect& viewRect, int32_t tag, ZYQBitmap* background, int32_t alignment, ZYQViewKind kind);

private:
    ZYQEngineTextEdit* textPeer() const;

    int32_t style = 64;
    char text[kZYQControlTextSize] = {};
    ZYQColor textColor = makeZYQColor(255, 255, 255, 255);
    ZYQScaledFont font;
    int32_t alignment;
    bool hasEditFontColor = false;
    ZYQColor editFontColor{};
    ZYQPoint editOffset;
    char previousText[kZYQControlTextSize] = {};
    bool inSetText = false;
    ZYQBaseControl* ownerControl = nullptr;
};
