/*
 * Extends the fixed-size editor with a preset bar in the top strip. The editor serves as its own
 * engine, and the bar is built after each successful open and forgotten at close. Control events
 * reach the bar before the panel, while controller values reach the panel before the bar. Edit
 * gestures become change brackets on the preset manager. setZoom scales the frame and resizes the
 * host view through setSize. The open and save dialogs share runDialog and copy the chosen path
 * into a buffer of kPathBuffer bytes.
 */
#include "gui/editor/ZYQVSTGUIEditorWrapperV4_PresetBar.h"

#include "gui/adapters/CZYQViewContainerWrapper.h"
#include "gui/editor/ZYQZoom.h"
#include "gui/engine/ZYQBaseEditor.h"
#include "gui/engine/ZYQTextEdit.h"
#include "platform/AlertSink.h"
#include "platform/Platform.h"
#include "presets/PresetManager.h"
#include "vstgui/CNewFileSelector.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <string>

using namespace Steinberg;
using namespace VSTGUI;

namespace ZYQsonics {

namespace {

// The bar's buffer for a chosen path, terminator included.
constexpr size_t kPathBuffer = 1024;

bool runDialog(CFrame* frame, CNewFileSelector::Style style, const char* title, const char* initialPath,
               const std::function<void(CNewFileSelector*)>& configure, char* outPath);

}  // namespace

ZYQVSTGUIEditorWrapperV4_PresetBar::ZYQVSTGUIEditorWrapperV4_PresetBar(Vst::EditController* controller,
                                                                       ProductEditorMaker makeProductEditor)
    : ZYQVSTGUIEditorWrapperV2(controller, makeProductEditor)
{
    engine = this;
    // The unzoomed frame height, product plus strip; setZoom passes it to effectiveZoomFor.
    normalFrameHeight = productHeight() + kPresetBarHeight;
}

bool PLUGIN_API ZYQVSTGUIEditorWrapperV4_PresetBar::open(void* parent, const PlatformType& platformType)
{
    ZYQVSTGUIEditorWrapperV2::open(parent, platformType);
    // The alert sink and the bar are built only when a frame really opened.
    if (frame) {
        alertSink = std::make_unique<EditorAlertSink>(frame);
        buildPresetBar(productWidth(), productHeight());
    }
    return productEditor != nullptr;
}

void PLUGIN_API ZYQVSTGUIEditorWrapperV4_PresetBar::close()
{
    // Set before the base close, so the bar sees that the editor is closing during every step
    // below; the alert sink goes before its frame does.
    closing = true;
    alertSink.reset();
    ZYQVSTGUIEditorWrapperV2::close();
    presetManager = nullptr;
    // The preset manager and bar controls are dropped after the frame is gone, so nothing in the
    // close reaches them half torn down.
    forgetBarControls();
}


// The bar sees every control event first, the product panel second.
void ZYQVSTGUIEditorWrapperV4_PresetBar::dispatchValueChange(int32_t tag, double value)
{
    onControlEvent(tag, value);
    if (productEditor)
        productEditor->valueChanged(tag, value);
}

// The product panel sees every value first, the bar second.
void ZYQVSTGUIEditorWrapperV4_PresetBar::setParameter(int32_t id, double value)
{
    if (productEditor)
        productEditor->setParameter(id, value);
    onNotification(id, value);
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::idle()
{
    // The base tick runs first (mouse polling, tooltips, floating windows), and then the bar's
    // tick.
    ZYQVSTGUIEditorWrapperV1::idle();
    barIdle();
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::barIdle()
{
    onIdle();
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::gestureBegin()
{
    // A multi-step gesture opens a change with false, and a single change opens one with true;
    // each is closed by endChange.
    if (presetManager)
        presetManager->beginChange(false);
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::gestureEnd()
{
    if (presetManager)
        presetManager->endChange();
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::singleChangeBegin()
{
    if (presetManager)
        presetManager->beginChange(true);
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::singleChangeEnd()
{
    if (presetManager)
        presetManager->endChange();
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::getMousePosition(ZYQPoint* where)
{
    if (where)
        *where = {mousePosition.x * mouseScale, mousePosition.y * mouseScale - kPresetBarHeight};
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::addView(ZYQViewContainer* container)
{
    auto* wrapper = dynamic_cast<CZYQViewContainerWrapper*>(container);
    if (!wrapper || !wrapper->getContainer())
        return;
    // Containers with a non-zero frame level, such as bar containers from createBarContainer, go
    // straight into the frame rather than into the product container.
    if (wrapper->frameLevel) {
        // An overlay opening over the editor hides the tooltip of what it covers.
        hideTooltipUntilMoved();
        if (frame)
            frame->addView(wrapper->getContainer());
        return;
    }
    ZYQVSTGUIEditorWrapperV1::addView(container);
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::removeView(ZYQViewContainer* container)
{
    auto* wrapper = dynamic_cast<CZYQViewContainerWrapper*>(container);
    if (!wrapper || !wrapper->getContainer())
        return;
    if (wrapper->frameLevel) {
        hideTooltipUntilMoved();
        if (frame)
            frame->removeView(wrapper->getContainer(), false);
        return;
    }
    ZYQVSTGUIEditorWrapperV1::removeView(container);
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::attachPresetNameControl(ZYQViewContainer* background,
                                                                  ZYQBaseControl* control)
{
    attachBarPresetNameControl(background, control);
}

ZYQViewContainer* ZYQVSTGUIEditorWrapperV4_PresetBar::createBarContainer(const ZYQRect& rect)
{
    return newContainerWrapper(rect, 1);
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::releaseFocus()
{
    if (!frame)
        return;
    // The focused view is told it lost focus before the frame's focus is cleared.
    if (CView* focus = frame->getFocusView())
        focus->looseFocus();
    frame->setFocusView(nullptr);
}

// ---- zoom and size ----

void ZYQVSTGUIEditorWrapperV4_PresetBar::setZoom(double zoom)
{
    ZYQFrame* editorFrame = zyqFrame();
    if (!editorFrame || !productEditor)
        return;
    const double factor = clampZoom(zoom);
    const double effective = effectiveZoomFor(factor, normalFrameHeight);
    requestedZoom = factor;
    effectiveZoom = effective;
    editorFrame->setZoom(effective);
    // The mouse is read in frame pixels, so its scale is the inverse of the zoom: at 1.5 it is
    // about 0.667.
    mouseScale = 1.0 / effective;
    // While this flag is set, setSize takes the given sizes as ready pixel sizes and skips the
    // product-container layout.
    zoomResizeRunning = true;
    setSize(zoomedPixels(productWidth(), effective), zoomedPixels(productHeight() + kPresetBarHeight, effective));
    zoomResizeRunning = false;
    editorFrame->setDirty(true);
    editorFrame->invalid();
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::resizeEditor(int32_t width, int32_t height)
{
    if (!frame)
        return;
    if (frame->getWidth() != width || frame->getHeight() != height)
        frame->setSize(width, height);
    const ZYQSize size{static_cast<double>(width), static_cast<double>(height)};
    // Pinning both limits to the new size makes checkSizeConstraint accept this size only.
    setMinMaxSize(size, size);
    // The host is asked to match the view only when a plug frame is attached.
    if (plugFrame) {
        ViewRect rect(0, 0, width, height);
        plugFrame->resizeView(this, &rect);
    }
}

void ZYQVSTGUIEditorWrapperV4_PresetBar::setSize(int32_t width, int32_t height)
{
    if (zoomResizeRunning) {
        resizeEditor(width, height);
        return;
    }
    // During a hold the size is only recorded; holdResize applies it later.
    if (resizeHeld) {
        ZYQVSTGUIEditorWrapperV1::setSize(width, height);
        return;
    }
    // width and height are the product area in points.
    if (frame) {
        resizeEditor(zoomedPixels(width, effectiveZoom), zoomedPixels(height + kPresetBarHeight, effectiveZoom));
    }
    if (productContainer) {
        // The product area sits below the strip: 400 × 200 gives (0,52,400,252).
        const CRect area(0, kPresetBarHeight, width, height + kPresetBarHeight);
        productContainer->setViewSize(area, true);
        productContainer->setMouseableArea(area);
        productContainer->setDirty(true);
    }
    // The bar is told of the product size, in points, after the layout.
    onResize(width, height);
}

// ---- dialogs ----

namespace {

bool runDialog(CFrame* frame, CNewFileSelector::Style style, const char* title, const char* initialPath,
               const std::function<void(CNewFileSelector*)>& configure, char* outPath)
{
    if (!frame)
        return false;
    CNewFileSelector* selector = CNewFileSelector::create(frame, style);
    if (!selector)
        return false;
    if (title)
        selector->setTitle(title);
    if (initialPath)
        selector->setInitialDirectory(initialPath);
    // Configuration runs before single selection is forced, so the callback cannot turn multiple
    // selection on.
    configure(selector);
    selector->setAllowMultiFileSelection(false);
    bool chosen = false;
    if (selector->runModal() && selector->getNumSelectedFiles() == 1 && outPath) {
        // A path that does not fit is refused rather than cut into another file's name.
        const char* path = selector->getSelectedFile(0);
        if (path && std::strlen(path) < kPathBuffer) {
            // The length plus one copies the terminator as well; a path can hold up to 1023 bytes.
            std::memcpy(outPath, path, std::strlen(path) + 1);
            chosen = true;
        } else if (path) {
            // A path too long to fit is reported to the user instead of being returned.
            platformAlertSink().showAlert({"The chosen file was not used: its path is longer than " +
                                               std::to_string(kPathBuffer - 1) + " bytes.",
                                           "", "OK"});
        }
    }
    selector->forget();
    return chosen;
}

}  // namespace

bool ZYQVSTGUIEditorWrapperV4_PresetBar::runOpenFileDialog(const char* title, const char* initialPath,
                                                          const char* filterDescription, const char* extension,
                                                          char* outPath)
{
    auto addFilter = [&](CNewFileSelector* selector) {
        // Missing strings become empty strings, so the filter is always added.
        selector->addFileExtension(
            CFileExtension(filterDescription ? filterDescription : "", extension ? extension : "", "", 0, ""));
    };
    return runDialog(frame, CNewFileSelector::kSelectFile, title, initialPath, addFilter, outPath);
}

// The save dialog proposes the default name and knows the extension, so that it can tell a
// name that is no more than the extension.
bool ZYQVSTGUIEditorWrapperV4_PresetBar::runSaveFileDialog(const char* title, const char* initialPath,
                                                          const char* defaultName, const char* filterDescription,
                                                          const char* extension, char* outPath)
{
    auto setName = [&](CNewFileSelector* selector) {
        // The typed name becomes the preset's name: the field takes what a name can hold.
        selector->setMaxNameLength(kZYQMaxFieldText);
        if (defaultName)
            selector->setDefaultSaveName(defaultName);
        // A default extension is set only when a non-empty one is given.
        if (extension && extension[0])
            selector->setDefaultExtension(
                CFileExtension(filterDescription ? filterDescription : "", extension, "", 0, ""));
    };
    return runDialog(frame, CNewFileSelector::kSelectSaveFile, title, initialPath, setName, outPath);
}

}  // namespace ZYQsonics
