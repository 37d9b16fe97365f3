/*
 * Provides the test view: a wrapper editor whose product editor is a FloatingTestPanel, made by
 * the factory function given to the base class. On each idle tick until it succeeds, the panel
 * builds its view container once and asks the engine to open it as a floating window, placed at
 * the frame's global position plus the class offsets. The panel counts close notices from the
 * listener and close-tag value changes. The view's accessors read those counts and the native ids
 * of the first open floating window, reaching the panel through a static cast of productEditor.
 */
#include "host/FloatingWindowTestView.h"

#include "gui/editor/ZYQFloatingWindow.h"
#include "gui/engine/ZYQBaseEditor.h"
#include "gui/engine/ZYQColor.h"
#include "gui/engine/ZYQViewContainer.h"

namespace ZYQsonics::Host {

namespace {

class FloatingTestPanel : public ZYQBaseEditor, public IZYQFloatingWindowListener {
public:
    explicit FloatingTestPanel(ZYQMasterGraphicalEngine* engine) : engine(engine) { rect = {0, 0, 320, 120}; }

    // Clearing the flag makes the next idle tick open the window again.
    void open() override { openedWindow = false; }
    void close() override { container = nullptr; }  // the editor releases its containers
    void setParameter(int32_t, double) override {}
    void valueChanged(int32_t tag, double value) override
    {
        // Only a value of exactly 1.0 on the close tag counts.
        if (tag == FloatingWindowTestView::kCloseTag && value == 1.0)
            ++closeTags;
    }
    void idle() override
    {
        // Retried on every idle tick until openWindow reports success.
        if (!openedWindow)
            openedWindow = openWindow();
    }
    void floatingWindowClosed(ZYQViewContainer*) override { ++listenerCloses; }

    bool openWindow()
    {
        // The container is kept and reused when the window is reopened.
        if (!container) {
            container = engine->createViewContainer(
                {0, 0, FloatingWindowTestView::kWindowWidth, FloatingWindowTestView::kWindowHeight});
            if (!container)
                return false;
            const ZYQColor teal{0x20, 0x90, 0x90, 0xFF, 0x20, 0x90, 0x90};
            container->setBackgroundColor(&teal);
        }
        double x = 0.;
        double y = 0.;
        engine->getFrameGlobalPosition(&x, &y);
        ZYQFloatingWindowConfig config;
        config.scale = 1.0;
        config.closeTag = FloatingWindowTestView::kCloseTag;
        return engine->openFloatingWindow(container, &config, this,
                                          {x + FloatingWindowTestView::kOffsetX, y + FloatingWindowTestView::kOffsetY});
    }

    ZYQMasterGraphicalEngine* engine;
    ZYQViewContainer* container = nullptr;
    bool openedWindow = false;
    int listenerCloses = 0;
    int closeTags = 0;
};

ZYQBaseEditor* makeFloatingTestPanel(ZYQMasterGraphicalEngine* engine)
{
    return new FloatingTestPanel(engine);
}

// The cast holds because productEditor is always made by makeFloatingTestPanel.
FloatingTestPanel* panelOf(ZYQBaseEditor* editor)
{
    return static_cast<FloatingTestPanel*>(editor);
}

}  // namespace

FloatingWindowTestView::FloatingWindowTestView() : ZYQVSTGUIEditorWrapperV2(nullptr, &makeFloatingTestPanel) {}

bool FloatingWindowTestView::openFloating()
{
    return panelOf(productEditor)->openWindow();
}

bool FloatingWindowTestView::isFloatingOpen()
{
    ZYQViewContainer* container = panelOf(productEditor)->container;
    return container && isFloatingWindowOpen(container);
}

// Looks only at the first open floating window; 0 when there is none or it has no window.
unsigned long FloatingWindowTestView::floatingWindowId() const
{
    if (openFloatingWindows.empty() || !openFloatingWindows.front()->window)
        return 0;
    return reinterpret_cast<unsigned long>(openFloatingWindows.front()->window->getContentView());
}

// 0 also when the frame has no platform frame.
unsigned long FloatingWindowTestView::floatingFrameId() const
{
    if (openFloatingWindows.empty() || !openFloatingWindows.front()->frame)
        return 0;
    VSTGUI::IPlatformFrame* platform = openFloatingWindows.front()->frame->getPlatformFrame();
    return platform ? reinterpret_cast<unsigned long>(platform->getPlatformRepresentation()) : 0;
}

int FloatingWindowTestView::listenerCloses() const
{
    return panelOf(productEditor)->listenerCloses;
}

int FloatingWindowTestView::closeTags() const
{
    return panelOf(productEditor)->closeTags;
}

}  // namespace ZYQsonics::Host
