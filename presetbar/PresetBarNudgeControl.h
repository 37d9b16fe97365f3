// Preset bar: the previous/next arrows beside the preset name. A click on the left arrow sends
// 0 (previous preset), one on the right arrow 1 (next preset).
#pragma once

#include "presetbar/PresetBarArrowPair.h"

constexpr int32_t kNudgeArrowPoints = 8;

class PresetBarNudgeControl : public PresetBarArrowPair {
public:
    PresetBarNudgeControl(const ZYQRect& viewRect, int32_t tag);

    void draw(ZYQDrawContext* context) override;
    // A click outside both arrows repeats the previous click's value.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;

    const ZYQPoint* getLeftArrow() const { return leftArrow; }
    const ZYQPoint* getRightArrow() const { return rightArrow; }

protected:
    void layout() override;

private:
    ZYQPoint leftArrow[kNudgeArrowPoints];
    ZYQPoint rightArrow[kNudgeArrowPoints];
};
