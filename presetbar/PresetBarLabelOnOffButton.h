// Preset bar: the on/off or momentary button of the bar (Assign, the favourite slots and the
// user-default slot). It can draw a vector icon instead of its label, fill its background in its
// "on" colour while its value is not 0, and switch itself off after a timeout counted by the
// bar's idle tick.
#pragma once

#include "presetbar/PresetBarIconKind.h"
#include "presetbar/PresetBarLabelButton.h"

// Idle ticks (about 10 s) after which the Assign button switches itself off.
constexpr int32_t kAssignTimeoutTicks = 333;

class PresetBarLabelOnOffButton : public PresetBarLabelButton {
public:
    // Toggle mode, no timeout, the hover colour as "on" colour, the label drawn one point up.
    PresetBarLabelOnOffButton(const ZYQRect& viewRect, int32_t tag, const char* label,
                              ZYQPresetBarIconKind iconKind);

    // As every control; in every case a stored value below 0.5 stops the timeout.
    void setValue(double value) override;
    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;

    // Momentary: a click sends 1.0 (0.5 with Shift when Shift gives half) and returns to 0.
    void setMomentary(bool state) { momentary = state ? 1 : 0; }
    void setShiftGivesHalf(bool state) { shiftGivesHalf = state ? 1 : 0; }
    // Ticks until a switched-on button switches off; -1 for no timeout.
    void setTimeoutReload(int32_t ticks) { timeoutReload = ticks; }
    void setNotifyOnTimeout(bool state) { notifyOnTimeout = state ? 1 : 0; }
    void setOnColor(const ZYQColor& color) { onColor = color; }
    void setIconKind(ZYQPresetBarIconKind kind) { iconKind = kind; }
    void setIconOffset(double offset) { iconOffset = offset; }

    bool isMomentary() const { return momentary != 0; }
    int32_t getTimeoutReload() const { return timeoutReload; }
    // -1 while no timeout runs.
    int32_t getTimeoutCountdown() const { return timeoutCountdown; }
    void setTimeoutCountdown(int32_t ticks) { timeoutCountdown = ticks; }
    bool notifiesOnTimeout() const { return notifyOnTimeout != 0; }
    const ZYQColor& getOnColor() const { return onColor; }
    ZYQPresetBarIconKind getIconKind() const { return iconKind; }

private:
    uint8_t momentary = 0;
    int32_t timeoutCountdown = -1;
    int32_t timeoutReload = -1;
    ZYQColor onColor;
    ZYQPresetBarIconKind iconKind;
    double iconOffset = -1.;
    uint8_t shiftGivesHalf = 0;
    uint8_t notifyOnTimeout = 0;
};
