// VSTGUI subset: mouse buttons and modifier keys of a mouse event.
#pragma once

#include <cstdint>

namespace VSTGUI {

// Each value is one distinct bit, so a state ORs buttons, modifiers and the double-click and wheel
// flags together; bit 0 is unused.
enum CButton : int32_t {
    kLButton = 1 << 1,
    kMButton = 1 << 2,
    kRButton = 1 << 3,
    kShift = 1 << 4,
    kControl = 1 << 5,
    kAlt = 1 << 6,
    kApple = 1 << 7,
    kButton4 = 1 << 8,
    kButton5 = 1 << 9,
    kDoubleClick = 1 << 10,
    kMouseWheelInverted = 1 << 11,
};

struct CButtonState {
    int32_t state = 0;

    constexpr CButtonState(int32_t state = 0) : state(state) {}
    // Keeps only the button bits: for kLButton|kShift|kDoubleClick (2|16|1024 = 1042) this returns
    // 2 and getModifierState returns 16, while the double-click and wheel-inversion bits fall in
    // neither mask.
    int32_t getButtonState() const { return state & (kLButton | kMButton | kRButton | kButton4 | kButton5); }
    int32_t getModifierState() const { return state & (kShift | kControl | kAlt | kApple); }
    bool isLeftButton() const { return (state & kLButton) != 0; }
    bool isRightButton() const { return (state & kRButton) != 0; }
    bool isDoubleClick() const { return (state & kDoubleClick) != 0; }
    operator int32_t() const { return state; }
    int32_t operator&(int32_t mask) const { return state & mask; }
    bool operator==(const CButtonState& o) const { return state == o.state; }
    bool operator!=(const CButtonState& o) const { return state != o.state; }
};

}  // namespace VSTGUI
