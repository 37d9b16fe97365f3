/*
 * Draws the three-line configuration button and keeps its badge and tooltip in step with the
 * update status. draw chooses between a filled shape with dark lines for a new version and the
 * hover shape, with an outline for information, with bright lines. updateBadge, polled as the idle
 * step, evaluates the status lazily and redraws only when the badge changes; updateTooltip
 * likewise replaces the tooltip only when its kind changes.
 */
#include "presetbar/PresetBarConfigMenuButton.h"

#include "controller/BaseParametersController.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQMouseState.h"
#include "presetbar/ConfigMenuTexts.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarDrawing.h"
#include "presetbar/PresetBarNewsMenu.h"
#include "presetbar/PresetBarTexts.h"

#include <initializer_list>

namespace {

// Each line is 14 points long; the three sit at the centre and 4 points above and below it.
constexpr double kLineHalfLength = 7.;
constexpr double kLineSpacing = 4.;

}  // namespace

PresetBarConfigMenuButton::PresetBarConfigMenuButton(const ZYQRect& rect, int32_t tag)
    : PresetBarBasicControl(rect, tag) {}

void PresetBarConfigMenuButton::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.);
    ZYQColor lineColor;
    // With a new version the shape is filled in the label colour and the lines are drawn in the
    // bar background colour. Precedence is pressed, then hover, then a value above one half.
    if (badge == kConfigBadgeNewVersion) {
        ZYQColor fill = value > 0.5 ? kLabelPressedTextColor : kLabelTextColor;
        if (hover)
            fill = kLabelHoverTextColor;
        if (pressed)
            fill = kLabelPressedTextColor;
        context->setFillColor(fill);
        makeRoundedRectPolygon(innerRect, kZYQDrawFilled, context, kHoverShapeRadius);
        lineColor = kBarBackgroundColor;
    } else {
        drawHoverShape(context);
        if (badge == kConfigBadgeInformation) {
            context->setFrameColor(kLabelTextColor);
            context->setLineWidth(1.);
            makeRoundedRectPolygon(innerRect, kZYQDrawStroked, context, kHoverShapeRadius);
        }
        lineColor = value > 0.5 ? kLabelPressedTextColor : kLabelTextColor;
        if (hover)
            lineColor = kLabelHoverTextColor;
        if (pressed)
            lineColor = kLabelPressedTextColor;
    }
    context->setLineWidth(1.);
    context->setFrameColor(lineColor);
    const ZYQPoint c = flooredCentre(viewRect);
    for (double dy : {0., -kLineSpacing, kLineSpacing})
        context->drawLine({c.x - kLineHalfLength, c.y + dy}, {c.x + kLineHalfLength, c.y + dy});
}

int32_t PresetBarConfigMenuButton::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    if (buttons & kZYQLeftButton) {
        pressAndNotify();
        // The press state is cleared right after notifying, so the button never keeps a pressed
        // look between down and up.
        pressed = 0;
        redrawPeer();
    }
    return kZYQMouseHandledNoMoreEvents;
}

void PresetBarConfigMenuButton::updateBadge() {
    tickHighlight();
    ZYQMasterGraphicalEngine* engine = getEngine();
    ZYQBaseParametersController* parameters = engine ? engine->getParametersController() : nullptr;
    bool notify = false;
    bool updateAvailable = false;
    if (parameters) {
        if (!parameters->updateStatusEvaluated)
            parameters->refreshUpdateStatus(false);
        notify = parameters->updateStatus.notify;
        updateAvailable = parameters->updateStatus.updateAvailable;
    }
    ZYQConfigBadge shown = kConfigBadgeNone;
    // A badge shows only while notify is set and the news has not been seen yet; once seen, the
    // badge disappears even if news remains.
    if (notify && !gNewsSeen)
        shown = updateAvailable ? kConfigBadgeNewVersion : kConfigBadgeInformation;
    if (shown != badge) {
        badge = shown;
        redrawPeer();
    }
    updateTooltip(notify, updateAvailable);
}

void PresetBarConfigMenuButton::updateTooltip(bool notify, bool updateAvailable) {
    if (notify) {
        const int32_t kind = updateAvailable ? 1 : 2;
        // Kind 1 stands for a new version and 2 for information; the tooltip is replaced only when
        // the kind differs from the cached one.
        if (kind != tooltipKind) {
            tooltipKind = kind;
            setTooltip(kind == 1 ? kConfigTooltipNewVersion : kConfigTooltipInformation);
        }
    } else if (tooltipKind != 0) {
        tooltipKind = 0;
        setTooltip(kConfigTooltip);
    }
}
