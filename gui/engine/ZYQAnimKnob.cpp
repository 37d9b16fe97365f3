/*
 * Turns pointer and wheel input into a knob value from 0 to 1, and draws the film-strip frame that
 * value selects. onMouseDown records the drag state and opens an edit. onMouseMoved then moves the
 * value by the linear or the circular rule and reports only real changes. onMouseUp closes the
 * edit, so each drag is one begin/end pair. A wheel turn and a reset each make a complete edit of
 * their own.
 */
#include "gui/engine/ZYQAnimKnob.h"

#include "effect/tables/ProductTables.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"

#include <algorithm>
#include <cmath>

// Read on every press and move: 0 selects linear drags and any other value selects circular ones,
// for all knobs at once.
int32_t gKnobMode = 0;

namespace {
constexpr double kThreeHalfTurns = 4.71238898038469;
constexpr double kThreeQuartersPi = 2.356194490192345;
}  // namespace

ZYQAnimKnob::ZYQAnimKnob(const ZYQRect& rect, int32_t tag, ZYQBitmap* background, int32_t frames,
                         int32_t columns)
    : ZYQBaseControl(rect, tag, background, kZYQViewKnob), frames(frames) {
    // A grid without columns has no rows and draws nothing.
    if (columns > 0)
        rows = static_cast<int32_t>(std::ceil(static_cast<double>(frames) / columns));
    // Example: 101 frames in 2 columns give 51 rows, and a bitmap 80 points wide gives frames 40
    // wide. rows stays 0 when columns is not positive, which also keeps the width division from
    // running.
    if (background && frames > 0 && rows > 0) {
        frameHeight = static_cast<int32_t>(std::lround(background->getHeight() / rows));
        frameWidth = static_cast<int32_t>(std::lround(background->getWidth() / columns));
    } else {
        frameHeight = static_cast<int32_t>(rect.getHeight());
        frameWidth = static_cast<int32_t>(rect.getWidth());
    }
    // A stepped parameter moves one step per wheel notch, Shift or not, because the fine factor is
    // 1. A continuous one uses 24 notches for the range, and Shift divides the step by 4.
    const int32_t steps = getParameterStepCount(tag);
    const double n = steps > 0 ? steps : 24.;
    const double m = steps > 0 ? steps : 4. * n;
    wheelStep = 1. / n;
    wheelFineFactor = n / m;
}

// Divides dragRange as it stands now, so setDragRange must come first. A factor of 0.2 on the
// default 300 gives 1500, and a factor of zero or less restores 1500.
void ZYQAnimKnob::setFineFactor(double factor) { fineDragRange = factor > 0. ? dragRange / factor : 1500.; }

ZYQPoint ZYQAnimKnob::frameOffset() const {
    if (!(value >= 0.) || frameHeight <= 0 || rows <= 0 || frames <= 0)
        return {};
    // Rounds to the nearest frame and then walks down a column: with 51 rows, value 0.6 of 101
    // frames is frame 60, which is column 1, row 9.
    const int32_t frame = static_cast<int32_t>(value * (frames - 1) + 0.5);
    return {static_cast<double>((frame / rows) * frameWidth), static_cast<double>((frame % rows) * frameHeight)};
}

void ZYQAnimKnob::draw(ZYQDrawContext* context) {
    if (rows <= 0)
        return;
    drawDimmableBackground(context, frameOffset());
}

double ZYQAnimKnob::angleToValue(const ZYQPoint& point) const {
    const double cx = viewRect.getWidth() / 2.;
    const double cy = viewRect.getHeight() / 2.;
    // Each axis is divided by its half-size less 3, so a non-square view still maps as a circle.
    // Subtracting three half turns and wrapping puts straight above the centre at angle 0.
    double a = std::atan2((point.y - cy) / (cy - 3.), (point.x - cx) / (cx - 3.)) - kThreeHalfTurns;
    while (a >= M_PI)
        a -= 2. * M_PI;
    while (a < -M_PI)
        a += 2. * M_PI;
    // Past three quarters of pi either way lies the bottom dead zone, which pins to the nearer
    // end. The right side, a quarter turn, gives 1/3 + 0.5 ≈ 0.83.
    if (a > kThreeQuartersPi)
        return 1.;
    if (a < -kThreeQuartersPi)
        return 0.;
    return a / kThreeHalfTurns + 0.5;
}

int32_t ZYQAnimKnob::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseNotHandled;
    if (buttons & (kZYQDoubleClick | kZYQControl | kZYQAlt)) {
        value = getDefaultValue();
        beginEdit();
        valueChanged();
        endEdit();
        redrawPeer();
        return kZYQMouseHandledNoMoreEvents;
    }
    dragStartValue = value;
    dragPixels = dragRange;
    dragButtons = buttons;
    halfRange = 0.5 * (rangeMaximum - rangeMinimum);
    valuePerPixel = (rangeMaximum - rangeMinimum) / dragPixels;
    // Opened here and closed in onMouseUp. While it is open, setValue from outside leaves value
    // alone.
    beginEdit();
    if (gKnobMode != 0) {
        circularValue = angleToValue(relative(where));
    } else {
        if (buttons & kZYQShift)
            dragPixels = fineDragRange;
        dragStart = where;
        valuePerPixel = (rangeMaximum - rangeMinimum) / dragPixels;
    }
    reportedValue = value;
    // Applies the press point at once: a linear drag moves nothing because its distance is zero,
    // while a circular drag jumps to the pointer's angle.
    return onMouseMoved(where, buttons);
}

void ZYQAnimKnob::moveCircular(const ZYQPoint& where) {
    const double v = angleToValue(relative(where));
    value = v;
    // While pinned at an end the circular value stays, so the knob follows again only when
    // the pointer comes back within half the range of it.
    if (circularValue - v > halfRange)
        value = rangeMaximum;
    else if (v - circularValue > halfRange)
        value = rangeMinimum;
    else
        circularValue = v;
}

void ZYQAnimKnob::moveLinear(const ZYQPoint& where, int32_t buttons) {
    const double d = (where.x - dragStart.x) + (dragStart.y - where.y);
    if (buttons != dragButtons) {
        // Shift pressed or released during the drag: the value goes on from where it is.
        dragPixels = (buttons & kZYQShift) ? fineDragRange : dragRange;
        const double perPixel = (rangeMaximum - rangeMinimum) / dragPixels;
        // Any change of the buttons lands here, not only Shift. The start is rebased so the value
        // does not jump: with d = 60 going from 1/300 to 1/1500 per pixel, the start grows by 0.2
        // − 0.04 = 0.16.
        dragStartValue += d * (valuePerPixel - perPixel);
        valuePerPixel = perPixel;
        dragButtons = buttons;
    }
    value = d * valuePerPixel + dragStartValue;
}

int32_t ZYQAnimKnob::onMouseMoved(const ZYQPoint& where, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseNotHandled;
    if (gKnobMode != 0)
        moveCircular(where);
    else
        moveLinear(where, buttons);
    // Both rules can overshoot the range, so the value is clamped before it is compared with the
    // last reported one. An unchanged value sends no valueChanged and no redraw.
    value = std::clamp(value, 0., 1.);
    if (value != reportedValue || std::isnan(value)) {
        reportedValue = value;
        valueChanged();
        redrawPeer();
    }
    return kZYQMouseHandled;
}

int32_t ZYQAnimKnob::onMouseUp(const ZYQPoint&, const int32_t&) {
    endEdit();
    return kZYQMouseHandled;
}

bool ZYQAnimKnob::onWheel(const ZYQPoint&, float distance, const int32_t& buttons) {
    double step = wheelStep * distance;
    if (distance > 0.1000001)
        step = wheelStep;
    else if (distance < -0.1000001)
        step = -wheelStep;
    if (buttons & kZYQShift)
        step *= wheelFineFactor;
    beginEdit();
    // Only half a step is applied: one notch on a continuous parameter moves 1/48, and 1/192 with
    // Shift.
    value = std::clamp(value + 0.5 * step, 0., 1.);
    valueChanged();
    endEdit();
    redrawPeer();
    return true;
}
