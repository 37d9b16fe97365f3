/*
 * Runs the life of one floating window. show creates the platform window only when none is held,
 * opens a frame at the record's scale, puts the engine container into it and places the window.
 * hide takes the container back out, and tearDown lets go of the frame and the window. The
 * platform window and the frame's Escape both reach floatingWindowUserClose through the delegate
 * set here. The closing and disposeAfterClose flags let dispose run inside the owner's close
 * notice: the record is then deleted only after floatingWindowUserClose unwinds.
 */
#include "gui/editor/ZYQFloatingWindow.h"

#include "gui/editor/FloatingWindowPlacement.h"

#include <cmath>
#include <utility>

using namespace VSTGUI;

namespace ZYQsonics {

namespace {

const CColor kFloatingBackground(0x1E, 0x1E, 0x1E, 0xFF);
constexpr int32_t kShadowRefreshTicks = 3;

}  // namespace

ZYQFloatingWindow::ZYQFloatingWindow(IZYQFloatingWindowOwner* owner, VSTGUIEditorInterface* editorInterface)
    : owner(owner), editorInterface(editorInterface)
{
}

ZYQFloatingWindow::~ZYQFloatingWindow()
{
    tearDown();
}

void ZYQFloatingWindow::dispose(ZYQFloatingWindow* record)
{
    if (!record)
        return;
    record->tearDown();
    if (record->closing)
        record->disposeAfterClose = true;
    else
        delete record;
}

bool ZYQFloatingWindow::show(ZYQViewContainer* shownContainer, CViewContainer* shownView, const ZYQPoint& where,
                             const ZYQFloatingWindowConfig& windowConfig, IZYQFloatingWindowListener* windowListener,
                             double windowScale, IPlatformFrame* editorPlatform)
{
    void* editorView = editorPlatform ? editorPlatform->getPlatformRepresentation() : nullptr;
    if (!editorView || !shownView || !shownContainer || shown || windowConfig.kind != 0)
        return false;
    config = windowConfig;
    // A zero, negative, NaN or infinite scale falls back to 1.
    scale = windowScale > 0. && std::isfinite(windowScale) ? windowScale : 1.0;
    const CRect size = shownView->getViewSize();
    // The negated comparisons also reject NaN sizes; a view under one unit wide or high opens
    // nothing.
    if (!(size.getWidth() >= 1.) || !(size.getHeight() >= 1.))
        return false;
    // The window is sized in scaled units: a 400 by 300 view at scale 1.5 asks for 600 by 450
    // before clampWindowSpan bounds each span.
    width = clampWindowSpan(scale * size.getWidth());
    height = clampWindowSpan(scale * size.getHeight());
    if (!window) {
        window = createPlatformFloatingWindow(editorPlatform->getPlatformType(), editorView, width, height);
        if (!window)
            return false;
        parentWindow = window->getParentWindow();
        window->setDelegate(this);
        window->setHasShadow(config.hasShadow);
    }
    // A failed frame also lets go of the window, so the false answer leaves nothing on screen.
    if (!openFrame())
        return false;
    container = shownContainer;
    viewContainer = shownView;
    listener = windowListener;
    // The view itself stays unscaled at the origin; the frame's zoom, not the view's size, brings
    // it to the window's scaled size.
    const CRect unscaled(0., 0., size.getWidth(), size.getHeight());
    viewContainer->setViewSize(unscaled);
    viewContainer->setMouseableArea(unscaled);
    frame->addView(viewContainer);
    frame->invalid();
    shown = true;
    place(where);
    shadowRefreshes = config.hasShadow ? kShadowRefreshTicks : 0;
    return true;
}

// The window's frame, drawing at the record's scale; false lets go of the window.
bool ZYQFloatingWindow::openFrame()
{
    void* contentView = window->getContentView();
    if (!contentView) {
        letGoOfWindow();
        return false;
    }
    frame = new ZYQFloatingFrame(CRect(0., 0., width, height), editorInterface, this);
    frame->setBackgroundColor(kFloatingBackground);
    if (!frame->open(contentView, window->getContentType())) {
        // The frame never opened, so forget drops it rather than close.
        std::exchange(frame, nullptr)->forget();
        letGoOfWindow();
        return false;
    }
    // Not the editor's zoom clamp: the window draws at exactly the scale asked for.
    frame->CFrame::setZoom(scale);
    return true;
}

void ZYQFloatingWindow::place(const ZYQPoint& where)
{
    window->setContentSize(width, height);
    CPoint topLeft(where.x, where.y);
    if (config.keepOnScreen)
        topLeft = keepOnScreen(window->getScreens(), topLeft, width, height);
    window->setTopLeft(topLeft);
    window->orderFront();
}

void ZYQFloatingWindow::hide()
{
    if (!shown)
        return;
    shown = false;
    // With false, removeView leaves the container's reference alone; it is not released here.
    if (frame && viewContainer)
        frame->removeView(viewContainer, false);
    viewContainer = nullptr;
    if (window)
        window->orderOut();
}

void ZYQFloatingWindow::floatingWindowUserClose()
{
    // A second report while hidden or during the running close does nothing.
    if (!shown || closing)
        return;
    // While closing is set, dispose called from the owner's notice only marks the record for
    // deletion instead of deleting it.
    closing = true;
    hide();
    if (owner)
        owner->floatingWindowClosed(this);
    closing = false;
    // The owner let go of the record while it was telling about the close.
    if (disposeAfterClose)
        delete this;
}

void ZYQFloatingWindow::idle()
{
    if (!shown)
        return;
    // When dirty calls are not forced onto the main thread (the idle update handler's constructor
    // clears that flag), the frame redraws only through this call.
    if (frame && !CView::kDirtyCallAlwaysOnMainThread)
        frame->idle();
    // Counts down from kShadowRefreshTicks: with 3, the shadow is invalidated on the first three
    // idle ticks after a show.
    if (shadowRefreshes > 0) {
        --shadowRefreshes;
        if (config.hasShadow && window)
            window->invalidateShadow();
    }
}

void ZYQFloatingWindow::tearDown()
{
    hide();
    if (ZYQFloatingFrame* old = std::exchange(frame, nullptr)) {
        // Clearing closer first keeps a later Escape in the frame from calling into this record.
        old->closer = nullptr;
        releaseFrame(old);
    }
    letGoOfWindow();
    listener = nullptr;
    container = nullptr;
}

void ZYQFloatingWindow::letGoOfWindow()
{
    if (window) {
        // Dropping the delegate first stops the released platform window from reporting a close
        // into this record.
        window->setDelegate(nullptr);
        window->orderOut();
        window = nullptr;
    }
    parentWindow = nullptr;
}

}  // namespace ZYQsonics
