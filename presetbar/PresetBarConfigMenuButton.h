// Preset bar: the configuration button at the right end of the strip: three horizontal lines,
// bright while the configuration menu is open. A badge marks news: a filled shape for a new
// version, an outline for information.
#pragma once

#include "presetbar/PresetBarBasicControl.h"

using ZYQConfigBadge = int32_t;
enum : ZYQConfigBadge {
    kConfigBadgeNone = 0,
    kConfigBadgeNewVersion = 1,
    kConfigBadgeInformation = 2,
};

class PresetBarConfigMenuButton : public PresetBarBasicControl {
public:
    PresetBarConfigMenuButton(const ZYQRect& viewRect, int32_t tag);

    void draw(ZYQDrawContext* context) override;
    // Every button is taken; only the left one notifies.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;

    // The idle step: highlight countdown, then badge and tooltip from the update status.
    void updateBadge();

    void setBadge(ZYQConfigBadge newBadge) { badge = newBadge; }
    ZYQConfigBadge getBadge() const { return badge; }

    int32_t getTooltipKind() const { return tooltipKind; }

private:
    void updateTooltip(bool notify, bool updateAvailable);

    ZYQConfigBadge badge = kConfigBadgeNone;
    // Which tooltip shows: 0 plain, 1 new version, 2 information.
    int32_t tooltipKind = 0;
};
