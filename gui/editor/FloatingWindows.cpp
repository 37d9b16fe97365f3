// The editor's floating windows: open, close by code, the user's close, the idle tick's redraw
// and clean-up, and the close of all when the editor closes. Closed records are deleted on the
// next idle tick (or at close), never while their window is still reporting.
#include "gui/editor/ZYQVSTGUIEditorWrapperV1.h"

#include "gui/adapters/CZYQViewContainer.h"
#include "gui/editor/ZYQFloatingWindow.h"
#include "gui/engine/ZYQBaseEditor.h"

#include <algorithm>
#include <utility>

using namespace VSTGUI;

namespace ZYQsonics {

// A linear search by container, which also serves to keep one window per container.
std::vector<ZYQFloatingWindow*>::iterator ZYQVSTGUIEditorWrapperV1::findOpenFloatingWindow(
    ZYQViewContainer* container)
{
    return std::find_if(openFloatingWindows.begin(), openFloatingWindows.end(),
                        [container](const ZYQFloatingWindow* record) { return record->container == container; });
}

bool ZYQVSTGUIEditorWrapperV1::openFloatingWindow(ZYQViewContainer* container, const ZYQFloatingWindowConfig* config,
                                                  IZYQFloatingWindowListener* listener, const ZYQPoint& where)
{
    // Refused with no frame, while the editor is closing, or when the container already has a
    // window.
    if (!container || !frame || closing || findOpenFloatingWindow(container) != openFloatingWindows.end())
        return false;
    CZYQViewContainer* view = containerOf(container);
    IPlatformFrame* platform = frame->getPlatformFrame();
    // A container inside another one, even a detached one, cannot be shown on its own.
    if (!view || view->isAttached() || view->getParentView() || !platform || !platform->getPlatformRepresentation())
        return false;
    // Without a config the defaults are used. A scale of zero or below falls back to the editor's
    // zoom.
    const ZYQFloatingWindowConfig settings = config ? *config : ZYQFloatingWindowConfig{};
    const double scale = settings.scale > 0. ? settings.scale : getZoom();
    auto* record = new ZYQFloatingWindow(this, this);
    // The record joins the open list only after it has been shown. When showing fails it is
    // disposed of at once.
    if (!record->show(container, view, where, settings, listener, scale, platform)) {
        ZYQFloatingWindow::dispose(record);
        return false;
    }
    openFloatingWindows.push_back(record);
    return true;
}

bool ZYQVSTGUIEditorWrapperV1::closeFloatingWindow(ZYQViewContainer* container)
{
    auto it = findOpenFloatingWindow(container);
    if (!container || it == openFloatingWindows.end())
        return false;
    ZYQFloatingWindow* record = *it;
    // Moved from the open list to the closed list. A closed record is disposed of only on the next
    // idle tick or at close.
    openFloatingWindows.erase(it);
    record->hide();
    closedFloatingWindows.push_back(record);
    return true;
}

bool ZYQVSTGUIEditorWrapperV1::isFloatingWindowOpen(ZYQViewContainer* container)
{
    auto it = findOpenFloatingWindow(container);
    // A record still in the list whose shown flag is off counts as not open.
    return container && it != openFloatingWindows.end() && (*it)->shown;
}

void ZYQVSTGUIEditorWrapperV1::floatingWindowClosed(ZYQFloatingWindow* record)
{
    auto it = std::find(openFloatingWindows.begin(), openFloatingWindows.end(), record);
    // Reports about records that are no longer open are ignored, so a window closed by code and
    // then by the user is handled only once.
    if (!record || it == openFloatingWindows.end())
        return;
    openFloatingWindows.erase(it);
    IZYQFloatingWindowListener* listener = record->listener;
    ZYQViewContainer* container = record->container;
    // Listener, container and close tag are read before hide() runs and before the listener is
    // called.
    const int32_t closeTag = record->config.closeTag;
    record->hide();
    closedFloatingWindows.push_back(record);
    if (listener)
        listener->floatingWindowClosed(container);
    // A non-negative close tag tells the product editor that value 1.0 has changed, but not while
    // the editor is closing.
    if (closeTag >= 0 && productEditor && !closing)
        productEditor->valueChanged(closeTag, 1.0);
}

void ZYQVSTGUIEditorWrapperV1::floatingIdle()
{
    // Loops over a copy, because a window's idle may close it and so erase it from the open list.
    for (ZYQFloatingWindow* record : std::vector<ZYQFloatingWindow*>(openFloatingWindows))
        record->idle();
    deleteClosedFloatingWindows();
}

void ZYQVSTGUIEditorWrapperV1::closeAllFloatingWindows()
{
    // The open list is emptied first, so listener calls made in the loop find no open windows. No
    // close tag is sent on this path.
    const std::vector<ZYQFloatingWindow*> records = std::exchange(openFloatingWindows, {});
    for (ZYQFloatingWindow* record : records) {
        IZYQFloatingWindowListener* listener = record->listener;
        ZYQViewContainer* container = record->container;
        record->hide();
        closedFloatingWindows.push_back(record);
        if (listener)
            listener->floatingWindowClosed(container);
    }
    deleteClosedFloatingWindows();
}

void ZYQVSTGUIEditorWrapperV1::deleteClosedFloatingWindows()
{
    // The closed list is swapped out before disposing, so records that reach the list during
    // disposal wait for the next pass.
    for (ZYQFloatingWindow* record : std::exchange(closedFloatingWindows, {}))
        ZYQFloatingWindow::dispose(record);
}

}  // namespace ZYQsonics
