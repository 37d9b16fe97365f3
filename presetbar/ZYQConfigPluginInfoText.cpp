/*
 * Draws the version row: the caption row, then the button text in gBarFontArial10, right-aligned
 * in the button rect.
 */
#include "presetbar/ZYQConfigPluginInfoText.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "presetbar/ConfigMenuColors.h"
#include "presetbar/ConfigMenuRows.h"

void ZYQConfigPluginInfoText::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    drawCaptionRow(context, viewRect, nullptr, captionRect, caption);
    context->setFont(gBarFontArial10);
    drawConfigText(context, buttonText, buttonRect, kLabelTextColor, kZYQAlignRight);
}
