// Applying the zoom the controls ask for, and following the GUI scale the preset manager holds.
#include "presetbar/ZYQPresetBar.h"

#include "gui/editor/ZYQZoom.h"
#include "presetbar/PresetBarScaleMenuButton.h"
#include "presets/PresetManager.h"

#include <initializer_list>

namespace {

int32_t percentOf(double factor) { return static_cast<int32_t>(factor * 100. + 0.5); }

}  // namespace

void ZYQPresetBar::closeZoomMenu() {
    if (views.zoomButton)
        views.zoomButton->closeZoomMenu();
}

// Tag 81 comes from the percentage button (its flag says whether it carries a factor), from the
// zoom menu through that button, or from the corner grip while its overlay is shown.
void ZYQPresetBar::applyZoomEvent() {
    if (!views.zoomButton)
        return;
    PresetBarScaleMenuButton* source = nullptr;
    if (views.zoomButton->zoomFactorSet)
        source = views.zoomButton;
    else if (views.cornerGrip && cornerOverlayShown)
        source = views.cornerGrip;
    if (!source)
        return;
    closeZoomMenu();
    double factor = ZYQsonics::clampZoom(source->zoomFactor);
    // The drag zoom stops at whole percentages, as the label shows them and the GUI scale keeps
    // them: the next editor opens at the very size this one was dragged to.
    if (source == views.cornerGrip)
        factor = ZYQsonics::clampZoom(percentOf(factor) * 0.01);
    source->zoomFactor = factor;
    editor->setZoom(factor);
    if (ZYQPresetManager* manager = presetManager())
        manager->setGuiScale(editor->requestedZoom);
    updateZoomLabels();
}

void ZYQPresetBar::updateZoomLabels() {
    if (!presetManager())
        return;
    for (PresetBarScaleMenuButton* control : {views.zoomButton, static_cast<PresetBarScaleMenuButton*>(views.cornerGrip)}) {
        if (!control)
            continue;
        control->zoomFactor = editor->requestedZoom;
        control->setZoomLabel(editor->requestedZoom);
        control->zoomFactorSet = false;
        control->setDirty(true);
    }
}

// The value a GUI-scale notification carries is not used: the preset manager's scale is.
void ZYQPresetBar::synchroniseZoom() {
    ZYQPresetManager* manager = presetManager();
    if (!manager)
        return;
    const double factor = ZYQsonics::clampZoom(manager->guiScale() * 0.01);
    if (percentOf(editor->requestedZoom) == percentOf(factor))
        return;
    editor->requestedZoom = factor;
    editor->setZoom(factor);
    updateZoomLabels();
}
