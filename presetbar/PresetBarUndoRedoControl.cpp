/*
 * Draws the undo and redo arrows as two circular arrows and turns clicks on them into a value. The
 * constructor calls layout, which derives the icon rects and the two hit boxes from viewRect.
 * setAvailability stores the enabled marks, which draw uses to pick each arrow's colour and
 * onMouseDown uses to accept or ignore a click. A left or double click on an enabled arrow sets 0
 * (undo) or 1 (redo) and calls valueChanged.
 */
#include "presetbar/PresetBarUndoRedoControl.h"

#include "gui/engine/ZYQMouseState.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarDrawing.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr ZYQColor kDisabledArrowColor = makeZYQColor(184, 184, 184, 85);
constexpr double kCircleRadius = 6.;
// The arrow head sits in the gap of the circle between y and y + kHeadGap.
constexpr double kHeadGap = 3.;

// A circular arrow: the circle, open on the head's side between y and y + 3, and the head.
void drawCircularArrow(ZYQDrawContext* context, const ZYQRect& iconRect, bool headRight) {
    // The centre is rounded to a whole point so the 1.5-point stroke lands on the same pixels at
    // every position.
    const double x = std::round((iconRect.left + iconRect.right) / 2.);
    const double y = std::round((iconRect.top + iconRect.bottom) / 2.);
    const double r = kCircleRadius;
    // The clip pieces reach 2 points past the radius so they also cover the stroke's outer half.
    const double reach = r + 2.;
    const ZYQRect circle{x - r, y - r, x + r, y + r};
    // The bottom band, a 3-point band beside the centre on the side away from the head, and the
    // top band; the 3-point band on the head's side is left out, which opens the circle there.
    const ZYQRect pieces[3] = {
        {x - reach, y + kHeadGap, x + reach, y + reach},
        headRight ? ZYQRect{x - reach, y, x, y + kHeadGap} : ZYQRect{x, y, x + reach, y + kHeadGap},
        {x - reach, y - reach, x + reach, y},
    };
    ZYQRect saved;
    // The caller's clip is restored after each piece, and each piece is intersected with it so no
    // arc draws outside the caller's clip.
    context->getClipRect(saved);
    for (const ZYQRect& piece : pieces) {
        context->setClipRect(intersection(saved, piece));
        context->drawEllipse(circle, kZYQDrawStroked);
        context->setClipRect(saved);
    }
    const double t = headRight ? x + 7. : x - 7.;
    const double back = headRight ? t - 4. : t + 4.;
    // With x = 20 and the head to the right: t = 27 and back = 23, giving the triangle (27, y),
    // (27, y - 4), (23, y), which points back toward the gap.
    const ZYQPoint head[3] = {{t, y}, {t, y - 4.}, {back, y}};
    context->drawPolygon(head, 3, kZYQDrawFilledAndStroked);
}

void setArrowColor(ZYQDrawContext* context, bool enabled, bool hovered) {
    // A disabled arrow stays grey even under the mouse.
    const ZYQColor color = !enabled ? kDisabledArrowColor : hovered ? kLabelHoverTextColor : kLabelTextColor;
    context->setFrameColor(color);
    context->setFillColor(color);
}

}  // namespace

PresetBarUndoRedoControl::PresetBarUndoRedoControl(const ZYQRect& rect, int32_t tag)
    : PresetBarArrowPair(rect, tag) {
    layout();
}

void PresetBarUndoRedoControl::layout() {
    const double l = viewRect.left;
    const double t = viewRect.top;
    const double halfWidth = viewRect.getWidth() / 2.;
    undoIconRect = {l - 7., t + 4., l + 45., t + 24.};
    // With a width of 60, halfWidth is 30, so the undo icon is centred at l + 19 and the redo icon
    // at l + 41.
    redoIconRect = {l + halfWidth - 15., t + 4., l + halfWidth + 37., t + 24.};
    leftBox = {l - 1., t, l + halfWidth - 1., viewRect.bottom};
    // The boxes are shifted 1 point outward, which leaves a 2-point strip in the middle that
    // belongs to neither box.
    rightBox = {viewRect.right - halfWidth + 1., t, viewRect.right + 1., viewRect.bottom};
}

bool PresetBarUndoRedoControl::setAvailability(bool undoPossible, bool redoPossible) {
    // Returns false when both marks are unchanged, so the caller can skip a redraw.
    if ((undoEnabled != 0) == undoPossible && (redoEnabled != 0) == redoPossible)
        return false;
    undoEnabled = undoPossible ? 1 : 0;
    redoEnabled = redoPossible ? 1 : 0;
    return true;
}

void PresetBarUndoRedoControl::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.);
    drawHoverShape(context);
    context->setLineWidth(1.5);
    setArrowColor(context, undoEnabled, hoverLeft);
    drawCircularArrow(context, undoIconRect, false);
    setArrowColor(context, redoEnabled, hoverRight);
    drawCircularArrow(context, redoIconRect, true);
}

int32_t PresetBarUndoRedoControl::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    // Other buttons are still reported as handled, so nothing behind the control gets them.
    if (!(buttons & (kZYQLeftButton | kZYQDoubleClick)))
        return kZYQMouseHandled;
    highlightCountdown = kPressHighlightTicks;
    clearArrowMarks();
    if (containsClosed(leftBox, where) && undoEnabled) {
        pressedLeft = 1;
        setValue(0.);
    } else if (containsClosed(rightBox, where) && redoEnabled) {
        pressedRight = 1;
        setValue(1.);
    }
    redrawPeer();
    // valueChanged goes out only when a pressed mark is set, so a click on a disabled arrow or in
    // the middle strip still highlights the control but sends nothing.
    if (pressedLeft || pressedRight)
        valueChanged();
    return kZYQMouseHandled;
}
