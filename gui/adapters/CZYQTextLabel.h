// GUI adapters: a VSTGUI text label that draws its text only, without background or frame.
#pragma once

#include "vstgui/CTextLabel.h"

namespace ZYQsonics {

class CZYQTextLabel : public VSTGUI::CTextLabel {
public:
    explicit CZYQTextLabel(const VSTGUI::CRect& size) : CTextLabel(size, nullptr, nullptr, 0) {}

    // The shortened text when VSTGUI made one, else the whole text; nothing for an empty text.
    void draw(VSTGUI::CDrawContext* context) override;
};

}  // namespace ZYQsonics
