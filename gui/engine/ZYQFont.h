// GUI engine: a font (name, size in points, style bits).
#pragma once

#include "gui/engine/ZYQResource.h"

#include <cstdint>

enum : int32_t {
    kFontStyleBold = 2,
    kFontStyleItalic = 4,
};

class ZYQFont : public ZYQResource {
public:
    // Null, 0 and 0 for a font without description.
    virtual const char* getName() = 0;
    virtual double getSize() = 0;
    virtual int32_t getStyle() = 0;
};
