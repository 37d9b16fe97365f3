// Preset bar: the painters of the on/off buttons' vector icons. A painter draws with the
// button's rects, label and back colour in the icon colour (the label colour of the button's
// state); it leaves line width, colours and font as it set them, and releases every path.
#pragma once

#include "gui/engine/ZYQDrawContext.h"
#include "presetbar/PresetBarIconKind.h"

class PresetBarLabelOnOffButton;

using PresetBarIconPainter = void (*)(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context,
                                      const ZYQColor& iconColor);

// The painter of an icon kind; null for kind 0 (the label) and kinds without an icon.
PresetBarIconPainter presetBarIconPainter(ZYQPresetBarIconKind kind);
