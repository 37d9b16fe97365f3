// Preset browser: the switch across its top that chooses the group of presets shown:
// "Application" (factory presets by category), "Designer" (the same by designer) and
// "My presets" (the user's preset files). Value 0, 0.5 or 1.0 for groups 0, 1 and 2.
#pragma once

#include "presetbar/PresetBrowserLook.h"

#include "gui/engine/ZYQHorizontalSwitch.h"

class ZYQPresetMenuGroupSwitch : public ZYQHorizontalSwitch {
public:
    ZYQPresetMenuGroupSwitch(const ZYQRect& viewRect, int32_t tag);

    void setViewSize(const ZYQRect& rect) override;
    void draw(ZYQDrawContext* context) override;
    // A left click on a segment chooses its group and tells the browser.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseEntered(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;
    bool onWheel(const ZYQPoint& where, float distance, const int32_t& buttons) override;

    // The group the value stands for.
    int32_t group() const;
    int32_t hoveredSegment() const { return hovered; }
    const ZYQRect& segment(int32_t index) const { return segments[index]; }

private:
    // The segment under the point, -1 for none.
    int32_t segmentAt(const ZYQPoint& where) const;
    void drawSegmentName(ZYQDrawContext* context, int32_t index, const ZYQColor& color);

    int8_t hovered = -1;
    ZYQRect segments[kBrowserSegments];
};
