// Product panel: the controls of the front panel, in the order they are made and stacked. Each
// control's bitmap is a grid of frames; the control is one frame large at its origin.
#pragma once

#include "effect/tables/ParameterIds.h"

#include <cstddef>
#include <cstdint>

enum class FrontControlKind { OnOff, Knob, Meter };

struct FrontControl {
    FrontControlKind kind;
    int32_t tag;
    int32_t bitmapId;
    double x;
    double y;
    int32_t frames;
    // Frames are filled column by column, each from the top.
    int32_t columns;
    // Knobs only: pixels of a drag over the whole range and the fine (Shift) divisor.
    double dragRange;
    double fineFactor;
    const char* tooltip;
};

inline constexpr FrontControl kFrontControls[] = {
    {FrontControlKind::OnOff, kEqAll, 11510, 32, 30, 2, 1, 0, 0, "EQ all:\nTurns the whole EQ on or off."},
    {FrontControlKind::OnOff, kSat, 11518, 689, 30, 2, 1, 0, 0, "SAT:\nEngages the output saturator/limiter."},
    {FrontControlKind::Knob, kOutput, 11562, 661, 68, 41, 7, 500, 0.5, "OUTput:\nSets the output level."},
    {FrontControlKind::Meter, kOutputMeterId, 11515, 757, 46, 8, 1, 0, 0, "Output level meter."},
    {FrontControlKind::OnOff, kHpf, 11540, 90, 30, 2, 1, 0, 0, "HPF:\nTurns the low cut filter on or off."},
    {FrontControlKind::Knob, kHpfFreq, 11541, 63, 68, 49, 7, 500, 0.2, "HPFfreq:\nSets the low cut frequency."},
    {FrontControlKind::OnOff, kLf, 11543, 240, 30, 2, 1, 0, 0, "LF:\nTurns the low shelf on or off."},
    {FrontControlKind::OnOff, kLfHiQ, 11579, 165, 95, 2, 1, 0, 0, "LFHiQ:\nLow shelf link/Hi-Q mode."},
    {FrontControlKind::Knob, kLfFreq, 11544, 149, 20, 4, 1, 250, 0.2, "LFfreq:\nLow shelf frequency."},
    {FrontControlKind::Knob, kLfGain, 11571, 213, 68, 41, 7, 500, 0.5, "LFgain:\nLow shelf gain."},
    {FrontControlKind::OnOff, kMf, 11548, 390, 30, 2, 1, 0, 0, "MF:\nTurns the mid band on or off."},
    {FrontControlKind::OnOff, kMfAutoQ, 11514, 315, 95, 2, 1, 0, 0, "MFAutoQ:\nAutomatic Q gain-compensation."},
    {FrontControlKind::Knob, kMfFreq, 11574, 448, 20, 49, 7, 500, 0.2, "MFfreq:\nMid frequency."},
    {FrontControlKind::Knob, kMfQ, 11549, 299, 20, 5, 1, 250, 0.2, "MFQ:\nMid Q/bandwidth."},
    {FrontControlKind::Knob, kMfGain, 11573, 362, 68, 41, 7, 500, 0.5, "MFgain:\nMid gain."},
    {FrontControlKind::OnOff, kMfTimes10, 11552, 464, 96, 2, 1, 0, 0, "MFHz*10:\nExtends the mid frequency range x10."},
    {FrontControlKind::OnOff, kHf, 11581, 539, 30, 2, 1, 0, 0, "HF:\nTurns the high shelf on or off."},
    {FrontControlKind::OnOff, kHfHiQ, 11516, 614, 95, 2, 1, 0, 0, "HFHiQ:\nHigh shelf link/Hi-Q mode."},
    {FrontControlKind::Knob, kHfFreq, 11553, 598, 20, 4, 1, 250, 0.2, "HFfreq:\nHigh shelf frequency."},
    {FrontControlKind::Knob, kHfGain, 11575, 511, 68, 41, 7, 500, 0.5, "HFgain:\nHigh shelf gain."},
};
inline constexpr size_t kFrontControlCount = sizeof(kFrontControls) / sizeof(kFrontControls[0]);

// Whether the tag is one of the product parameters the front panel edits (the meter is not).
inline bool isPanelParameterTag(int32_t tag) {
    for (const FrontControl& control : kFrontControls) {
        if (control.tag == tag)
            return control.kind != FrontControlKind::Meter;
    }
    return false;
}
