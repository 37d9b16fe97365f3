// VSTGUI subset: the floating window without a display. It records its size, position and
// visibility, offers scripted screens, and takes a scripted Escape and focus loss; its frame is
// a headless frame.
#pragma once

#include "vstgui/IPlatformFloatingWindow.h"

namespace VSTGUI {

class HeadlessFloatingWindow : public IPlatformFloatingWindow {
public:
    explicit HeadlessFloatingWindow(void* parentWindow);

    // The screens every new headless floating window offers; one 1920 x 1080 screen until set.
    static void setScreens(const std::vector<Screen>& screens);

    // Escape pressed while the window itself has the focus.
    void pressEscape();
    // The focus went to a window outside this one.
    void loseFocus();

    bool isOrderedFront() const { return front; }
    CPoint getTopLeft() const { return topLeft; }
    CCoord getWidth() const { return width; }
    CCoord getHeight() const { return height; }
    IFloatingWindowDelegate* getDelegate() const { return delegate; }

    void setDelegate(IFloatingWindowDelegate* newDelegate) override { delegate = newDelegate; }
    void* getContentView() const override { return const_cast<HeadlessFloatingWindow*>(this); }
    PlatformType getContentType() const override { return PlatformType::kHeadless; }
    void* getParentWindow() const override { return parent; }
    void setContentSize(CCoord newWidth, CCoord newHeight) override;
    void setTopLeft(const CPoint& where) override { topLeft = where; }
    void orderFront() override { front = true; }
    void orderOut() override { front = false; }
    std::vector<Screen> getScreens() const override { return screens; }

private:
    void* parent;
    IFloatingWindowDelegate* delegate = nullptr;
    std::vector<Screen> screens;
    CPoint topLeft;
    CCoord width = 0.;
    CCoord height = 0.;
    bool front = false;
};

}  // namespace VSTGUI
