/*
 * Builds and drives the preset browser. layout computes every rectangle into places and moves
 * whatever controls exist, so it must run before build, which creates the controls at those
 * rectangles and ends by copying the manager's selection in. The browser keeps its own group,
 * category and preset. onControlEvent routes each control's event to a handler that updates this
 * selection, passes it to the preset manager and refills the lists and the footer. A click outside
 * a list or the photo closes the browser through the bar.
 */
#include "presetbar/PresetBarPresetMenu.h"

#include "gui/engine/ZYQViewContainer.h"
#include "presetbar/PresetBarTags.h"
#include "presetbar/PresetBrowserLook.h"
#include "presetbar/ZYQCategoryColumn.h"
#include "presetbar/ZYQDesignerLogo.h"
#include "presetbar/ZYQPresetBar.h"
#include "presetbar/ZYQPresetColumns.h"
#include "presetbar/ZYQPresetMenuBottomTextInfo.h"
#include "presetbar/ZYQPresetMenuGroupSwitch.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetManager.h"

#include <algorithm>

namespace {

const char* const kDesignerLogoTooltip = "Click on the photo to get more info about preset's designer";
// This is the width of the category column and of the photo area; the preset columns start one
// pixel right of it when the overlay is wider.
constexpr double kCategoryWidth = 200.;
// The photo's height: the category column of "My presets" reaches this much further down.
constexpr double kDesignerAreaHeight = 140.;

// Adds a control to the container, which then owns it; a control the container refuses is
// deleted and null is returned.
template <typename Control>
Control* addTo(ZYQViewContainer* container, Control* control) {
    if (container->addView(control))
        return control;
    delete control;
    return nullptr;
}

template <typename Control>
void place(Control* control, const ZYQRect& rect) {
    // Null controls are skipped, so layout can run before build or after a control was refused.
    if (!control)
        return;
    control->setViewSize(rect);
    control->setDirty(true);
}

template <typename Control>
void redraw(Control* control) {
    if (control)
        control->setDirty(true);
}

}  // namespace

PresetBarPresetMenu::PresetBarPresetMenu(ZYQPresetBar* bar) : bar(bar) {}

PresetBarPresetMenu::~PresetBarPresetMenu() {
    switchControl = nullptr;
    footerControl = nullptr;
    categories = nullptr;
    presets = nullptr;
    logo = nullptr;
}

void PresetBarPresetMenu::layout(const ZYQRect& overlayRect) {
    const double w = overlayRect.getWidth();
    const double h = overlayRect.getHeight();
    // For h = 400, a = 200: product categories span 31..231, the photo 231..371 right below them,
    // and user categories 31..371. For h below 200, a is negative and min/max swap the ends, so h
    // = 150 gives −19..31.
    const double a = h - 200.;
    places.overlay = overlayRect;
    // min and max keep left no greater than right for any width; the group switch spans 0..w.
    places.groupSwitch = {std::min(w, 0.), 1., std::max(w, 0.), 29.};
    places.productCategories = {0., 31. + std::min(a, 0.), kCategoryWidth, 31. + std::max(a, 0.)};
    places.userCategories = places.productCategories;
    places.userCategories.bottom += kDesignerAreaHeight;
    places.designerArea = {0., h - 169., kCategoryWidth, h - 29.};
    // For w = 600 the preset columns span 201..601 across and 31..h − 29 down, between the group
    // switch and the footer.
    places.presetColumns = {std::min(w + 1., kCategoryWidth + 1.), 31., std::max(w + 1., kCategoryWidth + 1.), h - 29.};
    places.footer = {std::min(w, 0.), h - 27., std::max(w, 0.), h + 1.};
    place(switchControl, places.groupSwitch);
    place(footerControl, places.footer);
    placeGroupControls();
    place(presets, places.presetColumns);
}

void PresetBarPresetMenu::placeGroupControls() {
    const bool userGroup = selectedGroup == kUserGroup;
    // build reads currentCategories, so this also decides where the column is created.
    places.currentCategories = userGroup ? places.userCategories : places.productCategories;
    place(categories, places.currentCategories);
    // "My presets" have no designer: the photo takes no room.
    place(logo, userGroup ? ZYQRect{} : places.designerArea);
}

void PresetBarPresetMenu::build(ZYQViewContainer* container) {
    if (!container)
        return;
    // addTo may return null; every later use of these pointers checks for it.
    switchControl = addTo(container, new ZYQPresetMenuGroupSwitch(places.groupSwitch, kTagBrowserGroup));
    footerControl = addTo(container, new ZYQPresetMenuBottomTextInfo(places.footer, kTagBrowserFooter));
    if (footerControl) {
        // These are starting values for the footer; refreshFromModel at the end of build replaces
        // them.
        footerControl->setGroup(kFactoryGroup);
        footerControl->setCategory(0);
        footerControl->setPreset(-1);
    }
    // The tooltip is set before adding; if the container refuses the photo, it is deleted and the
    // category column below gets a null logo.
    logo = new ZYQDesignerLogo(places.designerArea, kTagDesignerLogo);
    logo->setTooltip(kDesignerLogoTooltip);
    logo = addTo(container, logo);
    categories = addTo(container, new ZYQCategoryColumn(places.currentCategories, kTagBrowserCategory, logo));
    presets = addTo(container, new ZYQPresetColumns(places.presetColumns, kTagBrowserPresets));
    if (presets)
        presets->takeDoubleClick();
    refreshFromModel();
}

void PresetBarPresetMenu::refreshFromModel() {
    if (ZYQPresetManager* manager = bar ? bar->presetManager() : nullptr) {
        selectedGroup = manager->currentGroup();
        selectedCategory = manager->currentCategory();
        selectedPreset = manager->currentPresetIndex();
    }
    placeGroupControls();
    showSelection();
}

void PresetBarPresetMenu::showSelection() {
    if (switchControl) {
        // Groups 0, 1 and 2 map to 0, 0.5 and 1; onGroupChosen maps back with rounding.
        switchControl->setValue(selectedGroup * 0.5);
        switchControl->setDirty(true);
    }
    showFooter();
    const ZYQColor& accent = groupAccentColor(selectedGroup);
    if (categories) {
        categories->setGroup(selectedGroup);
        categories->setSelectionColor(accent);
        categories->setSelectedCategory(selectedCategory);
        categories->setSelectedPreset(selectedPreset);
        categories->fillCells();
        categories->setDirty(true);
    }
    if (presets) {
        presets->setGroup(selectedGroup);
        presets->setSelectionColor(accent);
        presets->setCategory(selectedCategory);
        // Cells are filled for the category before the selected cell is set.
        presets->fillCells();
        presets->setSelectedCell(selectedPreset);
        presets->setDirty(true);
    }
}

void PresetBarPresetMenu::showFooter() {
    if (!footerControl)
        return;
    footerControl->setGroup(selectedGroup);
    footerControl->setCategory(selectedCategory);
    footerControl->setPreset(selectedPreset);
    footerControl->updateText();
    footerControl->setDirty(true);
}

void PresetBarPresetMenu::onControlEvent(int32_t tag, double value) {
    switch (tag) {
    case kTagBrowserGroup:
        onGroupChosen(value);
        break;
    case kTagBrowserCategory:
        onCategoryChosen();
        break;
    case kTagBrowserPresets:
        onPresetChosen();
        break;
    case kTagDesignerLogo:
        if (logo && logo->clickedOutside())
            closeBrowser();
        break;
    default:
        break;
    }
}

void PresetBarPresetMenu::onGroupChosen(double value) {
    // The negated test also rejects NaN, which fails both comparisons.
    if (!(value >= 0. && value <= 1.))
        return;
    // This rounds to the nearest group: 0.74 gives 1.98, so group 1; 0.75 gives 2.0, so group 2.
    const int32_t chosen = static_cast<int32_t>(2. * value + 0.5);
    if (chosen == selectedGroup)
        return;
    selectedGroup = chosen;
    // A new group starts at category 0 with no preset; the manager is told only when its own group
    // differs.
    selectedCategory = 0;
    selectedPreset = -1;
    ZYQPresetManager* manager = bar ? bar->presetManager() : nullptr;
    if (manager && manager->currentGroup() != chosen)
        manager->selectGroup(chosen);
    // The controls are placed again because the category column's height and the photo depend on
    // the group.
    placeGroupControls();
    showSelection();
}

void PresetBarPresetMenu::onCategoryChosen() {
    if (!categories)
        return;
    // A click outside the column closes the browser and leaves the selection unchanged.
    if (categories->clickedOutside()) {
        closeBrowser();
        return;
    }
    const int32_t chosen = categories->selectedItem();
    // Negative items are ignored, keeping the current selection.
    if (chosen < 0)
        return;
    selectedCategory = chosen;
    selectedPreset = -1;
    if (ZYQPresetManager* manager = bar ? bar->presetManager() : nullptr)
        manager->selectCategory(chosen);
    categories->setSelectedCategory(chosen);
    categories->setSelectedPreset(-1);
    categories->fillCells();
    categories->setDirty(true);
    if (presets) {
        presets->setCategory(chosen);
        presets->fillCells();
        presets->setSelectedCell(-1);
        presets->setDirty(true);
    }
    showFooter();
}

void PresetBarPresetMenu::onPresetChosen() {
    if (!presets)
        return;
    // Read on every event, so that a double click that closed the browser leaves no mark behind.
    const bool closeAfterChoice = presets->takeDoubleClick();
    if (presets->clickedOutside()) {
        closeBrowser();
        return;
    }
    const int32_t chosen = presets->selectedItem();
    if (chosen < 0)
        return;
    selectedPreset = chosen;
    // The manager is brought to the browser's group and category first, so the index is taken in
    // the list the browser shows.
    if (ZYQPresetManager* manager = bar ? bar->presetManager() : nullptr) {
        if (manager->currentGroup() != selectedGroup)
            manager->selectGroup(selectedGroup);
        if (manager->currentCategory() != selectedCategory)
            manager->selectCategory(selectedCategory);
        manager->selectPreset(chosen);
    }
    if (categories) {
        categories->setSelectedCategory(selectedCategory);
        categories->setSelectedPreset(chosen);
        categories->fillCells();
        categories->setDirty(true);
    }
    presets->setDirty(true);
    showFooter();
    // The browser closes only after a double click; the bar's name label shows the new preset
    // either way.
    if (closeAfterChoice)
        closeBrowser();
    if (bar)
        bar->updatePresetNameLabel();
}

void PresetBarPresetMenu::closeBrowser() {
    if (bar)
        bar->onControlEvent(kTagPresetName, 1.);
}

void PresetBarPresetMenu::redrawLists() {
    // Only these three are marked; the footer and the photo are not.
    redraw(switchControl);
    redraw(categories);
    redraw(presets);
}
