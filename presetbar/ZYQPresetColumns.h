// Preset browser: the presets of the chosen category in numbered columns. A click loads the
// preset; a double click loads it and closes the browser.
#pragma once

#include "presetbar/ZYQPresetCustomMenu.h"

class ZYQPresetColumns : public ZYQPresetCustomMenu {
public:
    ZYQPresetColumns(const ZYQRect& viewRect, int32_t tag);

    // A double click on the cells marks that the browser should close after loading.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    void fillCells() override;
    // "07. Name": the entry's number from 00, then its name.
    void cellText(int32_t item, char* out) override;

    void setGroup(int32_t value) { group = value; }
    void setCategory(int32_t value) { category = value; }
    int32_t getGroup() const { return group; }
    int32_t getCategory() const { return category; }
    // Whether the last press was a double click; the mark clears.
    bool takeDoubleClick();

private:
    int32_t group = 0;
    int32_t category = 0;
    uint8_t doubleClick = 0;
};
