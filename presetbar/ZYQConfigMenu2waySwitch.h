// Preset bar: a row of the configuration overlay with a caption and two choices ("Hide" and
// "Show", "Off" and "On"). The value is 0.0 for the left choice and 1.0 for the right one.
#pragma once

#include "presetbar/PresetBarBasicControl.h"
#include "presetbar/ZYQConfigMenuKickButton.h"

enum : int32_t {
    kConfigChoiceNone = 0,
    kConfigChoiceLeft = 1,
    kConfigChoiceRight = 2,
};

class ZYQConfigMenu2waySwitch : public PresetBarBasicControl {
public:
    // Null texts leave them empty.
    ZYQConfigMenu2waySwitch(const ZYQRect& viewRect, int32_t tag, const char* caption, const char* leftText,
                            const char* rightText);

    void draw(ZYQDrawContext* context) override;
    // A left click on a choice selects it and reports the value.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;

    const ZYQRect& getCaptionRect() const { return captionRect; }
    const ZYQRect& getLeftRect() const { return leftRect; }
    const ZYQRect& getRightRect() const { return rightRect; }
    int32_t getHoveredChoice() const { return hoveredChoice; }

protected:
    void layout() override;

private:
    void drawChoice(ZYQDrawContext* context, int32_t choice, const ZYQColor& fill);

    ZYQRect captionRect;
    ZYQRect choiceArea;
    ZYQRect leftRect;
    ZYQRect rightRect;
    char caption[kConfigRowTextSize] = {};
    char leftText[kConfigRowTextSize] = {};
    char rightText[kConfigRowTextSize] = {};
    int32_t hoveredChoice = kConfigChoiceNone;
};
