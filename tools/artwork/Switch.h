// Artwork: two-frame push switches (off above, on below) and the 8-frame LED meter.
#pragma once

#include "tools/artwork/Canvas.h"

namespace artwork {

// A square push button of side points with an LED of the colour in its cap.
bool writeSwitch(const std::string& path, double side, const Rgb& led);

// Frames of 12 x 88 points in one column; frame k lights the lowest k of its 7 LEDs.
bool writeMeter(const std::string& path);

// The LED colours of the meter from the bottom: -20, -12, -6, -3, -1, 0 and +3 dB.
const Rgb& meterLedColor(int index);

}  // namespace artwork
