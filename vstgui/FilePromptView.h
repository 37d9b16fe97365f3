// VSTGUI subset: the panel of the in-window file prompt, laid out as a save dialog is: a title,
// the folder on a line of its own, a text field holding the file name, and OK and Cancel
// buttons. It only records the user's answer; whoever runs the prompt checks the path and ends
// the modal session.
#pragma once

#include "vstgui/CFrame.h"
#include "vstgui/CTextEdit.h"
#include "vstgui/CViewContainer.h"

#include <string>

namespace VSTGUI {

class FilePromptView : public CViewContainer, public IControlListener {
public:
    enum class State { kOpen, kSubmitted, kCancelled };

    // size is in the frame's coordinates; name is the text the field starts with.
    FilePromptView(const CRect& size, const std::string& title, const std::string& folder, const std::string& name);
    ~FilePromptView() override;

    // Submitted by Return or OK, cancelled by Escape or Cancel.
    State getState() const { return state; }
    // Cancels the prompt as Escape does.
    void cancel();
    // The text as typed so far.
    std::string getPath() const;
    const std::string& getFolder() const { return folder; }
    CTextLabel* getFolderLabel() const { return folderLabel; }
    CTextEdit* getTextEdit() const { return textEdit; }
    // Gives the keyboard focus to the text field with the name before its extension selected,
    // as a save dialog does.
    void focusPath();
    // Back to open after a refused answer, the whole text selected for retyping and the reason
    // shown beside the buttons.
    void refuse(const std::string& reason = {});
    CTextLabel* getMessageLabel() const { return messageLabel; }

    void valueChanged(CControl* control) override;
    bool attached(CView* parent) override;
    bool removed(CView* parent) override;

    // Where the selection of a proposed file name ends: before its last extension ("Vox.zyq"
    // selects "Vox"); the whole name when it has none or starts with its only dot.
    static size_t stemLength(const std::string& name);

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
    std::string folder;
    CTextLabel* folderLabel = nullptr;
    CTextLabel* messageLabel = nullptr;
    CTextEdit* textEdit = nullptr;
    CFrame* hookedFrame = nullptr;
    State state = State::kOpen;
};

}  // namespace VSTGUI
