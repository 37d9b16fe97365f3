// GUI engine: a group of controls and child groups with its own background. Adding a control
// makes its platform peer, which from then on owns the control.
#pragma once

#include "gui/engine/IZYQCustomDraw.h"
#include "gui/engine/ZYQBitmap.h"
#include "gui/engine/ZYQColor.h"
#include "gui/engine/ZYQGeometry.h"

#include <cstdint>

class ZYQBaseControl;
class ZYQMasterGraphicalEngine;

class ZYQViewContainer {
public:
    explicit ZYQViewContainer(ZYQMasterGraphicalEngine* engine = nullptr) : engine(engine) {}
    ZYQViewContainer(const ZYQViewContainer&) = delete;
    ZYQViewContainer& operator=(const ZYQViewContainer&) = delete;
    virtual ~ZYQViewContainer() = default;

    // The editor shell that made the container; its controls reach the shell through it.
    ZYQMasterGraphicalEngine* getEngine() const { return engine; }

    virtual void setViewSize(const ZYQRect& rect) = 0;
    virtual ZYQRect getViewSize() = 0;
    virtual void setBackgroundId(int32_t resourceId) = 0;
    // Not null.
    virtual void setBackground(ZYQBitmap* bitmap) = 0;
    virtual void setBackgroundColor(const ZYQColor* color) = 0;
    // Painted over the children when its alpha is not 0.
    virtual void setOverlayColor(const ZYQColor* color) = 0;
    virtual void setAlphaValue(float alpha) = 0;
    virtual void setMouseEnabled(bool enabled) = 0;
    virtual void setMouseableArea(const ZYQRect& rect) = 0;
    virtual bool isAttached() = 0;
    // For every container at once.
    virtual void setContinuousRedraw(bool state) = 0;
    virtual bool addView(ZYQBaseControl* control) = 0;
    // The peer stays ready for a later addView.
    virtual bool removeView(ZYQBaseControl* control) = 0;
    // -1 when no control peer lies at the point.
    virtual int32_t getTagAt(const ZYQPoint& point, bool deep) = 0;
    virtual bool addChildContainer(ZYQViewContainer* child) = 0;
    virtual bool removeChildContainer(ZYQViewContainer* child) = 0;
    virtual bool setViewZOrder(ZYQBaseControl* control, uint8_t index) = 0;
    virtual bool setChildContainerZOrder(ZYQViewContainer* child, uint8_t index) = 0;
    // Takes ownership; the drawer it replaces is deleted.
    virtual void setCustomDraw(IZYQCustomDraw* drawer) = 0;

protected:
    ZYQMasterGraphicalEngine* engine;
};
