// Editor: one floating window: an engine container shown outside the host's view in a
// borderless window of its own, with its own frame. The user closes it with Escape or by moving
// the focus elsewhere; the record then hides it and tells its owner (the editor), which deletes
// the record on its next idle tick, never while the window is still reporting.
#pragma once

#include "gui/editor/IZYQFloatingWindowOwner.h"
#include "gui/editor/ZYQFloatingFrame.h"
#include "gui/engine/ZYQFloatingWindowConfig.h"
#include "gui/engine/ZYQGeometry.h"
#include "vstgui/IPlatformFloatingWindow.h"

#include <cstdint>

namespace ZYQsonics {

struct ZYQFloatingWindow : public VSTGUI::IFloatingWindowDelegate {
    ZYQFloatingWindow(IZYQFloatingWindowOwner* owner, VSTGUI::VSTGUIEditorInterface* editorInterface);
    ~ZYQFloatingWindow() override;

    // Tears the record down and deletes it; during its own user close the deletion waits until
    // that close is done.
    static void dispose(ZYQFloatingWindow* record);

    // Shows shownView (the VSTGUI container of shownContainer) in a new window whose top-left
    // corner goes to where on screen, beside the editor whose platform frame is given. False
    // leaves no window on screen.
    bool show(ZYQViewContainer* shownContainer, VSTGUI::CViewContainer* shownView, const ZYQPoint& where,
              const ZYQFloatingWindowConfig& windowConfig, IZYQFloatingWindowListener* windowListener,
              double windowScale, VSTGUI::IPlatformFrame* editorPlatform);
    // Takes the container out of the window (without releasing it) and orders the window out.
    void hide();
    // Hides the window and lets go of its frame and platform window.
    void tearDown();
    // The frame's redraw; in its first ticks a window with a shadow recomputes it.
    void idle();

    // Escape or focus loss: hides the window and tells the owner, once.
    void floatingWindowUserClose() override;

    IZYQFloatingWindowOwner* owner;
    VSTGUI::VSTGUIEditorInterface* editorInterface;
    IZYQFloatingWindowListener* listener = nullptr;
    ZYQViewContainer* container = nullptr;
    VSTGUI::CViewContainer* viewContainer = nullptr;
    ZYQFloatingFrame* frame = nullptr;
    ZYQFloatingWindowConfig config;
    double scale = 1.0;
    double width = 0.;
    double height = 0.;
    bool shown = false;
    bool closing = false;
    int32_t shadowRefreshes = 0;
    VSTGUI::SharedPointer<VSTGUI::IPlatformFloatingWindow> window;
    void* parentWindow = nullptr;

private:
    bool openFrame();
    void place(const ZYQPoint& where);
    void letGoOfWindow();

    bool disposeAfterClose = false;
};

}  // namespace ZYQsonics
