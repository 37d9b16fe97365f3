// GUI adapters: the engine's font over a CZYQFontDesc.
#pragma once

#include "gui/adapters/CZYQFontDesc.h"
#include "gui/engine/ZYQFont.h"

namespace ZYQsonics {

class CZYQFontWrapper : public ZYQFont {
public:
    // A null name makes a font without description.
    CZYQFontWrapper(const char* name, int32_t style, double size);
    ~CZYQFontWrapper() override;

    // Each reference of the wrapper is one VSTGUI reference of the description.
    void retain() override;
    void release() override;
    const char* getName() override;
    double getSize() override;
    int32_t getStyle() override;

    CZYQFontDesc* getFontDesc() const { return description; }

private:
    CZYQFontDesc* description = nullptr;
    int32_t referenceCount = 1;
};

}  // namespace ZYQsonics

// A new font on the heap with one reference.
ZYQFont* createFont(const char* name, int32_t style, double size);
// Releases the font of a global handle and clears the handle.
void releaseGlobalFont(ZYQFont*& handle);
