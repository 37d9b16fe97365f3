// GUI engine: a film-strip knob. The background holds the frames in a grid of columns, filled
// column by column, each from the top. Drags are linear (right or up increases, Shift for fine
// steps) or circular, after gKnobMode; the wheel steps; double click, Control or Alt resets.
#pragma once

#include "gui/engine/ZYQBaseControl.h"

class ZYQAnimKnob : public ZYQBaseControl {
public:
    ZYQAnimKnob(const ZYQRect& viewRect, int32_t tag, ZYQBitmap* background, int32_t frames, int32_t columns);

    // Pixels of a drag that cover the whole range.
    void setDragRange(double pixels) { dragRange = pixels; }
    // The fine (Shift) drag range becomes the drag range divided by the factor.
    void setFineFactor(double factor);
    // The circular mapping of a point relative to the view's top-left corner: 0.5 straight
    // above the centre, growing clockwise over 270 degrees, the bottom quarter a dead zone.
    double angleToValue(const ZYQPoint& point) const;
    // The offset of the frame the value selects in the bitmap.
    ZYQPoint frameOffset() const;

    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseUp(const ZYQPoint& where, const int32_t& buttons) override;
    bool onWheel(const ZYQPoint& where, float distance, const int32_t& buttons) override;

private:
    ZYQPoint relative(const ZYQPoint& where) const { return {where.x - viewRect.left, where.y - viewRect.top}; }
    void moveCircular(const ZYQPoint& where);
    void moveLinear(const ZYQPoint& where, int32_t buttons);

    int32_t frames;
    int32_t rows = 0;
    int32_t frameHeight;
    int32_t frameWidth;
    double rangeMaximum = 1.;
    double rangeMinimum = 0.;
    double dragStartValue = 0.;
    int32_t dragButtons = 0;
    ZYQPoint dragStart;
    double dragPixels = 0.;
    double circularValue = 0.;
    double valuePerPixel = 0.;
    double halfRange = 0.;
    double wheelStep;
    double wheelFineFactor;
    double dragRange = 300.;
    double fineDragRange = 1500.;
};
