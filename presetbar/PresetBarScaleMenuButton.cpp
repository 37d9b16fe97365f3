/*
 * Draws the percentage button and the corner grip, and turns clicks and wheel turns on the button
 * into a requested zoom factor. The button keeps zoomFactor and zoomFactorSet and reports through
 * valueChanged. A Control, Alt or double click resets the factor to 1 and asks the menu handler to
 * hide; a plain left click toggles the button's value and passes the press to the handler; the
 * wheel adds a step and clamps. closeZoomMenu hides the menu through the handler's base hideMenu,
 * so the override's choice logic does not run. The grip takes mouse and wheel events only to
 * record whether a left press is held.
 */
#include "presetbar/PresetBarScaleMenuButton.h"

#include "gui/editor/ZYQZoom.h"
#include "gui/engine/ZYQModalOptionMenu.h"
#include "gui/engine/ZYQMouseState.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarDrawing.h"
#include "presetbar/PresetBarScaleMenu.h"

#include <cstdio>

namespace {

constexpr double kWheelStep = 0.05;
constexpr double kFineWheelStep = 0.01;
// A wheel distance beyond this size counts as one notch in its direction; a smaller one scales the
// step.
constexpr double kWheelNotch = 0.1;

constexpr ZYQColor kGlowColor = makeZYQColor(0xD0, 0xE0, 0xEE, 0x1E);
// The soft glow of the label while the menu is open: the label drawn at these offsets.
constexpr ZYQPoint kGlowOffsets[] = {{2., 0.},  {2., 2.},   {0., 2.},  {-2., 2.}, {-2., 0.}, {-2., -2.},
                                     {0., -2.}, {2., -2.},  {1., 0.},  {1., 1.},  {0., 1.},  {-1., 1.},
                                     {-1., 0.}, {-1., -1.}, {0., -1.}, {1., -1.}};

constexpr ZYQColor kGripShadeColor = makeZYQColor(0, 0, 0, 0x32);
constexpr ZYQColor kGripLineColor = makeZYQColor(0xFF, 0xFF, 0xFF, 0x64);
constexpr int kGripLines = 6;
constexpr double kGripLineSpacing = 4.;

ZYQRect offsetRect(const ZYQRect& rect, const ZYQPoint& by) {
    return {rect.left + by.x, rect.top + by.y, rect.right + by.x, rect.bottom + by.y};
}

}  // namespace

PresetBarScaleMenuButton::PresetBarScaleMenuButton(const ZYQRect& rect, int32_t tag)
    : PresetBarMenuButton(rect, tag, nullptr) {
    setZoomLabel(zoomFactor);
}

void PresetBarScaleMenuButton::setZoomLabel(double factor) {
    char text[kPresetBarLabelSize];
    // Adding 0.5 before the cast rounds a positive factor to the nearest percent, e.g. 1.054 shows
    // "105%" and 1.056 shows "106%".
    std::snprintf(text, sizeof text, "%d%%", static_cast<int>(factor * 100. + 0.5));
    setLabel(text);
}

void PresetBarScaleMenuButton::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.);
    if (hover) {
        context->setFillColor(kHoverShapeColor);
        makeRoundedRectPolygon(innerRect, kZYQDrawFilled, context, kHoverShapeRadius);
    }
    context->setFont(font);
    ZYQColor color = kLabelTextColor;
    // A value above 0.5 means the menu is open: the label is drawn at 16 offsets in the faint glow
    // colour, then once in the pressed colour.
    if (value > 0.5) {
        context->setFontColor(kGlowColor);
        for (const ZYQPoint& offset : kGlowOffsets)
            context->drawString(label, offsetRect(viewRect, offset), kZYQAlignCenter);
        context->setFontColor(kLabelPressedTextColor);
        context->drawString(label, viewRect, kZYQAlignCenter);
        color = kLabelPressedTextColor;
    }
    // Hover, then pressed, override the label colour, so a pressed button shows the pressed colour
    // even while hovered.
    if (hover)
        color = kLabelHoverTextColor;
    if (pressed)
        color = kLabelPressedTextColor;
    context->setFontColor(color);
    context->drawString(label, viewRect, kZYQAlignCenter);
}

int32_t PresetBarScaleMenuButton::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    // A reset marks the report as a factor to apply and sets the value to 0, the closed look,
    // before the handler hides the menu; no further events of this press follow.
    if (buttons & (kZYQControl | kZYQAlt | kZYQDoubleClick)) {
        zoomFactorSet = true;
        zoomFactor = 1.;
        setValue(0.);
        valueChanged();
        redrawPeer();
        if (menuHandler)
            menuHandler->hideMenu();
        return kZYQMouseHandledNoMoreEvents;
    }
    // A plain click only toggles the menu, so its report carries no factor.
    zoomFactorSet = false;
    int32_t result = kZYQMouseHandled;
    if (buttons & kZYQLeftButton) {
        toggleValue();
        pressAndNotify();
        if (releaseAtOnce) {
            pressed = 0;
            highlightCountdown = 0;
            result = kZYQMouseHandledNoMoreEvents;
        }
    }
    // The handler gets every press that is not a reset, including non-left buttons.
    if (menuHandler)
        menuHandler->onMouseDown(where, buttons);
    return result;
}

bool PresetBarScaleMenuButton::onWheel(const ZYQPoint&, float distance, const int32_t& buttons) {
    zoomFactorSet = true;
    double notches = distance;
    // E.g. distance 3 counts as 1 notch, a 5 % step; distance 0.05 stays 0.05, a step of 0.0025
    // (0.0005 with Shift).
    if (distance > kWheelNotch)
        notches = 1.;
    else if (distance < -kWheelNotch)
        notches = -1.;
    zoomFactor += notches * ((buttons & kZYQShift) ? kFineWheelStep : kWheelStep);
    zoomFactor = ZYQsonics::clampZoom(zoomFactor);
    valueChanged();
    redrawPeer();
    return true;
}

void PresetBarScaleMenuButton::closeZoomMenu() {
    // While a 5 % step reports its factor, the menu must stay open, so nothing changes.
    if (!menuHandler || menuHandler->isSteppingInMenu())
        return;
    if (menuHandler->isShown() && menuHandler->getLayer() && menuHandler->getOwner())
        menuHandler->ZYQModalOptionMenuPackageHandler::hideMenu();
    // The menu is built if missing so that its hover can be cleared.
    if (!menuHandler->getMenu())
        menuHandler->setupMenu();
    if (ZYQModalOptionMenu* menu = menuHandler->getMenu())
        menu->setHoveredIndex(-1);
    setValue(0.);
    redrawPeer();
}

void PresetBarScaleCornerControl::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    const ZYQRect& r = viewRect;
    context->setLineWidth(1.);
    context->setFillColor(kGripShadeColor);
    context->setFrameColor(kGripShadeColor);
    // Bottom-left, bottom-right and top-right corners, with the first point repeated to close the
    // triangle.
    const ZYQPoint triangle[] = {{r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.bottom}};
    context->drawPolygon(triangle, 4, kZYQDrawFilled);
    context->setLineWidth(2.);
    context->setFillColor(kGripLineColor);
    context->setFrameColor(kGripLineColor);
    for (int k = 0; k < kGripLines; ++k)
        context->drawLine({r.left + kGripLineSpacing * k, r.bottom}, {r.right, r.top + kGripLineSpacing * k});
}

int32_t PresetBarScaleCornerControl::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    // Only a left-button press is held; a press of any other button clears it.
    pressed = (buttons & kZYQLeftButton) != 0;
    return kZYQMouseHandled;
}

int32_t PresetBarScaleCornerControl::onMouseMoved(const ZYQPoint&, const int32_t&) { return kZYQMouseHandled; }

int32_t PresetBarScaleCornerControl::onMouseUp(const ZYQPoint&, const int32_t&) {
    pressed = false;
    return kZYQMouseHandled;
}

void PresetBarScaleCornerControl::onMouseCancel() { pressed = false; }

// The wheel is taken without changing the zoom, unlike on the inherited button.
bool PresetBarScaleCornerControl::onWheel(const ZYQPoint&, float, const int32_t&) { return true; }
