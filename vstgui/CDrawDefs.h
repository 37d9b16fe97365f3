// VSTGUI subset: draw modes, draw styles, line styles, text alignment and font styles.
#pragma once

#include "vstgui/VstguiTypes.h"

#include <vector>

namespace VSTGUI {

// kNonIntegralMode sits in the top four bits, so it is OR-ed onto kAliasing or kAntiAliasing:
// kAntiAliasing | kNonIntegralMode is 0xF0000001.
enum CDrawModeFlags : uint32_t {
    kAliasing = 0,
    kAntiAliasing = 1,
    // Coordinates are used as given instead of being aligned to whole pixels.
    kNonIntegralMode = 0xF0000000,
};

class CDrawMode {
public:
    // Not explicit, so a flag value such as kAntiAliasing converts to a CDrawMode wherever one is
    // expected.
    constexpr CDrawMode(uint32_t mode = kAliasing) : mode(mode) {}
    uint32_t operator()() const { return mode; }
    // Clears the top four bits and keeps the rest: 0xF0000001 gives 1, which compares equal to
    // kAntiAliasing.
    uint32_t modeIgnoringIntegralMode() const { return mode & ~uint32_t(kNonIntegralMode); }
    bool antiAliasing() const { return (mode & kAntiAliasing) != 0; }
    // Integral only when none of the four top bits is set, so any one of them counts as
    // non-integral.
    bool integralMode() const { return (mode & kNonIntegralMode) == 0; }
    bool operator==(const CDrawMode& o) const { return mode == o.mode; }
    bool operator!=(const CDrawMode& o) const { return mode != o.mode; }

private:
    uint32_t mode;
};

enum CDrawStyle : int32_t {
    kDrawStroked = 0,
    kDrawFilled,
    kDrawFilledAndStroked,
};

enum CHoriTxtAlign : int32_t {
    kLeftText = 0,
    kCenterText,
    kRightText,
};

enum CTxtFace : int32_t {
    kNormalFace = 0,
    // The flags start at bit 1 and are combined with |: kBoldFace | kItalicFace is 6. kNormalFace
    // (0) means no flag is set.
    kBoldFace = 1 << 1,
    kItalicFace = 1 << 2,
    kUnderlineFace = 1 << 3,
    kStrikethroughFace = 1 << 4,
};

class CLineStyle {
public:
    enum LineCap : int32_t { kLineCapButt = 0, kLineCapRound, kLineCapSquare };
    enum LineJoin : int32_t { kLineJoinMiter = 0, kLineJoinRound, kLineJoinBevel };
    using CoordVector = std::vector<CCoord>;

    // With no arguments the style has butt caps, miter joins, phase 0 and an empty dash list.
    CLineStyle(LineCap cap = kLineCapButt, LineJoin join = kLineJoinMiter, CCoord dashPhase = 0.,
               const CoordVector& dashLengths = {})
        : cap(cap), join(join), dashPhase(dashPhase), dashLengths(dashLengths) {}
    // dashLengths holds dashCount lengths, in multiples of the line width.
    CLineStyle(LineCap cap, LineJoin join, CCoord dashPhase, uint32_t dashCount, const CCoord* dashLengths)
        : cap(cap), join(join), dashPhase(dashPhase) {
        // A null array leaves the dash list empty, whatever dashCount says.
        if (dashLengths)
            this->dashLengths.assign(dashLengths, dashLengths + dashCount);
    }

    LineCap getLineCap() const { return cap; }
    LineJoin getLineJoin() const { return join; }
    CCoord getDashPhase() const { return dashPhase; }
    uint32_t getDashCount() const { return static_cast<uint32_t>(dashLengths.size()); }
    const CoordVector& getDashLengths() const { return dashLengths; }
    void setLineCap(LineCap value) { cap = value; }
    void setLineJoin(LineJoin value) { join = value; }
    void setDashPhase(CCoord value) { dashPhase = value; }
    // Edits made through this reference also change getDashCount, because the count is read from
    // the vector's size.
    CoordVector& getDashLengths() { return dashLengths; }

    // Dash lists are compared element by element, and the phase is compared too, so equal lengths
    // with different phases are unequal.
    bool operator==(const CLineStyle& o) const {
        return cap == o.cap && join == o.join && dashPhase == o.dashPhase && dashLengths == o.dashLengths;
    }
    bool operator!=(const CLineStyle& o) const { return !(*this == o); }

private:
    LineCap cap;
    LineJoin join;
    CCoord dashPhase;
    CoordVector dashLengths;
};

extern const CLineStyle kLineSolid;
extern const CLineStyle kLineOnOffDash;

}  // namespace VSTGUI
