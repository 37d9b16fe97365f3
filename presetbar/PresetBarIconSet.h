// Preset bar: the painters of the icon set the on/off buttons offer besides the bar's own three
// (Assign, user default, favourite). Kinds 1 to 14 and 20 sit in the button's view rect, 16 and
// 17 in its inner rect.
#pragma once

#include "gui/engine/ZYQDrawContext.h"

class PresetBarLabelOnOffButton;

#define ZYQ_ICON_PAINTER(name) \
    void name(const PresetBarLabelOnOffButton& button, ZYQDrawContext* context, const ZYQColor& color)

ZYQ_ICON_PAINTER(paintGear);
ZYQ_ICON_PAINTER(paintWave);
ZYQ_ICON_PAINTER(paintWavyEllipse);
ZYQ_ICON_PAINTER(paintCornerArrowUp);
ZYQ_ICON_PAINTER(paintBracketsCross);
ZYQ_ICON_PAINTER(paintCurveAxes);
ZYQ_ICON_PAINTER(paintLoudnessBars);
ZYQ_ICON_PAINTER(paintLoudnessReading);
ZYQ_ICON_PAINTER(paintMeterDial);
ZYQ_ICON_PAINTER(paintCornerArrowDown);
ZYQ_ICON_PAINTER(paintSquareArrowIn);
ZYQ_ICON_PAINTER(paintSquareArrowOut);
ZYQ_ICON_PAINTER(paintBracketsSquare);
ZYQ_ICON_PAINTER(paintTarget);
ZYQ_ICON_PAINTER(paintStarRing);
ZYQ_ICON_PAINTER(paintStarLabel);
ZYQ_ICON_PAINTER(paintRmsReading);

#undef ZYQ_ICON_PAINTER
