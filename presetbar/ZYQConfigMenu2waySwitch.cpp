/*
 * A configuration row with a caption and two choices. layout splits the row into the caption and a
 * choice area, and divides that area into equal left and right halves. draw paints both texts
 * plainly, then the hovered choice, then the selected choice (right when the value is above 0.5),
 * so the selection always shows on top. A left click on a half sets 0 or 1 and calls valueChanged,
 * and asks for no further mouse events.
 */
#include "presetbar/ZYQConfigMenu2waySwitch.h"

#include "gui/engine/ZYQMouseState.h"
#include "gui/engine/ZYQTextCopy.h"
#include "presetbar/ConfigMenuColors.h"
#include "presetbar/ConfigMenuRows.h"
#include "presetbar/PresetBarDrawing.h"

ZYQConfigMenu2waySwitch::ZYQConfigMenu2waySwitch(const ZYQRect& rect, int32_t tag, const char* captionText,
                                                 const char* left, const char* right)
    : PresetBarBasicControl(rect, tag) {
    // Each text is copied truncated to its fixed buffer.
    copyTextTruncated(caption, sizeof caption, captionText);
    copyTextTruncated(leftText, sizeof leftText, left);
    copyTextTruncated(rightText, sizeof rightText, right);
    // Called directly so the rects are set before the first draw.
    ZYQConfigMenu2waySwitch::layout();
}

void ZYQConfigMenu2waySwitch::layout() {
    splitCaptionRow(viewRect, &captionRect, &choiceArea);
    // A choice area from 100 to 200 gives a middle at 150, and both halves share that edge.
    const double middle = choiceArea.left + (choiceArea.right - choiceArea.left) * 0.5;
    leftRect = {choiceArea.left, choiceArea.top, middle, choiceArea.bottom};
    rightRect = {middle, choiceArea.top, choiceArea.right, choiceArea.bottom};
}

void ZYQConfigMenu2waySwitch::drawChoice(ZYQDrawContext* context, int32_t choice, const ZYQColor& fill) {
    const bool right = choice == kConfigChoiceRight;
    const ZYQRect& rect = right ? rightRect : leftRect;
    fillConfigShape(context, rect, fill);
    drawConfigText(context, right ? rightText : leftText, rect, kOverlayBrightTextColor, kZYQAlignCenter);
}

void ZYQConfigMenu2waySwitch::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    drawCaptionRow(context, viewRect, &choiceArea, captionRect, caption);
    drawConfigText(context, leftText, leftRect, kLabelTextColor, kZYQAlignCenter);
    drawConfigText(context, rightText, rightRect, kLabelTextColor, kZYQAlignCenter);
    if (hover && hoveredChoice != kConfigChoiceNone)
        drawChoice(context, hoveredChoice, kHoverShapeColor);
    drawChoice(context, value > 0.5 ? kConfigChoiceRight : kConfigChoiceLeft, kOverlaySelectedColor);
}

int32_t ZYQConfigMenu2waySwitch::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandledNoMoreEvents;
    // pressed is set and cleared within this call, so it lasts only through the redraw requested
    // here.
    pressed = 1;
    highlightCountdown = kPressHighlightTicks;
    redrawPeer();
    // The right half is tested first, so a click on the shared middle edge picks the right choice.
    if (containsClosed(rightRect, where)) {
        setValue(1.);
        valueChanged();
    } else if (containsClosed(leftRect, where)) {
        setValue(0.);
        valueChanged();
    }
    pressed = 0;
    return kZYQMouseHandledNoMoreEvents;
}

int32_t ZYQConfigMenu2waySwitch::onMouseMoved(const ZYQPoint& where, const int32_t&) {
    if (containsClosed(leftRect, where))
        hoveredChoice = kConfigChoiceLeft;
    else if (containsClosed(rightRect, where))
        hoveredChoice = kConfigChoiceRight;
    else
        hoveredChoice = kConfigChoiceNone;
    // Any movement also ends a press highlight and marks the row as hovered.
    pressed = 0;
    hover = 1;
    redrawPeer();
    return kZYQMouseHandled;
}
