// VSTGUI subset: a text label that opens a text field of its own when clicked; the typed text is
// committed (begin edit, new text, value changed, end edit) when Return is pressed or the focus
// goes elsewhere. Escape ends editing with the text unchanged.
#pragma once

#include "vstgui/CTextLabel.h"
#include "vstgui/PlatformTextEdit.h"

#include <memory>

namespace VSTGUI {

class CTextEdit : public CTextLabel, public PlatformTextEdit::IDelegate {
public:
    enum : int32_t { kDoubleClickStyle = 1 << 8 };

    CTextEdit(const CRect& size, IControlListener* listener, int32_t tag, UTF8StringPtr text = nullptr,
              CBitmap* background = nullptr, int32_t style = 0);
    ~CTextEdit() override;

    void setText(const UTF8String& text) override;
    // With a value-to-string function the text follows the value.
    void setValue(float value) override;

    void takeFocus() override;
    void looseFocus() override;
    // The open text field, null while not editing.
    PlatformTextEdit* getPlatformTextEdit() const { return platformControl.get(); }
    // The most bytes of UTF-8 the text field takes by typing and pasting; 0: no limit.
    void setMaxTextLength(size_t bytes);
    // How far the text field's text is scrolled left to keep the cursor in view, in points.
    double getTextScroll() const { return textScroll; }
    // The cursor position (a byte offset of the text field's text) nearest to a point in the
    // view's parent coordinates; 0 while not editing.
    size_t cursorPositionAt(const CPoint& where);

    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override;
    int32_t onKeyDown(VstKeyCode& keyCode) override;
    void draw(CDrawContext* context) override;
    bool removed(CView* parent) override;

    bool bWasReturnPressed = false;

protected:
    void platformTextEditReturn() override;
    void platformTextEditChanged() override;
    // Takes the text field away from the frame and the edit.
    std::unique_ptr<PlatformTextEdit> detachPlatformTextEdit();
    // Tells the parents ("LooseFocus" up the chain until one takes it) and the view listeners
    // that the focus is gone.
    void notifyFocusLost();
    void drawTextField(CDrawContext* context);
    // The area the text field's text is drawn in.
    CRect textFieldArea() const;
    // Where the text field's text starts: aligned when it fits, else scrolled just enough to
    // show the cursor, with no empty room after the text's end.
    double textFieldOrigin(const CRect& area);

    std::unique_ptr<PlatformTextEdit> platformControl;
    size_t maxTextLength = 0;
    double textScroll = 0.;
};

}  // namespace VSTGUI
