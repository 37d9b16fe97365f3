// GUI engine: how a floating window shows a container, and who hears that it closed.
#pragma once

#include <cstdint>

class ZYQViewContainer;

struct ZYQFloatingWindowConfig {
    // Must be 0.
    int32_t kind = 0;
    // Kept inside the visible frame of the screen it mostly covers.
    bool keepOnScreen = true;
    // 0 or less: the editor's current zoom.
    double scale = 0.;
    // 0 or more: sent with value 1.0 to the product panel when the user closes the window.
    int32_t closeTag = -1;
    bool hasShadow = false;
};

class IZYQFloatingWindowListener {
public:
    virtual ~IZYQFloatingWindowListener() = default;
    virtual void floatingWindowClosed(ZYQViewContainer* container) = 0;
};
