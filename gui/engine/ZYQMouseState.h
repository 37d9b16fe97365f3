// GUI engine: the button state bits a control's mouse handlers receive (the peer masks the
// platform's bits with kZYQButtonMask) and the answers of those handlers.
#pragma once

#include <cstdint>

enum : int32_t {
    kZYQLeftButton = 0x2,
    kZYQMiddleButton = 0x4,
    kZYQRightButton = 0x8,
    kZYQShift = 0x10,
    // The platform's control modifier (the Command key on the reference platform).
    kZYQControl = 0x20,
    kZYQAlt = 0x40,
    kZYQApple = 0x80,
    kZYQButton4 = 0x100,
    kZYQButton5 = 0x200,
    kZYQDoubleClick = 0x400,
    kZYQButtonMask = 0x7FE,
};

enum : int32_t {
    // Handled; after a mouse-down, moved and up events follow.
    kZYQMouseHandled = 1,
    kZYQMouseNotHandled = 2,
    // Handled, and no moved or up events are wanted for this press.
    kZYQMouseHandledNoMoreEvents = 3,
};
