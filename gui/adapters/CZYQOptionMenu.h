// GUI adapters: a VSTGUI option menu that draws only its background bitmap; the engine control
// draws the face.
#pragma once

#include "vstgui/COptionMenu.h"

namespace ZYQsonics {

class CZYQOptionMenu : public VSTGUI::COptionMenu {
public:
    CZYQOptionMenu(const VSTGUI::CRect& size, VSTGUI::IControlListener* listener, int32_t tag,
                   VSTGUI::CBitmap* background)
        : COptionMenu(size, listener, tag, background, nullptr, 0) {}

    // The disabled background while mouse-disabled (when there is one), else the background.
    void draw(VSTGUI::CDrawContext* context) override;
};

}  // namespace ZYQsonics
