// GUI adapters: the engine's gradient over a VSTGUI CGradient.
#pragma once

#include "gui/engine/ZYQGradient.h"
#include "vstgui/CGradient.h"

namespace ZYQsonics {

class ZYQGradient_VSTGUI : public ZYQGradient {
public:
    // Adopts one reference of the gradient (null makes a gradient that draws nothing).
    explicit ZYQGradient_VSTGUI(VSTGUI::CGradient* gradient) : gradient(gradient) {}
    ~ZYQGradient_VSTGUI() override;

    // A two-stop gradient, or null when VSTGUI makes none.
    static ZYQGradient_VSTGUI* create(const ZYQColor& color1, const ZYQColor& color2, double start1, double start2);

    void addColorStop(const ZYQColor& color, double position) override;
    void release() override;
    void setColors(const ZYQColor& color1, const ZYQColor& color2, double start1, double start2) override;

    VSTGUI::CGradient* getGradient() const { return gradient; }

private:
    VSTGUI::CGradient* gradient;
};

}  // namespace ZYQsonics
