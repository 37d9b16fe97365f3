// GUI adapters: a VSTGUI font description with a process-wide serial id.
#pragma once

#include "vstgui/CFontDesc.h"

class CZYQFontDesc : public VSTGUI::CFontDesc {
public:
    // Takes the next id; ids start at 0 and are never reused.
    CZYQFontDesc(const char* name, double size, int32_t style);

    int32_t getFontId() const { return fontId; }

private:
    int32_t fontId;
};
