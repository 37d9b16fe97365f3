// Preset bar: a link button of the news panel ("Download", "Site", "History", "Check it out").
// A disabled button draws nothing, takes no clicks and shows no tooltip; an enabled one shows its
// hint as its tooltip and reports 1.0 under its tag when clicked.
#pragma once

#include "presetbar/PresetBarBasicControl.h"

#include "gui/engine/ZYQFont.h"

#include <cstddef>

constexpr size_t kLinkCaptionSize = 32;
constexpr size_t kLinkHintSize = 128;

class ZYQNewsMenuLinkButton : public PresetBarBasicControl {
public:
    // Null texts leave them empty; the font is not owned.
    ZYQNewsMenuLinkButton(const ZYQRect& viewRect, int32_t tag, const char* caption, ZYQFont* font);

    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;

    // Stores the state, shows or empties the tooltip, redraws.
    void setEnabled(bool state);
    // At most 127 bytes, cut on a character boundary; null empties it. The tooltip follows.
    void setHint(const char* text);
    // An accent outline around the button.
    void setFramed(bool state) { framed = state; }
    // Not owned; null is ignored.
    void setFont(ZYQFont* newFont);

    const char* getCaption() const { return caption; }
    const char* getHint() const { return hint; }
    bool isFramed() const { return framed; }
    ZYQFont* getFont() const { return font; }

private:
    void updateTooltip();

    bool framed = false;
    char caption[kLinkCaptionSize] = {};
    char hint[kLinkHintSize] = {};
    ZYQFont* font;
};
