// Preset bar: the tab strip of the configuration overlay: "Global settings", "Plugin
// information" and, with news, "Product news". The value is the selected tab's index (0, 1, 2),
// not a normalised value.
#pragma once

#include "gui/engine/ZYQHorizontalSwitch.h"

constexpr int32_t kConfigMaxSegments = 4;

class ZYQConfigMenuGroupSwitch : public ZYQHorizontalSwitch {
public:
    ZYQConfigMenuGroupSwitch(const ZYQRect& viewRect, int32_t tag);

    // Kept between 0 and the last segment unless an edit is open; not-finite values are ignored.
    void setValue(double value) override;
    void setViewSize(const ZYQRect& rect) override;
    void draw(ZYQDrawContext* context) override;
    // A left click on a tab selects it; other buttons are not handled.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseEntered(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;
    // Redraws; the value does not change.
    bool onWheel(const ZYQPoint& where, float distance, const int32_t& buttons) override;

    // Segments w = floor((width - 8) / n) wide, 1 point apart, inset 4 points; they take the
    // mouse down to the control's bottom. Call after changing the count.
    void layoutSegments();
    // 1 to 4.
    void setSegmentCount(int32_t count);
    int32_t getSegmentCount() const { return segmentCount; }
    int32_t getHoveredSegment() const { return hoveredSegment; }
    const ZYQRect& getSegmentRect(int32_t index) const { return segmentRects[index]; }
    const ZYQRect& getHitRect(int32_t index) const { return hitRects[index]; }

private:
    // -1 when the point lies in no segment.
    int32_t segmentAt(const ZYQPoint& where) const;
    void drawSelected(ZYQDrawContext* context, int32_t index);

    int32_t hoveredSegment = -1;
    int32_t segmentCount = 2;
    ZYQRect segmentRects[kConfigMaxSegments] = {};
    ZYQRect hitRects[kConfigMaxSegments] = {};
};
