/*
 * Lists the presets of one group and category as numbered cells on top of ZYQPresetCustomMenu, and
 * marks double presses on the cells.
 */
#include "presetbar/ZYQPresetColumns.h"

#include "gui/engine/ZYQMouseState.h"
#include "presetbar/PresetBrowserLook.h"
#include "presets/PresetLibrary.h"

#include <algorithm>
#include <cstdio>

ZYQPresetColumns::ZYQPresetColumns(const ZYQRect& rect, int32_t tag) : ZYQPresetCustomMenu(rect, tag) {
    // A virtual call made while the base is being constructed runs the base fillCells, so the
    // library count is loaded here.
    fillCells();
}

void ZYQPresetColumns::fillCells() {
    // The count is kept within 0 and kBrowserMaxEntries; fillWithCount then caps it at
    // kPresetMenuCells.
    fillWithCount(std::min(std::max(ZYQPresetLibrary::presetCount(group, category), 0), kBrowserMaxEntries));
}

void ZYQPresetColumns::cellText(int32_t item, char* out) {
    char name[256] = {};
    ZYQPresetLibrary::presetName(group, category, item, name);
    std::snprintf(out, kPresetMenuCellTextSize, item < 10 ? "0%d. %s" : "%d. %s", item, name);
}

int32_t ZYQPresetColumns::onMouseDown(const ZYQPoint& where, const int32_t& buttons) {
    if (!(buttons & kZYQDoubleClick) || !containsHalfOpen(contentRect(), where))
        return ZYQPresetCustomMenu::onMouseDown(where, buttons);
    // The mark is set before the base handler notifies, so a listener already sees it during
    // valueChanged.
    doubleClick = 1;
    ZYQPresetCustomMenu::onMouseDown(where, buttons);
    redrawPeer();
    endDrag();
    return kZYQMouseHandledNoMoreEvents;
}

bool ZYQPresetColumns::takeDoubleClick() {
    const bool wasSet = doubleClick != 0;
    doubleClick = 0;
    return wasSet;
}
