// VSTGUI subset: the panel of the in-window file prompt: a title, a text field holding the path,
// and OK and Cancel buttons. It only records the user's answer; whoever runs the prompt checks
// the path and ends the modal session.
#pragma once

#include "vstgui/CFrame.h"
#include "vstgui/CTextEdit.h"
#include "vstgui/CViewContainer.h"

#include <string>

namespace VSTGUI {

class FilePromptView : public CViewContainer, public IControlListener {
public:
    enum class State { kOpen, kSubmitted, kCancelled };

    // size is in the frame's coordinates.
    FilePromptView(const CRect& size, const std::string& title, const std::string& path);
    ~FilePromptView() override;

    // Submitted by Return or OK, cancelled by Escape or Cancel.
    State getState() const { return state; }
    // The text as typed so far.
    std::string getPath() const;
    CTextEdit* getTextEdit() const { return textEdit; }
    // Gives the keyboard focus to the text field.
    void focusPath();
    // Back to open after a refused answer, the whole text selected for retyping.
    void refuse();

    void valueChanged(CControl* control) override;
    bool attached(CView* parent) override;
    bool removed(CView* parent) override;

private:
    // Sees Return and Escape before the text field does.
    class KeyHook : public IKeyboardHook {
    public:
        explicit KeyHook(FilePromptView& view) : view(view) {}
        int32_t onKeyDown(const VstKeyCode& code, CFrame* frame) override;
        int32_t onKeyUp(const VstKeyCode& code, CFrame* frame) override;

    private:
        FilePromptView& view;
    };

    KeyHook keyHook{*this};
    CTextEdit* textEdit = nullptr;
    CFrame* hookedFrame = nullptr;
    State state = State::kOpen;
};

}  // namespace VSTGUI
