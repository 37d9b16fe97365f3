// GUI adapters: the engine container over a CZYQViewContainer. Adding a control makes its peer
// (once) and puts it at the end of the container; the peer then owns the control.
#pragma once

#include "gui/adapters/CZYQViewContainer.h"
#include "gui/engine/ZYQViewContainer.h"
#include "vstgui/CControl.h"

namespace ZYQsonics {

class CZYQViewContainerWrapper : public ZYQViewContainer {
public:
    // Keeps the container's creation reference; the editor shell releases the containers.
    CZYQViewContainerWrapper(ZYQMasterGraphicalEngine* engine, CZYQViewContainer* container,
                             VSTGUI::IControlListener* listener);
    // Releases nothing.
    ~CZYQViewContainerWrapper() override = default;

    CZYQViewContainer* getContainer() const { return container; }
    // The wrapper no longer refers to its container (the shell released it).
    void forgetContainer() { container = nullptr; }
    int32_t frameLevel = 0;

    void setViewSize(const ZYQRect& rect) override;
    ZYQRect getViewSize() override;
    void setBackgroundId(int32_t resourceId) override;
    void setBackground(ZYQBitmap* bitmap) override;
    void setBackgroundColor(const ZYQColor* color) override;
    void setOverlayColor(const ZYQColor* color) override;
    void setAlphaValue(float alpha) override;
    void setMouseEnabled(bool enabled) override;
    void setMouseableArea(const ZYQRect& rect) override;
    bool isAttached() override;
    void setContinuousRedraw(bool state) override;
    // A peer that already has a parent (this container included) leaves it first, so that it
    // is never listed twice.
    bool addView(ZYQBaseControl* control) override;
    bool removeView(ZYQBaseControl* control) override;
    int32_t getTagAt(const ZYQPoint& point, bool deep) override;
    // A child container that already has a parent leaves it first.
    bool addChildContainer(ZYQViewContainer* child) override;
    bool removeChildContainer(ZYQViewContainer* child) override;
    bool setViewZOrder(ZYQBaseControl* control, uint8_t index) override;
    bool setChildContainerZOrder(ZYQViewContainer* child, uint8_t index) override;
    void setCustomDraw(IZYQCustomDraw* drawer) override;

private:
    static CZYQViewContainer* containerOf(ZYQViewContainer* wrapper);

    CZYQViewContainer* container;
    VSTGUI::IControlListener* listener;
};

}  // namespace ZYQsonics
