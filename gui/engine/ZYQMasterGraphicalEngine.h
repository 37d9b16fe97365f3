// GUI engine: the editor shell as the product panel, the controls and the preset bar see it:
// views and containers, modal views, floating windows, the file selector, zoom, bitmaps, the
// polled mouse state, the knob mode, parameter edits and the size of the editor.
#pragma once

#include "gui/engine/ZYQBitmap.h"
#include "gui/engine/ZYQFloatingWindowConfig.h"
#include "gui/engine/ZYQGeometry.h"

#include <cstdint>

class ZYQBaseControl;
class ZYQBaseEditor;
class ZYQBaseParametersController;
class ZYQViewContainer;

class ZYQMasterGraphicalEngine {
public:
    virtual ~ZYQMasterGraphicalEngine() = default;

    virtual void setBackgroundId(int32_t resourceId) = 0;
    virtual void setBackground(ZYQBitmap* bitmap) = 0;
    virtual void addView(ZYQViewContainer* container) = 0;
    virtual void removeView(ZYQViewContainer* container) = 0;
    virtual bool beginModalView(ZYQViewContainer* container) = 0;
    virtual bool endModalView() = 0;
    // Null while the editor has no frame.
    virtual ZYQViewContainer* createViewContainer(const ZYQRect& rect) = 0;
    virtual bool isChild(ZYQViewContainer* container, bool deep) = 0;
    virtual bool openFloatingWindow(ZYQViewContainer* container, const ZYQFloatingWindowConfig* config,
                                    IZYQFloatingWindowListener* listener, const ZYQPoint& where) = 0;
    virtual bool closeFloatingWindow(ZYQViewContainer* container) = 0;
    virtual bool isFloatingWindowOpen(ZYQViewContainer* container) = 0;
    // The chosen path lands in outPath (outSize bytes with the terminator).
    virtual bool runFileSelector(const char* title, const char* initialPath, const char* filterDescription,
                                 const char* extension, char* outPath, uint32_t outSize) = 0;
    virtual double getZoom() = 0;
    // options must be 0; id -1 gives a bitmap without image.
    virtual ZYQBitmap* createBitmap(int32_t resourceId, int32_t options) = 0;
    // The polled position in the editor's coordinates (divided by the zoom).
    virtual void getMousePosition(ZYQPoint* where) = 0;
    virtual int32_t getMouseButtons() = 0;
    // 0 linear knob drag, other values circular.
    virtual void setKnobMode(int32_t mode) = 0;
    virtual void editParameter(int32_t id, double value) = 0;
    virtual void beginEdit(int32_t tag) = 0;
    virtual void endEdit(int32_t tag) = 0;
    virtual void setSize(int32_t width, int32_t height) = 0;
    virtual void holdResize(bool hold) = 0;
    virtual void invalidate() = 0;
    virtual ZYQBaseParametersController* getParametersController() = 0;
    virtual ZYQBaseEditor* getProductEditor() = 0;
    virtual bool setFrameOrigin(double x, double y) = 0;
    virtual bool getFrameGlobalPosition(double* x, double* y) = 0;
    virtual void emptyHook() {}
    virtual void attachPresetNameControl(ZYQViewContainer* background, ZYQBaseControl* control) = 0;
    virtual void setDirty(bool dirty) = 0;
};

// The knob mode every knob reads at mouse-down and mouse-moved (0 linear, else circular).
extern int32_t gKnobMode;
