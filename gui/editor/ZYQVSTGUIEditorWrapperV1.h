// Editor: the first level of the editor shell. It is the engine of the product panel, the
// controls and the preset bar (views, containers, modal sessions, bitmaps, the file selector,
// the polled mouse) and the VSTGUI editor the host opens and closes. It keeps the edit gesture
// counters and runs the idle tick with its tooltips.
#pragma once

#include "gui/editor/IZYQFloatingWindowOwner.h"
#include "gui/editor/ZYQEditorBases.h"
#include "gui/editor/ZYQFrame.h"

#include "vstgui/CControl.h"

#include <cstdint>
#include <vector>

class ZYQBaseEditor;
class ZYQPresetManager;

namespace ZYQsonics {

class CZYQViewContainer;
class CZYQViewContainerWrapper;
struct ZYQFloatingWindow;

// Makes the product's panel for an engine; the product build passes createProductEditor.
using ProductEditorMaker = ZYQBaseEditor* (*)(ZYQMasterGraphicalEngine* engine);

constexpr int32_t kGestureTags = 50;

// Always false: VSTGUI never resets a control to its default; the engine controls do.
bool rejectDefaultValueReset(VSTGUI::CControl* control, VSTGUI::CButtonState buttons);

class ZYQVSTGUIEditorWrapperV1 : public ZYQEngineEditsBase,
                                 public ZYQQuietVSTGUIEditor,
                                 public VSTGUI::IControlListener,
                                 public IZYQFloatingWindowOwner {
public:
    ZYQVSTGUIEditorWrapperV1(Steinberg::Vst::EditController* controller, Steinberg::ViewRect* rect,
                             ProductEditorMaker makeProductEditor);
    ~ZYQVSTGUIEditorWrapperV1() override;

    // ZYQMasterGraphicalEngine
    void setBackgroundId(int32_t resourceId) override;
    void setBackground(ZYQBitmap* bitmap) override;
    void addView(ZYQViewContainer* container) override;
    void removeView(ZYQViewContainer* container) override;
    bool beginModalView(ZYQViewContainer* container) override;
    bool endModalView() override;
    ZYQViewContainer* createViewContainer(const ZYQRect& rect) override;
    bool isChild(ZYQViewContainer* container, bool deep) override;
    bool openFloatingWindow(ZYQViewContainer* container, const ZYQFloatingWindowConfig* config,
                            IZYQFloatingWindowListener* listener, const ZYQPoint& where) override;
    bool closeFloatingWindow(ZYQViewContainer* container) override;
    bool isFloatingWindowOpen(ZYQViewContainer* container) override;
    bool runFileSelector(const char* title, const char* initialPath, const char* filterDescription,
                         const char* extension, char* outPath, uint32_t outSize) override;
    double getZoom() override { return 1.0; }
    ZYQBitmap* createBitmap(int32_t resourceId, int32_t options) override;
    void getMousePosition(ZYQPoint* where) override;
    int32_t getMouseButtons() override;
    void setKnobMode(int32_t mode) override;
    void editParameter(int32_t, double) override {}
    void setSize(int32_t width, int32_t height) override;
    void holdResize(bool hold) override;
    void invalidate() override;
    ZYQBaseParametersController* getParametersController() override { return parametersController; }
    ZYQBaseEditor* getProductEditor() override { return productEditor; }
    bool setFrameOrigin(double x, double y) override;
    bool getFrameGlobalPosition(double* x, double* y) override;

    // VSTGUI editor
    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType) override;
    void PLUGIN_API close() override;

    // IControlListener
    void valueChanged(VSTGUI::CControl* control) override;

    // IZYQFloatingWindowOwner
    void floatingWindowClosed(ZYQFloatingWindow* window) override;

    // The idle tick (every 30 ms while open).
    virtual void idle();
    // A value or message from the controller.
    virtual void setParameter(int32_t id, double value);
    virtual void setPresetManager(ZYQPresetManager*) {}
    virtual void setParametersController(ZYQBaseParametersController* controller);

    // For a plug-in side change of id during a value-change dispatch: true when this editor
    // holds the host edit for id or takes it into its open gesture.
    bool holdsHostGesture(int32_t id);

protected:
    void engineBeginEdit(int32_t tag) override;
    void engineEndEdit(int32_t tag) override;

    virtual void hostBeginEdit(int32_t) {}
    virtual void hostEndEdit(int32_t) {}
    virtual void gestureBegin() {}
    virtual void gestureEnd() {}
    virtual void singleChangeBegin() {}
    virtual void singleChangeEnd() {}

    static bool isGestureTag(int32_t tag) { return static_cast<uint32_t>(tag) < kGestureTags; }
    // Opens the frame of frameRect with the product container at productRect; false without one.
    bool openFrame(void* parent, const VSTGUI::PlatformType& platformType, const VSTGUI::CRect& frameRect,
                   const VSTGUI::CRect& productRect);
    void startUpdateCheck();
    // Steps of close shared by every level, up to and including the container sweep.
    void closeContent(bool hideTooltip);
    void closeGestures();
    void sweepContainers();
    void deleteContainerWrappers();
    // Dispatches a control's value to the product panel (and, at level 3, the bar first).
    virtual void dispatchValueChange(int32_t tag, double value);
    // Whether control values are dispatched now: with a product panel (at level 3, until close).
    virtual bool takesValueChanges() const { return productEditor != nullptr; }
    ZYQFrame* zyqFrame() const;
    // The VSTGUI container of an engine container made by this shell, else null.
    static CZYQViewContainer* containerOf(ZYQViewContainer* container);
    // Floating windows: the idle tick's redraw and clean-up, and the close of all at editor close.
    void floatingIdle();
    void closeAllFloatingWindows();
    CZYQViewContainerWrapper* newContainerWrapper(const ZYQRect& rect, int32_t frameLevel);

    bool resizeHeld = false;
    bool mouseOverFrame = false;
    ZYQBaseEditor* productEditor = nullptr;
    ZYQPoint mousePosition{-1., -1.};
    ZYQPoint lastMousePosition{-1., -1.};
    int32_t mouseButtons = 0;
    double mouseScale = 1.0;
    int32_t editCount[kGestureTags] = {};
    bool pendingHostEnd[kGestureTags] = {};
    int32_t gestureNesting = 0;
    int32_t gestureValueChanges = 0;
    bool tooltipShown = false;
    // No tooltip until the mouse moves: something opened over the editor under a resting mouse.
    bool tooltipHeldBack = false;
    int32_t tooltipTicks = 0;
    int32_t tooltipDelay = 16;
    int32_t hintsShown = 1;
    VSTGUI::CView* viewUnderMouse = nullptr;
    VSTGUI::CViewContainer* productContainer = nullptr;
    ZYQRect heldSize{};
    VSTGUI::ModalViewSessionID modalSessionId = 0;
    bool modalOpen = false;
    bool closing = false;
    std::vector<CZYQViewContainerWrapper*> containerWrappers;
    std::vector<ZYQFloatingWindow*> openFloatingWindows;
    std::vector<ZYQFloatingWindow*> closedFloatingWindows;
    ZYQBaseParametersController* parametersController = nullptr;

    // Hides a shown tooltip; none shows again until the mouse moves (something opened over the
    // editor: the tooltip under the resting mouse belongs to what it covers, and what opened was
    // not pointed at).
    void hideTooltipUntilMoved();

private:
    void tickTooltip(bool wheelUsed);
    void resetTooltip();
    void showTooltipOf(VSTGUI::CView* view);
    // The mouse moved more than 1 point in x or y since the last tick.
    bool mouseMoved() const;
    bool tooltipReset(VSTGUI::CView* view, bool reachable, bool wheelUsed) const;
    void pollMouse(ZYQFrame* frame);
    std::vector<ZYQFloatingWindow*>::iterator findOpenFloatingWindow(ZYQViewContainer* container);
    void deleteClosedFloatingWindows();
};

}  // namespace ZYQsonics
