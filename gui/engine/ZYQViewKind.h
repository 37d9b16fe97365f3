// GUI engine: the kind of platform peer a view container builds for a control.
#pragma once

#include <cstdint>

using ZYQViewKind = int32_t;
enum : ZYQViewKind {
    kZYQViewOnOffButton = 2,
    kZYQViewHorizontalSwitch = 4,
    kZYQViewKnob = 5,
    kZYQViewKickButton = 8,
    kZYQViewTextLabel = 10,
    kZYQViewTextEdit = 11,
    kZYQViewOptionMenu = 12,
    kZYQViewCustomControl = 13,
    kZYQViewScrollTextPanel = 14,
};

// Kinds 1 to 9 and 13 get the plain control peer; 10, 11, 12 and 14 their own; others none.
inline bool hasPeerKind(ZYQViewKind kind) { return kind >= 1 && kind <= 14; }
