// VSTGUI subset: colour stops of a gradient (positions 0 to 1), turned into a cairo pattern when
// a path is filled with it.
#pragma once

#include "vstgui/CBaseObject.h"
#include "vstgui/CColor.h"

#include <map>

namespace VSTGUI {

class CGradient : public CBaseObject {
public:
    using ColorStopMap = std::multimap<double, CColor>;

    static CGradient* create(const ColorStopMap& colorStopMap);
    static CGradient* create(double color1Start, double color2Start, const CColor& color1, const CColor& color2);

    void addColorStop(double start, const CColor& color) { colorStops.emplace(start, color); }
    const ColorStopMap& getColorStops() const { return colorStops; }

private:
    explicit CGradient(const ColorStopMap& stops) : colorStops(stops) {}

    ColorStopMap colorStops;
};

}  // namespace VSTGUI
