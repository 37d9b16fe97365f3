// Preset bar: the version row of the configuration overlay: a caption and the installed
// version, shell and build numbers in small print. It takes clicks as the kick button row does.
#pragma once

#include "presetbar/ZYQConfigMenuKickButton.h"

class ZYQConfigPluginInfoText : public ZYQConfigMenuKickButton {
public:
    using ZYQConfigMenuKickButton::ZYQConfigMenuKickButton;

    // No button background and no hover drawing.
    void draw(ZYQDrawContext* context) override;
};
