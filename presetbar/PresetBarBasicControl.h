// Preset bar: the common base of every control of the bar and its overlays. It keeps the
// pressed and hover marks (cleared by the bar's idle tick once the highlight countdown runs
// out), the corner radii of its background shape and the inner rectangle they leave.
#pragma once

#include "gui/engine/ZYQCustomControl.h"

#include <cstdint>

// Idle ticks (30 ms each) a press or a mouse exit stays highlighted.
constexpr int32_t kPressHighlightTicks = 30;
// Corner radius of the background shape under the mouse.
constexpr double kHoverShapeRadius = 4.;

class PresetBarBasicControl : public ZYQCustomControl {
public:
    // Custom control without background; own default 0.5; radii min(height / 2, 4); the back
    // colour is the strip's.
    PresetBarBasicControl(const ZYQRect& viewRect, int32_t tag);

    // The rect, the peer and the mouseable area follow; the inner rect keeps the radii and the
    // control's own shapes are placed again.
    void setViewSize(const ZYQRect& rect) override;
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseUp(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseEntered(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;

    // One idle tick of the highlight countdown: at 1 or less the marks clear and the control
    // redraws; a running countdown then decreases.
    void tickHighlight();

    void setCornerRadii(double horizontal, double vertical);
    void setEnabled(bool state) { enabled = state ? 1 : 0; }
    bool isEnabled() const { return enabled != 0; }
    // A click clears the pressed mark at once and wants no moved or up events.
    void setReleaseAtOnce(bool state) { releaseAtOnce = state ? 1 : 0; }

    bool isPressed() const { return pressed != 0; }
    bool isHovered() const { return hover != 0; }
    int32_t getHighlightCountdown() const { return highlightCountdown; }
    const ZYQRect& getInnerRect() const { return innerRect; }
    double getRadiusX() const { return radiusX; }
    double getRadiusY() const { return radiusY; }

protected:
    // Places the control's own shapes and hit boxes for its view rect.
    virtual void layout() {}
    // The hover shape on the inner rect, while the mouse is over the control.
    void drawHoverShape(ZYQDrawContext* context);
    // value 0 becomes 1 and 1 becomes 0 (rounded to the nearer), shown by the peer.
    void toggleValue();
    // Pressed mark, countdown, redraw, notify, redraw: what a click on most bar controls does.
    void pressAndNotify();
    // A push that reports 1.0 when `report` and returns to 0.0 at once, released and redrawn.
    void kick(bool report);

    uint8_t enabled = 1;
    uint8_t pressed = 0;
    uint8_t hover = 0;
    uint8_t releaseAtOnce = 0;
    int32_t highlightCountdown = 0;
    ZYQRect innerRect;
    double radiusX;
    double radiusY;

private:
    void updateInnerRect();
};
