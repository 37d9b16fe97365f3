// Preset bar: the preset browser over the product area: group switch, category column with the
// designer's photo, preset columns and footer. It keeps the browser's own selection, turns the
// controls' events into preset-manager operations and mirrors the manager back into them.
#pragma once

#include "gui/engine/ZYQGeometry.h"

#include <cstdint>

class ZYQCategoryColumn;
class ZYQDesignerLogo;
class ZYQPresetBar;
class ZYQPresetColumns;
class ZYQPresetMenuBottomTextInfo;
class ZYQPresetMenuGroupSwitch;
class ZYQViewContainer;

// Where the browser's parts go, in the browser container's coordinates.
struct PresetBrowserLayout {
    ZYQRect overlay;
    ZYQRect groupSwitch;
    ZYQRect currentCategories;
    ZYQRect productCategories;  // factory and designer groups: room for the photo below
    ZYQRect userCategories;     // "My presets": the whole height
    ZYQRect presetColumns;
    ZYQRect designerArea;
    ZYQRect footer;
};

class PresetBarPresetMenu {
public:
    explicit PresetBarPresetMenu(ZYQPresetBar* bar);
    // The controls belong to the browser container; nothing is deleted here.
    virtual ~PresetBarPresetMenu();
    PresetBarPresetMenu(const PresetBarPresetMenu&) = delete;
    PresetBarPresetMenu& operator=(const PresetBarPresetMenu&) = delete;

    // Computes the rectangles for the overlay (browser container) rectangle and moves the controls.
    void layout(const ZYQRect& overlayRect);
    // Creates the controls into the browser container; nothing without one.
    void build(ZYQViewContainer* container);
    // Tags 96 to 109 from the bar's dispatcher.
    void onControlEvent(int32_t tag, double value);
    // Copies the preset manager's selection into the browser and its controls.
    void refreshFromModel();
    // The idle tick while the browser is open: the group switch and both lists redraw.
    void redrawLists();

    const PresetBrowserLayout& rects() const { return places; }
    int32_t group() const { return selectedGroup; }
    int32_t category() const { return selectedCategory; }
    int32_t preset() const { return selectedPreset; }
    ZYQPresetMenuGroupSwitch* groupSwitch() const { return switchControl; }
    ZYQPresetMenuBottomTextInfo* footer() const { return footerControl; }
    ZYQCategoryColumn* categoryColumn() const { return categories; }
    ZYQPresetColumns* presetColumns() const { return presets; }
    ZYQDesignerLogo* designerLogo() const { return logo; }

private:
    void onGroupChosen(double value);
    void onCategoryChosen();
    void onPresetChosen();
    // The category column and the photo take the group's places (no photo for "My presets").
    void placeGroupControls();
    // The lists, the footer and the group switch show the browser's group, category and preset.
    void showSelection();
    void showFooter();
    // Asks the bar to close the browser, as a click on the preset name does.
    void closeBrowser();

    ZYQPresetMenuGroupSwitch* switchControl = nullptr;
    ZYQPresetMenuBottomTextInfo* footerControl = nullptr;
    ZYQCategoryColumn* categories = nullptr;
    ZYQPresetColumns* presets = nullptr;
    ZYQDesignerLogo* logo = nullptr;
    PresetBrowserLayout places;
    int32_t selectedGroup = 0;
    int32_t selectedCategory = 0;
    int32_t selectedPreset = -1;
    ZYQPresetBar* bar;
};
