// Preset bar: a row of the configuration overlay with a caption on the left and a push button
// on the right. A left click on the button reports 1.0 under the row's tag and returns to 0.0.
#pragma once

#include "presetbar/PresetBarBasicControl.h"

#include <cstddef>

// Caption and button text capacity, terminator included.
constexpr size_t kConfigRowTextSize = 64;

class ZYQConfigMenuKickButton : public PresetBarBasicControl {
public:
    // Null texts leave them empty.
    ZYQConfigMenuKickButton(const ZYQRect& viewRect, int32_t tag, const char* caption, const char* buttonText);

    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    // The hover mark follows the button rect.
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;

    // At most 63 bytes, cut on a character boundary.
    void setCaption(const char* text);
    void setButtonText(const char* text);
    const char* getCaption() const { return caption; }
    const char* getButtonText() const { return buttonText; }
    const ZYQRect& getCaptionRect() const { return captionRect; }
    const ZYQRect& getButtonRect() const { return buttonRect; }

protected:
    void layout() override;

    ZYQRect captionRect;
    ZYQRect buttonRect;
    char caption[kConfigRowTextSize] = {};
    char buttonText[kConfigRowTextSize] = {};
};
