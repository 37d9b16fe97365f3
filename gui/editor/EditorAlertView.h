// Editor: an alert shown inside the editor's frame as a modal view: the message wrapped to the
// panel's width and one button. The button, Return, Enter and Escape close it; while it is
// shown it takes every mouse event and key.
#pragma once

#include "platform/AlertSink.h"
#include "vstgui/CControl.h"
#include "vstgui/CFrame.h"
#include "vstgui/CViewContainer.h"

namespace VSTGUI {
class CMultiLineTextLabel;
}

namespace ZYQsonics {

class EditorAlertView : public VSTGUI::CViewContainer, public VSTGUI::IControlListener {
public:
    // Covers the frame's content; the panel is centred in it.
    EditorAlertView(VSTGUI::CFrame* frame, const Alert& alert);
    ~EditorAlertView() override;

    // Opens the modal session; false when the frame refuses it (the view is then released).
    static bool show(VSTGUI::CFrame* frame, const Alert& alert);

    // Ends the session once the current event has been handled.
    void close();
    // The message as laid out in the panel.
    const std::vector<std::string>& getLines() const;

    void valueChanged(VSTGUI::CControl* control) override;
    bool attached(VSTGUI::CView* parent) override;
    bool removed(VSTGUI::CView* parent) override;

private:
    class KeyHook : public VSTGUI::IKeyboardHook {
    public:
        explicit KeyHook(EditorAlertView& view) : view(view) {}
        int32_t onKeyDown(const VSTGUI::VstKeyCode& code, VSTGUI::CFrame* frame) override;
        int32_t onKeyUp(const VSTGUI::VstKeyCode& code, VSTGUI::CFrame* frame) override;

    private:
        EditorAlertView& view;
    };

    // Only the topmost alert answers keys.
    bool isTopmost() const;

    KeyHook keyHook{*this};
    VSTGUI::CMultiLineTextLabel* message = nullptr;
    VSTGUI::CFrame* hookedFrame = nullptr;
    VSTGUI::ModalViewSessionID session = 0;
    bool closing = false;
};

}  // namespace ZYQsonics
