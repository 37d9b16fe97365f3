// Artwork: film-strip knobs. Frames run column by column, each column from the top; frame 0
// points to the lower left and the last frame to the lower right, 270 degrees clockwise apart.
#pragma once

#include "tools/artwork/Canvas.h"

#include <vector>

namespace artwork {

struct KnobStyle {
    double cell;               // frame side in points
    int frames;
    int columns;
    std::vector<double> ticks; // scale marks at these normalised values
    bool stepped;              // step dots and no value arc
    bool bipolar;              // the value arc starts at the centre of the range
};

// The pointer angle (radians, clockwise from the positive x axis) of a normalised value.
double knobAngle(double value);

// Draws every frame of the knob into a canvas of columns x rows cells.
bool writeKnob(const std::string& path, const KnobStyle& style);

}  // namespace artwork
