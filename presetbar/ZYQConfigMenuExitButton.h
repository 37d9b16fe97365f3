// Preset bar: the invisible close area of the configuration overlay and the news panel. A left
// click reports the configuration tag, which closes the overlay.
#pragma once

#include "presetbar/PresetBarBasicControl.h"

class ZYQConfigMenuExitButton : public PresetBarBasicControl {
public:
    using PresetBarBasicControl::PresetBarBasicControl;

    // Draws nothing.
    void draw(ZYQDrawContext* context) override;
    // A left click reports the tag and wants no moved or up events.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
};
