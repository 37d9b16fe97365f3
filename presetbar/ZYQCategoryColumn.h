// Preset browser: the column of categories of the group shown ("All", then the product's
// categories, its designers or the user's subfolders). It keeps the designer photo below it in
// step with the chosen category or preset.
#pragma once

#include "presetbar/ZYQPresetCustomMenu.h"

class ZYQDesignerLogo;

class ZYQCategoryColumn : public ZYQPresetCustomMenu {
public:
    ZYQCategoryColumn(const ZYQRect& viewRect, int32_t tag, ZYQDesignerLogo* logo);

    // The categories of the group, the chosen one selected; the photo follows.
    void fillCells() override;
    void cellText(int32_t item, char* out) override;

    void setGroup(int32_t value) { group = value; }
    // Also the selected cell.
    void setSelectedCategory(int32_t category);
    // The preset whose designer the photo shows in the "All" category (-1 for none).
    void setSelectedPreset(int32_t index) { selectedPreset = index; }
    // The photo shows the designer of the chosen designer category, or of the chosen preset.
    void updateDesignerLogo();

    int32_t getGroup() const { return group; }
    int32_t getSelectedCategory() const { return selectedCategory; }
    int32_t getSelectedPreset() const { return selectedPreset; }

private:
    int32_t group = 0;
    int32_t selectedCategory = 0;
    int32_t selectedPreset = -1;
    ZYQDesignerLogo* logo;  // not owned
};
