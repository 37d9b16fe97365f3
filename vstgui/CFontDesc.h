// VSTGUI subset: a font description (family name, size in points, style bits).
#pragma once

#include "vstgui/CBaseObject.h"
#include "vstgui/CairoFont.h"
#include "vstgui/VstguiTypes.h"

#include <string>

namespace VSTGUI {

class CFontDesc : public CBaseObject {
public:
    explicit CFontDesc(const std::string& name = "", CCoord size = 0., int32_t style = 0)
        : name(name), size(size), style(style) {}

    const std::string& getName() const { return name; }
    CCoord getSize() const { return size; }
    int32_t getStyle() const { return style; }
    void setName(const std::string& value);
    void setSize(CCoord value) { size = value; }
    void setStyle(int32_t value);

    // The cairo face for the name and style, made on first use.
    const SharedPointer<CairoFont>& getPlatformFont();

private:
    std::string name;
    CCoord size;
    int32_t style;
    SharedPointer<CairoFont> platformFont;
};

using CFontRef = CFontDesc*;

}  // namespace VSTGUI
