/*
 * Draws the preset browser's footer and, for the user group, turns it into a button. setGroup
 * fixes where the text stands through placeText. updateText then fills the display text, the
 * wrapped tooltip and categoryFolder from the group, category and preset, so it must run again
 * after any of them changes. A left click opens the folder named by categoryFolder, and hover
 * changes the look only for the user group.
 */
#include "presetbar/ZYQPresetMenuBottomTextInfo.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMouseState.h"
#include "gui/engine/ZYQTextCopy.h"
#include "presetbar/PresetBarDrawing.h"
#include "presetbar/PresetBarText.h"
#include "presetbar/PresetBrowserLook.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetPaths.h"

#include <string>

namespace {

const char* const kFactoryText = "Factory presets are integral part of the plugin";
const char* const kFactoryTooltip = "Factory presets are integral part of the plugin and they are NOT stored as files";
const char* const kUserText = "Show file in file manager";
const char* const kNoFolderTooltip = "Error while locating the preset file";
constexpr int kTooltipColumns = 80;
constexpr double kSeparatorInset = 3.;

}  // namespace

// Setting textArea here means it is ready before the first draw; resizing and setGroup set it
// again.
ZYQPresetMenuBottomTextInfo::ZYQPresetMenuBottomTextInfo(const ZYQRect& rect, int32_t tag)
    : ZYQCustomControl(rect, tag, nullptr) {
    placeText();
}

void ZYQPresetMenuBottomTextInfo::setViewSize(const ZYQRect& rect) {
    ZYQCustomControl::setViewSize(rect);
    placeText();
}

void ZYQPresetMenuBottomTextInfo::setGroup(int32_t value) {
    group = value;
    placeText();
}

void ZYQPresetMenuBottomTextInfo::placeText() {
    // Outside the user group the text spans the whole view; for the user group it stands in the
    // second of the rects splitIntoThirds makes.
    if (group != kUserGroup) {
        textArea = viewRect;
        return;
    }
    ZYQRect thirds[kBrowserSegments];
    splitIntoThirds(viewRect, thirds);
    textArea = thirds[1];
}

void ZYQPresetMenuBottomTextInfo::updateText() {
    // Cleared first, so a factory group or a tooltip that finds no subfolder leaves no stale name
    // for onMouseDown to open.
    categoryFolder[0] = '\0';
    if (group != kUserGroup) {
        copyTextTruncated(display, sizeof display, kFactoryText);
        copyTextTruncated(tooltipBuffer, sizeof tooltipBuffer, kFactoryTooltip);
    } else {
        copyTextTruncated(display, sizeof display, kUserText);
        composeUserTooltip();
    }
    // Both tooltips are wrapped at 80 columns within the buffer before the control gets them.
    wrapText(tooltipBuffer, kTooltipColumns, sizeof tooltipBuffer);
    setTooltip(tooltipBuffer);
}

void ZYQPresetMenuBottomTextInfo::composeUserTooltip() {
    // With no user preset folder known, the tooltip reports the error and categoryFolder stays
    // empty.
    if (gUserPresetFolder[0] == '\0') {
        copyTextTruncated(tooltipBuffer, sizeof tooltipBuffer, kNoFolderTooltip);
        return;
    }
    ZYQPresetItem item;
    const bool hasItem = preset >= 0 && ZYQPresetLibrary::presetItem(kUserGroup, category, preset, &item);
    // "All" gathers every folder: the preset's own subfolder is named then.
    const int32_t folderCategory = category >= 1 ? category : hasItem ? item.folderIndex : 0;
    // Example: category 0 with a preset whose folderIndex is 3 gives folderCategory 3 and that
    // folder's name; category 2 gives folder 2 whatever the preset; category 0 with no preset
    // names no subfolder.
    if (folderCategory >= 1)
        ZYQPresetLibrary::categoryName(kUserGroup, folderCategory, categoryFolder);
    // The tooltip is folder, optional subfolder, then on a new line the preset name plus .zyq; the
    // name is looked up by category and preset, not by folderCategory.
    std::string text = gUserPresetFolder;
    if (categoryFolder[0] != '\0')
        text += std::string("/") + categoryFolder;
    if (hasItem) {
        char name[256] = {};
        ZYQPresetLibrary::presetName(kUserGroup, category, preset, name);
        text += std::string("/\n") + name + ".zyq";
    }
    copyTextTruncated(tooltipBuffer, sizeof tooltipBuffer, text.c_str());
}

void ZYQPresetMenuBottomTextInfo::drawDisplayText(ZYQDrawContext* context, const ZYQColor& color) {
    context->setFont(gBrowserFontArial14);
    context->setFontColor(color);
    context->drawString(display, textArea, kZYQAlignCenter);
}

void ZYQPresetMenuBottomTextInfo::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    context->setLineWidth(1.);
    context->setFrameColor(kOverlayPanelColor);
    context->setFillColor(kOverlayPanelColor);
    makeRoundedRectPolygon(viewRect, kZYQDrawFilledAndStroked, context, kBrowserCornerRadius);
    drawDisplayText(context, kLabelTextColor);
    if (group != kUserGroup)
        return;
    // On hover the text area is filled and the text drawn again in the bright colour over the
    // first pass, and no separators are drawn.
    if (hover) {
        context->setFillColor(kHoverShapeColor);
        makeRoundedRectPolygon(textArea, kZYQDrawFilled, context, kBrowserCornerRadius);
        drawDisplayText(context, kOverlayBrightTextColor);
        return;
    }
    // The separators stand 3 points in from top and bottom at both sides of the text, the left one
    // a point outside the text area.
    const double top = textArea.top + kSeparatorInset;
    const double bottom = textArea.bottom - kSeparatorInset;
    context->setFrameColor(kBrowserSeparatorColor);
    context->drawLine({textArea.right, top}, {textArea.right, bottom});
    context->drawLine({textArea.left - 1., top}, {textArea.left - 1., bottom});
}

int32_t ZYQPresetMenuBottomTextInfo::onMouseDown(const ZYQPoint&, const int32_t& buttons) {
    // Other buttons are swallowed without opening anything or telling the browser.
    if (!(buttons & kZYQLeftButton))
        return kZYQMouseHandledNoMoreEvents;
    if (group == kUserGroup)
        openUserPresetFolder(categoryFolder[0] != '\0' ? categoryFolder : nullptr);
    // The browser is told of every left click, factory groups included, though only the user group
    // opens a folder.
    valueChanged();
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQPresetMenuBottomTextInfo::onMouseEntered(const ZYQPoint& where, const int32_t& buttons) {
    ZYQCustomControl::onMouseEntered(where, buttons);
    // Entering sets hover only when the point lies in the view, edges included.
    hover = containsClosed(viewRect, where) ? 1 : 0;
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQPresetMenuBottomTextInfo::onMouseExited(const ZYQPoint& where, const int32_t& buttons) {
    ZYQCustomControl::onMouseExited(where, buttons);
    hover = 0;
    redrawPeer();
    return kZYQMouseHandled;
}
