// Host: a test view for the editor shell's floating windows: a small panel that opens a
// floating window beside itself on its first idle tick and counts how its windows close. The
// integration tests attach it to a host window under X11.
#pragma once

#include "gui/editor/ZYQVSTGUIEditorWrapperV2.h"

namespace ZYQsonics::Host {

class FloatingWindowTestView : public ZYQVSTGUIEditorWrapperV2 {
public:
    static constexpr int32_t kCloseTag = 7;
    static constexpr double kWindowWidth = 160.;
    static constexpr double kWindowHeight = 90.;
    // Where the window's top-left corner goes, from the top-left corner of the view's frame.
    static constexpr double kOffsetX = 40.;
    static constexpr double kOffsetY = 60.;

    FloatingWindowTestView();

    void attachPresetNameControl(ZYQViewContainer*, ZYQBaseControl*) override {}
    void setDirty(bool) override {}

    // Opens the window again after a close; false when it cannot.
    bool openFloating();
    bool isFloatingOpen();
    // The native window of the open floating window and of its frame, else 0.
    unsigned long floatingWindowId() const;
    unsigned long floatingFrameId() const;
    // How often the listener heard of a close, and how often the close tag arrived.
    int listenerCloses() const;
    int closeTags() const;
};

}  // namespace ZYQsonics::Host
