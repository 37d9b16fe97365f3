/*
 * Draws the label's text straight through the platform text path, with no background or frame
 * painted first.
 */
#include "gui/adapters/CZYQTextLabel.h"

namespace ZYQsonics {

void CZYQTextLabel::draw(VSTGUI::CDrawContext* context) {
    if (!context)
        return;
    const VSTGUI::UTF8String& shown = getTruncatedText().empty() ? getText() : getTruncatedText();
    if (!shown.empty())
        drawPlatformText(context, shown.data());
    // The label is marked clean even when there was no text to draw.
    setDirty(false);
}

}  // namespace ZYQsonics
