// Preset bar: the main screen, whose size caps the zoom menu's percentages: the monitor that
// holds the editor, else the primary monitor, else the first one.
#pragma once

#include "vstgui/Screens.h"

#include <vector>

class ZYQMasterGraphicalEngine;

using PresetBarScreenSource = std::vector<VSTGUI::Screen> (*)();
// Tests list screens of their own; null restores the display's.
void setPresetBarScreenSource(PresetBarScreenSource source);

struct PresetBarScreenSize {
    double width = 0.;
    double height = 0.;
};

// The work area of the main screen in points; 0 x 0 when there is no screen.
PresetBarScreenSize mainScreenSize(ZYQMasterGraphicalEngine* engine);
