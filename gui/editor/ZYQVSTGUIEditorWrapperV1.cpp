/*
 * Adapts the engine's graphics calls to VSTGUI and runs the VSTGUI editor that the host opens and
 * closes. openFrame builds a frame that holds one product container, and then opens the product
 * panel. Engine containers are wrappers made by newContainerWrapper, and the product container
 * takes them as children. Control values pass from valueChanged through dispatchValueChange to the
 * panel. close and the destructor run closeContent, release the frame, and then delete every
 * container wrapper; most engine calls do nothing while frame is null.
 */
#include "gui/editor/ZYQVSTGUIEditorWrapperV1.h"

#include "controller/BaseParametersController.h"
#include "gui/adapters/CZYQBitmap.h"
#include "gui/adapters/CZYQBitmapWrapper.h"
#include "gui/adapters/CZYQViewContainerWrapper.h"
#include "gui/adapters/VstguiConversions.h"
#include "gui/editor/ZYQFloatingWindow.h"
#include "gui/engine/ZYQBaseEditor.h"
#include "update/UpdateChecker.h"
#include "vstgui/CNewFileSelector.h"

#include <algorithm>
#include <cstring>

using namespace VSTGUI;

namespace ZYQsonics {

namespace {

const CColor kFrameBackground(0x1E, 0x1E, 0x1E, 0xFF);

}  // namespace

// Registered in openFrame as VSTGUI's default-value check, so that no control can reset itself to
// its default on its own.
bool rejectDefaultValueReset(CControl*, CButtonState)
{
    return false;
}

ZYQVSTGUIEditorWrapperV1::ZYQVSTGUIEditorWrapperV1(Steinberg::Vst::EditController* controller,
                                                   Steinberg::ViewRect* rect, ProductEditorMaker makeProductEditor)
    : ZYQQuietVSTGUIEditor(controller, rect)
{
    // Without a maker, productEditor stays null, and both open and value dispatch then refuse to
    // work.
    if (makeProductEditor)
        productEditor = makeProductEditor(this);
}

ZYQVSTGUIEditorWrapperV1::~ZYQVSTGUIEditorWrapperV1()
{
    // The panel goes first, while the wrappers it may still refer to exist; open floating windows
    // are disposed, and then the closed ones waiting in closedFloatingWindows are deleted.
    delete productEditor;
    productEditor = nullptr;
    deleteContainerWrappers();
    for (ZYQFloatingWindow* record : openFloatingWindows)
        ZYQFloatingWindow::dispose(record);
    openFloatingWindows.clear();
    deleteClosedFloatingWindows();
}

ZYQFrame* ZYQVSTGUIEditorWrapperV1::zyqFrame() const
{
    // Null when there is no frame or when the frame is not a ZYQFrame.
    return dynamic_cast<ZYQFrame*>(frame);
}

CZYQViewContainer* ZYQVSTGUIEditorWrapperV1::containerOf(ZYQViewContainer* container)
{
    // Only containers made by newContainerWrapper have a VSTGUI container behind them; any other
    // engine container gives null.
    auto* wrapper = dynamic_cast<CZYQViewContainerWrapper*>(container);
    return wrapper ? wrapper->getContainer() : nullptr;
}

// ---- views and containers ----

void ZYQVSTGUIEditorWrapperV1::setBackgroundId(int32_t resourceId)
{
    // The frame colour is set even when there is no product container, so the area outside the
    // product still gets the editor's colour.
    if (frame)
        frame->setBackgroundColor(kFrameBackground);
    if (!productContainer)
        return;
    auto* bitmap = new CZYQBitmap(static_cast<uint32_t>(resourceId));
    productContainer->setBackground(bitmap);
    // The container keeps its own reference to the background, so dropping the creation reference
    // here leaves the container as the bitmap's owner.
    bitmap->forget();
}

void ZYQVSTGUIEditorWrapperV1::setBackground(ZYQBitmap* bitmap)
{
    if (frame)
        frame->setBackgroundColor(kFrameBackground);
    // Only bitmaps from createBitmap carry a VSTGUI bitmap; any other kind changes nothing but the
    // frame colour.
    auto* wrapper = dynamic_cast<CZYQBitmapWrapper*>(bitmap);
    if (productContainer && wrapper)
        productContainer->setBackground(wrapper->getBitmap());
}

void ZYQVSTGUIEditorWrapperV1::addView(ZYQViewContainer* container)
{
    CZYQViewContainer* view = containerOf(container);
    if (frame && productContainer && view)
        productContainer->addView(view);
}

void ZYQVSTGUIEditorWrapperV1::removeView(ZYQViewContainer* container)
{
    CZYQViewContainer* view = containerOf(container);
    if (frame && productContainer && view)
        productContainer->removeView(view, false);
}

CZYQViewContainerWrapper* ZYQVSTGUIEditorWrapperV1::newContainerWrapper(const ZYQRect& rect, int32_t frameLevel)
{
    // Returns null before open and after close, so containers exist only while a frame does.
    if (!frame)
        return nullptr;
    const CRect size = toCRect(rect);
    auto* container = new CZYQViewContainer(size);
    container->setViewSize(size, true);
    container->setMouseableArea(size);
    auto* wrapper = new CZYQViewContainerWrapper(this, container, this);
    wrapper->frameLevel = frameLevel;
    // Tracked so that deleteContainerWrappers frees it at close or destruction; the caller never
    // deletes it.
    containerWrappers.push_back(wrapper);
    return wrapper;
}

ZYQViewContainer* ZYQVSTGUIEditorWrapperV1::createViewContainer(const ZYQRect& rect)
{
    return newContainerWrapper(rect, 0);
}

bool ZYQVSTGUIEditorWrapperV1::isChild(ZYQViewContainer* container, bool deep)
{
    CZYQViewContainer* view = containerOf(container);
    // False before open and after close, and also for any container that this shell did not make.
    return frame && productContainer && view && productContainer->isChild(view, deep);
}

bool ZYQVSTGUIEditorWrapperV1::beginModalView(ZYQViewContainer* container)
{
    CZYQViewContainer* view = containerOf(container);
    if (!frame || !view)
        return false;
    // Only one modal session is kept at a time: a new request ends the current one first.
    if (modalOpen)
        endModalView();
    std::optional<ModalViewSessionID> session = frame->beginModalViewSession(view);
    if (!session)
        return false;
    // The frame drops the view when the session ends; this reference keeps it for its wrapper.
    view->remember();
    modalSessionId = *session;
    modalOpen = true;
    return true;
}

bool ZYQVSTGUIEditorWrapperV1::endModalView()
{
    if (!frame || !modalOpen)
        return false;
    frame->endModalViewSession(modalSessionId);
    // Resetting the id and the flag makes a second call return false and leaves a later begin free
    // of the old session.
    modalSessionId = 0;
    modalOpen = false;
    return true;
}

// ---- file selector, bitmaps, mouse ----

bool ZYQVSTGUIEditorWrapperV1::runFileSelector(const char* title, const char* initialPath,
                                               const char* filterDescription, const char* extension, char* outPath,
                                               uint32_t outSize)
{
    if (outSize == 0 || !outPath)
        return false;
    // The empty string is set before any later failure, so a caller that ignores the result still
    // reads no stale path.
    outPath[0] = 0;
    if (!frame)
        return false;
    CNewFileSelector* selector = CNewFileSelector::create(frame, CNewFileSelector::kSelectFile);
    if (!selector)
        return false;
    if (title)
        selector->setTitle(title);
    if (initialPath)
        selector->setInitialDirectory(initialPath);
    selector->addFileExtension(CFileExtension(filterDescription ? filterDescription : "",
                                              extension ? extension : "", "", 0, ""));
    selector->setAllowMultiFileSelection(false);
    bool chosen = false;
    if (selector->runModal() && selector->getNumSelectedFiles() == 1) {
        const char* path = selector->getSelectedFile(0);
        // The path must be strictly shorter than outSize so the terminator fits: with outSize 8, a
        // 7-byte path is copied and an 8-byte path is refused, leaving outPath empty.
        if (path && std::strlen(path) < outSize) {
            std::strncpy(outPath, path, outSize - 1);
            outPath[outSize - 1] = 0;
            chosen = true;
        }
    }
    // Releases the selector whether or not a file was chosen.
    selector->forget();
    return chosen;
}

ZYQBitmap* ZYQVSTGUIEditorWrapperV1::createBitmap(int32_t resourceId, int32_t options)
{
    // Any non-zero options value is refused; resourceId -1 gives a wrapper that holds no bitmap.
    if (options != 0)
        return nullptr;
    CBitmap* bitmap = resourceId == -1 ? nullptr : new CZYQBitmap(static_cast<uint32_t>(resourceId));
    return new CZYQBitmapWrapper(bitmap, true);
}

void ZYQVSTGUIEditorWrapperV1::getMousePosition(ZYQPoint* where)
{
    if (where)
        *where = {mousePosition.x * mouseScale, mousePosition.y * mouseScale};
}

int32_t ZYQVSTGUIEditorWrapperV1::getMouseButtons()
{
    // Bit 0 and every bit above bit 10 are cleared, and no buttons are reported while the mouse is
    // outside the frame.
    return mouseOverFrame ? (mouseButtons & 0x7FE) : 0;
}

void ZYQVSTGUIEditorWrapperV1::setKnobMode(int32_t mode)
{
    gKnobMode = mode;
}

// ---- size and position ----

void ZYQVSTGUIEditorWrapperV1::setSize(int32_t width, int32_t height)
{
    // Only records while held; holdResize applies the size on release. setSize(400, 300) stores
    // {0, 0, 400, 300}.
    if (resizeHeld)
        heldSize = {std::min<double>(width, 0), std::min<double>(height, 0), std::max<double>(width, 0),
                    std::max<double>(height, 0)};
}

void ZYQVSTGUIEditorWrapperV1::holdResize(bool hold)
{
    if (hold) {
        resizeHeld = true;
        // Clearing the record means that, when nothing calls setSize during the hold, the width is
        // 0 on release and no resize happens.
        heldSize = {};
        return;
    }
    resizeHeld = false;
    const double width = heldSize.right - heldSize.left;
    const double height = heldSize.bottom - heldSize.top;
    // The call is virtual, so a derived level's setSize does the real resize; resizeHeld is
    // already false, so the size is not just recorded again.
    if (width > 0 && height > 0)
        setSize(static_cast<int32_t>(width), static_cast<int32_t>(height));
}

void ZYQVSTGUIEditorWrapperV1::invalidate()
{
    if (frame)
        frame->invalid();
}

bool ZYQVSTGUIEditorWrapperV1::setFrameOrigin(double x, double y)
{
    IPlatformFrame* platform = frame ? frame->getPlatformFrame() : nullptr;
    if (!platform)
        return false;
    CRect rect = frame->getViewSize();
    // Keeps the frame's size and changes only its origin; the frame's own rectangle is updated
    // only when the platform window accepted the move.
    rect.moveTo(CPoint(x, y));
    const bool moved = platform->setSize(rect);
    if (moved)
        frame->setViewSize(rect, false);
    return moved;
}

bool ZYQVSTGUIEditorWrapperV1::getFrameGlobalPosition(double* x, double* y)
{
    IPlatformFrame* platform = frame ? frame->getPlatformFrame() : nullptr;
    CPoint position;
    if (!platform || !platform->getGlobalPosition(position))
        return false;
    if (x)
        *x = position.x;
    if (y)
        *y = position.y;
    return true;
}

// ---- values from the controls and the controller ----

void ZYQVSTGUIEditorWrapperV1::valueChanged(CControl* control)
{
    // Nothing is dispatched without a product panel, as takesValueChanges decides.
    if (!control || !takesValueChanges())
        return;
    const bool inEdit = control->isEditing();
    // The counter is raised only around dispatches made inside a user edit.
    if (inEdit)
        ++gestureValueChanges;
    dispatchValueChange(control->getTag(), control->getValue());
    // The > 0 test stops the counter going negative when closeGestures reset it to zero during the
    // dispatch.
    if (inEdit && gestureValueChanges > 0)
        --gestureValueChanges;
}

void ZYQVSTGUIEditorWrapperV1::dispatchValueChange(int32_t tag, double value)
{
    if (productEditor)
        productEditor->valueChanged(tag, value);
}

void ZYQVSTGUIEditorWrapperV1::setParameter(int32_t id, double value)
{
    if (productEditor)
        productEditor->setParameter(id, value);
}

void ZYQVSTGUIEditorWrapperV1::setParametersController(ZYQBaseParametersController* controller)
{
    parametersController = controller;
}

// ---- open and close ----

bool ZYQVSTGUIEditorWrapperV1::openFrame(void* parent, const PlatformType& platformType, const CRect& frameRect,
                                         const CRect& productRect)
{
    closing = false;
    CControl::setCheckDefaultValueFunc(&rejectDefaultValueReset);
    // Cleared first so that a failed open leaves no frame behind for the other methods to use.
    frame = nullptr;
    if (!productEditor)
        return false;
    auto* editorFrame = new ZYQFrame(frameRect, this);
    editorFrame->setBackgroundColor(kFrameBackground);
    if (!editorFrame->open(parent, platformType, nullptr)) {
        // Releases the frame that failed to open, since nothing else holds it.
        editorFrame->forget();
        return false;
    }
    frame = editorFrame;
    productContainer = new CViewContainer(productRect);
    productContainer->setViewSize(productRect, true);
    productContainer->setMouseableArea(productRect);
    // The frame owns the product container from here on; close only nulls the pointer.
    frame->addView(productContainer);
    // The panel opens after the container exists, so its addView calls reach the product
    // container.
    productEditor->open();
    startUpdateCheck();
    return true;
}

void ZYQVSTGUIEditorWrapperV1::startUpdateCheck()
{
    ZYQBaseParametersController* controller = getParametersController();
    if (!controller)
        return;
    // The checker is made once on the controller and then reused at every later open of the
    // editor.
    if (!controller->updateChecker)
        controller->updateChecker = new ZYQUpdateChecker();
    controller->updateChecker->startCheck(false);
}

bool PLUGIN_API ZYQVSTGUIEditorWrapperV1::open(void* parent, const PlatformType& platformType)
{
    // The tooltip delay count starts again at each open.
    tooltipTicks = 0;
    if (!productEditor) {
        frame = nullptr;
        return false;
    }
    const CRect rect = toCRect(productEditor->rect);
    return openFrame(parent, platformType, rect, rect);
}

void ZYQVSTGUIEditorWrapperV1::closeGestures()
{
    for (int32_t tag = 0; tag < kGestureTags; ++tag) {
        // Each tag with an open edit or an owed host end gets exactly one hostEndEdit, whatever
        // its nesting depth.
        if (editCount[tag] > 0 || pendingHostEnd[tag]) {
            editCount[tag] = 0;
            pendingHostEnd[tag] = false;
            hostEndEdit(tag);
        }
    }
    const bool gestureOpen = gestureNesting > 0;
    gestureNesting = 0;
    gestureValueChanges = 0;
    // A nested gesture is closed with a single gestureEnd after the counters are zeroed.
    if (gestureOpen)
        gestureEnd();
}

void ZYQVSTGUIEditorWrapperV1::closeContent(bool hideTooltip)
{
    // Set first, so that work triggered by the steps below can see that the editor is closing.
    closing = true;
    closeAllFloatingWindows();
    closeGestures();
    if (hideTooltip && tooltipShown) {
        // The tooltip is hidden while the platform frame still exists.
        if (IPlatformFrame* platform = frame ? frame->getPlatformFrame() : nullptr)
            platform->hideTooltip();
        tooltipShown = false;
    }
    endModalView();
    if (productEditor)
        productEditor->close();
    sweepContainers();
    // Views may be gone after the sweep, so no pointer to one is kept.
    viewUnderMouse = nullptr;
}

void PLUGIN_API ZYQVSTGUIEditorWrapperV1::close()
{
    closeContent(true);
    CFrame* closed = frame;
    // The members are cleared before the frame closes, so any engine call made during the close
    // finds no frame and returns early.
    frame = nullptr;
    productContainer = nullptr;
    if (closed)
        closed->close();
    // The wrappers are deleted only after the frame has closed and let go of their containers.
    deleteContainerWrappers();
    mouseOverFrame = false;
}

void ZYQVSTGUIEditorWrapperV1::deleteContainerWrappers()
{
    for (CZYQViewContainerWrapper* wrapper : containerWrappers)
        delete wrapper;
    containerWrappers.clear();
}

}  // namespace ZYQsonics
