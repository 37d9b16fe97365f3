// Preset bar: buttons that show a text label on the dark strip: the plain label button (its
// value toggles with each click) and the kick button (fires once per click).
#pragma once

#include "presetbar/PresetBarBasicControl.h"

#include "gui/engine/ZYQFont.h"

// Label capacity, terminator included.
constexpr size_t kPresetBarLabelSize = 32;

class PresetBarLabelButton : public PresetBarBasicControl {
public:
    // A null label leaves it empty; the font is the bar's Arial 14.
    PresetBarLabelButton(const ZYQRect& viewRect, int32_t tag, const char* label);

    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;

    // At most 31 bytes, cut on a character boundary.
    void setLabel(const char* text);
    const char* getLabel() const { return label; }
    // Not owned; null is ignored.
    void setFont(ZYQFont* newFont);
    ZYQFont* getFont() const { return font; }

protected:
    // The label colour of the current state: pressed, else normal; dimmed at 30 % alpha.
    ZYQColor labelColor(bool showHover) const;

    char label[kPresetBarLabelSize] = {};
    ZYQFont* font;
};

class PresetBarLabelKickButton : public PresetBarLabelButton {
public:
    using PresetBarLabelButton::PresetBarLabelButton;

    // Fires and returns to rest at once: no moved or up events follow.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
};
