// GUI engine: a control's platform peer, as the control sees it. The peer owns its control.
#pragma once

#include "gui/engine/ZYQColor.h"
#include "gui/engine/ZYQGeometry.h"

#include <cstdint>

class ZYQBaseControl;
class ZYQOffscreenContext;

class ZYQEngineView {
public:
    ZYQEngineView() = default;
    ZYQEngineView(const ZYQEngineView&) = delete;
    ZYQEngineView& operator=(const ZYQEngineView&) = delete;
    // Clears the control's pointer to this peer, then deletes the control.
    virtual ~ZYQEngineView();

    // Drawn again on the next frame update.
    virtual void redraw() {}
    // The peer's area is invalidated now.
    virtual void invalid() {}
    // The control's value changed by a user action; the editor learns the new value.
    virtual void valueChanged() {}
    virtual void beginEdit() {}
    virtual void endEdit() {}
    virtual void setTooltip(const char* /*text*/) {}
    virtual void setHint(const char* /*text*/) {}
    virtual void setBackColor(const ZYQColor* /*color*/) {}
    // Mirrors a value set from outside; no notification.
    virtual void setValue(double /*value*/) {}
    virtual void setViewSize(const ZYQRect& /*rect*/) {}
    virtual bool isAttached() { return false; }
    // A surface the caller releases, or null.
    virtual ZYQOffscreenContext* createOffscreen(double /*width*/, double /*height*/, double /*scaleFactor*/) {
        return nullptr;
    }
    virtual void setTag(int32_t /*tag*/) {}
    virtual int32_t getTag() { return -1; }
    virtual void setMouseableArea(const ZYQRect& /*rect*/) {}
    // Whether the control takes part in mouse handling; it is drawn either way.
    virtual void setVisible(bool /*visible*/) {}
    virtual void setCursor(int32_t /*kind*/) {}

    // Links peer and control both ways; from then on the peer owns the control.
    void attachControl(ZYQBaseControl* newControl);

    ZYQBaseControl* control = nullptr;
};
