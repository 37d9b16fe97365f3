// Preset bar: the news panel, the "Product news" group of the configuration overlay: headline,
// scrolling text and link buttons filled from the cached update result. Once built into its
// container it is that container's custom drawer and belongs to it.
#pragma once

#include "gui/engine/IZYQCustomDraw.h"
#include "gui/engine/ZYQGeometry.h"

#include <cstdint>

class ZYQPresetBar;
class ZYQViewContainer;

class PresetBarNewsMenu : public IZYQCustomDraw {
public:
    explicit PresetBarNewsMenu(ZYQPresetBar* bar);
    ~PresetBarNewsMenu() override;
    PresetBarNewsMenu(const PresetBarNewsMenu&) = delete;
    PresetBarNewsMenu& operator=(const PresetBarNewsMenu&) = delete;

    // Lays the panel out for its rectangle (its own coordinates start at 0, 0).
    void layout(const ZYQRect& panelRect);
    // Creates the controls into the news container and becomes its custom drawer.
    void build(ZYQViewContainer* container);
    // Headline, text and link buttons from the cached update result.
    void refreshTexts();
    // Tags 129, 130, 131 and 135: opens the button's link through the system's opener.
    void openLink(int32_t tag);
    // Paints the headline and the footer behind the panel's controls.
    void draw(ZYQDrawContext* context) override;

private:
    ZYQPresetBar* bar;
};
