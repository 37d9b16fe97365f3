/*
 * Fills the column with the group's categories and keeps the designer photo in step with it.
 * fillCells asks the library for the category count, selects the stored category and then updates
 * the photo. updateDesignerLogo finds the designer from the chosen cell or the chosen preset and
 * touches the photo only when the designer differs from the one it already shows.
 */
#include "presetbar/ZYQCategoryColumn.h"

#include "effect/tables/ProductTables.h"
#include "presetbar/ZYQDesignerLogo.h"
#include "presets/PresetLibrary.h"

#include <algorithm>

namespace {

// The designer of the factory preset at a place of the library, -1 when there is none.
int32_t designerOfItem(int32_t group, int32_t category, int32_t index) {
    ZYQPresetItem item;
    // A missing item or a user preset (no factory index) gives -1.
    if (!ZYQPresetLibrary::presetItem(group, category, index, &item) || item.factoryIndex < 0)
        return -1;
    // Starting at -1 means that if getFactoryPreset fills nothing in, the result is "no designer".
    ZYQFactoryPresetInfo info{-1, -1};
    getFactoryPreset(item.factoryIndex, nullptr, nullptr, &info);
    return info.designerIndex;
}

}  // namespace

ZYQCategoryColumn::ZYQCategoryColumn(const ZYQRect& rect, int32_t tag, ZYQDesignerLogo* logo)
    : ZYQPresetCustomMenu(rect, tag), logo(logo) {
    fillCells();
}

void ZYQCategoryColumn::fillCells() {
    const bool known = group >= kFactoryGroup && group <= kUserGroup;
    // An unknown group and a negative count both give an empty column, and the count is capped at
    // the menu's maximum.
    const int32_t categories = known ? ZYQPresetLibrary::categoryCount(group) : 0;
    fillWithCount(std::min(std::max(categories, 0), kBrowserMaxEntries));
    setSelectedCell(selectedCategory);
    updateDesignerLogo();
}

void ZYQCategoryColumn::cellText(int32_t item, char* out) {
    // Cleared first so that a failed lookup leaves an empty cell and no stale text.
    out[0] = '\0';
    ZYQPresetLibrary::categoryName(group, item, out);
}

void ZYQCategoryColumn::setSelectedCategory(int32_t category) {
    selectedCategory = category;
    setSelectedCell(category);
}

void ZYQCategoryColumn::updateDesignerLogo() {
    int32_t designer = -1;
    if (selectedCategory >= 0 && group == kDesignerGroup) {
        const int32_t chosen = selectedCell();
        // Cell 0 is "All", so cell 3 shows designer 2, while "All" shows the designer of the
        // selected preset.
        designer = chosen > 0 ? chosen - 1 : chosen == 0 ? designerOfItem(kDesignerGroup, 0, selectedPreset) : -1;
    } else if (selectedCategory >= 0 && group == kFactoryGroup) {
        designer = designerOfItem(kFactoryGroup, selectedCategory, selectedPreset);
    }
    if (logo && designer != logo->designerIndex()) {
        logo->setDesignerIndex(designer);
        logo->setDirty(true);
    }
}
