// The bar's share of the editor's 30 ms idle tick: what the controller does not announce (zoom,
// undo availability, the update status, press highlights, Assign's timeout) and the corner
// grip's drag zoom.
#include "presetbar/ZYQPresetBar.h"

#include "gui/editor/ZYQZoom.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQMouseState.h"
#include "platform/Platform.h"
#include "presetbar/ABCompPresetBarControl.h"
#include "presetbar/ABCopyPresetBarControl.h"
#include "presetbar/PresetBarConfigMenu.h"
#include "presetbar/PresetBarConfigMenuButton.h"
#include "presetbar/PresetBarDrawing.h"
#include "presetbar/PresetBarLabelOnOffButton.h"
#include "presetbar/PresetBarNameControl.h"
#include "presetbar/PresetBarNudgeControl.h"
#include "presetbar/PresetBarPresetMenu.h"
#include "presetbar/PresetBarScaleMenuButton.h"
#include "presetbar/PresetBarUndoRedoControl.h"
#include "presets/PresetManager.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double kStripHeight = 52.;
// The drag zoom grows a little faster than the mouse and shrinks a little slower.
constexpr double kDragGrowGain = 1.02;
constexpr double kDragShrinkGain = 0.9;

uint32_t nowMilliseconds() { return static_cast<uint32_t>(ZYQsonics::platformClock().monotonicMilliseconds()); }

void tick(PresetBarBasicControl* control) {
    if (control)
        control->tickHighlight();
}

}  // namespace

void ZYQPresetBar::onIdle() {
    ZYQMasterGraphicalEngine* shell = engine();
    if (!shell)
        return;
    shell->getMousePosition(&idleInputs.mouse);
    idleInputs.zoomAtTick = editor->effectiveZoom;
    idleInputs.mouseButtons = shell->getMouseButtons();
    synchroniseZoom();
    if (configOpen && configMenu)
        configMenu->finishUpdateCheck();
    const uint32_t now = nowMilliseconds();
    // Unsigned 32-bit difference: the clock may wrap between two evaluations.
    if (static_cast<uint32_t>(now - lastStatusRefreshMs) >= kUpdateStatusRefreshMs) {
        lastStatusRefreshMs = now;
        refreshUpdateStatus();
    }
    tickHighlights();
    if (browserOpen && browser)
        browser->redrawLists();
    runCornerDrag();
}

void ZYQPresetBar::tickHighlights() {
    tick(views.nameControl);
    tick(views.setupSwitch);
    tick(views.setupCopy);
    tick(views.copyButton);
    tick(views.pasteButton);
    tick(views.saveButton);
    if (views.configButton)
        views.configButton->updateBadge();
    tick(views.nudge);
    if (views.undoRedo) {
        if (ZYQPresetManager* manager = presetManager()) {
            if (views.undoRedo->setAvailability(manager->canUndo(), manager->canRedo()))
                views.undoRedo->setDirty(true);
        }
        views.undoRedo->tickHighlight();
    }
    tick(dynamic_cast<PresetBarBasicControl*>(views.attachedNameControl));
    tick(views.assignButton);
    tickAssignTimeout();
    for (PresetBarLabelOnOffButton* slot : views.favoriteSlots)
        tick(slot);
}

// A switched-on Assign button switches itself off when its countdown has run out.
void ZYQPresetBar::tickAssignTimeout() {
    PresetBarLabelOnOffButton* assign = views.assignButton;
    if (!assign || assign->getTimeoutReload() < 0)
        return;
    if (assign->getTimeoutCountdown() == 0) {
        assign->setValue(0.);
        if (assign->notifiesOnTimeout())
            assign->valueChanged();
        assign->setDirty(true);
    }
    if (assign->getTimeoutCountdown() >= 0)
        assign->setTimeoutCountdown(assign->getTimeoutCountdown() - 1);
}

// Over the grip (with neither overlay open) the corner overlay comes up so that the grip can be
// grabbed above the product panel; a press on the grip starts the drag, which scales the zoom
// by how far the mouse moved from where it was pressed, in frame pixels, until that press ends.
void ZYQPresetBar::runCornerDrag() {
    ZYQMasterGraphicalEngine* shell = engine();
    if (!views.cornerContainer)
        return;
    PresetBarIdleInputs& in = idleInputs;
    const bool leftDown = (in.mouseButtons & kZYQLeftButton) != 0;
    // A grip that missed the end of its press (taken away meanwhile) lets go of it here.
    if (views.cornerGrip && !leftDown && views.cornerGrip->holdsPress())
        views.cornerGrip->onMouseCancel();
    const bool gripPressed = views.cornerGrip && views.cornerGrip->holdsPress();
    const ZYQPoint pixels{in.mouse.x * in.zoomAtTick, (in.mouse.y + kStripHeight) * in.zoomAtTick};
    if (!in.cornerDragActive) {
        if (leftDown && gripPressed && cornerOverlayShown) {
            in.dragStartZoom = in.zoomAtTick;
            in.dragStart = pixels;
            in.cornerDragActive = true;
        } else if (containsClosed(layout.cornerGrip, in.mouse) && !browserOpen && !configOpen) {
            if (!cornerOverlayShown) {
                shell->addView(views.cornerContainer);
                cornerOverlayShown = true;
            }
        } else if (cornerOverlayShown) {
            shell->removeView(views.cornerContainer);
            cornerOverlayShown = false;
        }
        return;
    }
    if (!leftDown || !gripPressed) {
        in.cornerDragActive = false;
        return;
    }
    if (!views.cornerGrip || in.dragStart.x <= 0. || in.dragStart.y <= 0.)
        return;
    const double rx = pixels.x / in.dragStart.x;
    const double ry = pixels.y / in.dragStart.y;
    double u = std::fabs(ry - 1.) < std::fabs(rx - 1.) ? rx : ry;
    if (u > 1.)
        u = 1. + (u - 1.) * kDragGrowGain;
    else if (u < 1.)
        u = 1. + (u - 1.) * kDragShrinkGain;
    views.cornerGrip->zoomFactor = ZYQsonics::clampZoom(in.dragStartZoom * u);
    views.cornerGrip->valueChanged();
    views.cornerGrip->setDirty(true);
}
