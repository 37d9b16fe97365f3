// Preset bar: the preset browser over the product area: group switch, category column with the
// designer's photo, preset columns and footer. It keeps the browser's own selection, turns the
// controls' events into preset-manager operations and mirrors the manager back into them.
#pragma once

#include "gui/engine/ZYQGeometry.h"

#include <cstdint>

class ZYQPresetBar;
class ZYQViewContainer;

class PresetBarPresetMenu {
public:
    explicit PresetBarPresetMenu(ZYQPresetBar* bar);
    virtual ~PresetBarPresetMenu();
    PresetBarPresetMenu(const PresetBarPresetMenu&) = delete;
    PresetBarPresetMenu& operator=(const PresetBarPresetMenu&) = delete;

    // Computes the rectangles for the overlay (browser container) rectangle and moves the controls.
    void layout(const ZYQRect& overlayRect);
    // Creates the controls into the browser container; nothing without one.
    void build(ZYQViewContainer* container);
    // Tags 96 to 109 from the bar's dispatcher.
    void onControlEvent(int32_t tag, double value);
    // Copies the preset manager's selection into the browser and its controls.
    void refreshFromModel();
    // The idle tick while the browser is open: the group switch and both lists redraw.
    void redrawLists();

private:
    ZYQPresetBar* bar;
};
