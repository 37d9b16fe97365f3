// Editor: the alert sink of open editors. While an editor is open, alerts of the plug-in (a
// preset that cannot be saved, a folder or manual that cannot be opened) are shown inside the
// editor opened last that is still open; with no editor open they go to standard error, where
// they went before. A sink installed by someone else (a test's double) stays in place. Main
// thread only, like the alerts themselves.
#pragma once

#include "platform/AlertSink.h"

namespace VSTGUI {
class CFrame;
}

namespace ZYQsonics {

class EditorAlertSink : public AlertSink {
public:
    // Registers the editor's frame for the alerts from now on.
    explicit EditorAlertSink(VSTGUI::CFrame* frame);
    ~EditorAlertSink() override;
    EditorAlertSink(const EditorAlertSink&) = delete;
    EditorAlertSink& operator=(const EditorAlertSink&) = delete;

    // A modal message in this editor's frame; standard error when the frame cannot show it.
    void showAlert(const Alert& alert) override;

private:
    VSTGUI::CFrame* frame;
};

}  // namespace ZYQsonics
