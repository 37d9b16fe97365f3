// GUI adapters: the peer of a scroll text panel (view kind 14): a VSTGUI scroll view holding one
// multi-line label per line, laid out top to bottom and wrapped to the panel's width, with a
// slim scrollbar of its own drawing that brightens under the mouse.
#pragma once

#include "gui/adapters/ZYQDrawContextWrapper.h"
#include "gui/engine/ZYQEngineScrollTextPanel.h"
#include "vstgui/CFrame.h"
#include "vstgui/CMultiLineTextLabel.h"
#include "vstgui/CScrollView.h"

#include <vector>

namespace ZYQsonics {

class CZYQScrollTextPanelWrapper : public VSTGUI::CScrollView,
                                   public ZYQEngineScrollTextPanel,
                                   public ZYQDrawContextWrapper,
                                   public VSTGUI::IScrollbarDrawer,
                                   public VSTGUI::IMouseObserver {
public:
    // The VSTGUI scroll-view style of a scrollbar style number.
    static int32_t scrollViewStyle(int32_t number);

    CZYQScrollTextPanelWrapper(const VSTGUI::CRect& size, int32_t styleNumber, double scrollbarWidth);
    ~CZYQScrollTextPanelWrapper() override;

    // ZYQEngineView
    void redraw() override { CScrollView::setDirty(true); }
    void invalid() override { CScrollView::invalid(); }
    void setTooltip(const char* text) override;
    void setHint(const char* text) override;
    // Opaque exactly when the alpha is 255.
    void setBackColor(const ZYQColor* color) override;
    void setViewSize(const ZYQRect& rect) override;
    bool isAttached() override { return CScrollView::isAttached(); }
    int32_t getTag() override;
    void setVisible(bool visible) override { setMouseEnabled(visible); }

    // ZYQEngineScrollTextPanel
    void addLine(const char* text, ZYQFont* font, const ZYQColor& color, int32_t alignment, double spacing) override;
    void clearLines() override;
    void setLineSpacing(double spacing) override;
    void setMargins(double horizontal, double vertical) override;
    void setScrollbarStyle(int32_t number) override;
    void setScrollbarDrawMode(int32_t mode) override;
    void setScrollbarWidth(double width) override;
    void setScrollbarDrawer(IZYQScrollbarDrawer* drawer) override;
    void scrollTo(double y) override;

    using CScrollView::scrollTo;
    using CScrollView::setScrollbarWidth;
    using CScrollView::setViewSize;

    // VSTGUI
    bool attached(VSTGUI::CView* parent) override;
    bool removed(VSTGUI::CView* parent) override;
    void setViewSize(const VSTGUI::CRect& rect, bool invalid) override;
    void recalculateSubViews() override;
    void drawScrollbarBackground(VSTGUI::CDrawContext* context, const VSTGUI::CRect& size, int32_t direction,
                                 VSTGUI::CScrollbar* bar) override;
    void drawScrollbarScroller(VSTGUI::CDrawContext* context, const VSTGUI::CRect& size, int32_t direction,
                               VSTGUI::CScrollbar* bar) override;
    void onMouseEntered(VSTGUI::CView* view, VSTGUI::CFrame* frame) override;
    void onMouseExited(VSTGUI::CView* view, VSTGUI::CFrame* frame) override;

    const std::vector<VSTGUI::CMultiLineTextLabel*>& getLineLabels() const { return lineLabels; }
    bool isScrollerHovered() const { return scrollerHovered; }
    // The width the lines are laid out to.
    double textWidth() const;

private:
    void setUpScrollbar();
    void layout();
    bool customDrawing() const { return drawMode == kZYQScrollbarDrawCustom && customDrawer; }

    std::vector<VSTGUI::CMultiLineTextLabel*> lineLabels;
    std::vector<double> lineSpacings;
    double defaultLineSpacing = 6.;
    double horizontalMargin = 6.;
    double verticalMargin = 6.;
    int32_t styleNumber;
    int32_t drawMode = kZYQScrollbarDrawBuiltIn;
    IZYQScrollbarDrawer* customDrawer = nullptr;
    VSTGUI::CFrame* observedFrame = nullptr;
    bool scrollerHovered = false;
};

}  // namespace ZYQsonics
