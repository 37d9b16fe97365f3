/*
 * Lays out a list of text lines inside a VSTGUI scroll view. Each addLine makes a wrapping
 * multi-line label, and layout() stacks the labels top to bottom at textWidth() and then sizes the
 * scroll container to their total height. Margins, spacing, style number and draw mode are stored
 * on the object, and each change re-runs layout(), setUpScrollbar() or both; setUpScrollbar()
 * binds the vertical scrollbar's drawer and overlay look. The panel draws the scrollbar itself
 * through IScrollbarDrawer, handing off to a custom drawer when one is set, and it watches the
 * frame's mouse events to know when the scrollbar is hovered. layout() does nothing until the view
 * has a frame, so attached() lays out again once it joins one.
 */
#include "gui/adapters/CZYQScrollTextPanelWrapper.h"

#include "gui/adapters/CZYQFontWrapper.h"
#include "gui/adapters/PeerSupport.h"
#include "gui/adapters/VstguiConversions.h"
#include "gui/engine/ZYQBaseControl.h"
#include "vstgui/CDrawContext.h"
#include "vstgui/CGraphicsPath.h"

#include <algorithm>

namespace ZYQsonics {

using VSTGUI::CScrollView;

// Every style number gets a frameless vertical scrollbar. Auto-hide adds hiding, and both overlay
// numbers map to the same VSTGUI style, so setUpScrollbar() tells them apart by styleNumber. Any
// other number gets only the base style.
int32_t CZYQScrollTextPanelWrapper::scrollViewStyle(int32_t number) {
    constexpr int32_t base = CScrollView::kVerticalScrollbar | CScrollView::kDontDrawFrame;
    if (number == kZYQScrollbarAutoHide)
        return base | CScrollView::kAutoHideScrollbars;
    if (number == kZYQScrollbarOverlay || number == kZYQScrollbarOverlayFading)
        return base | CScrollView::kAutoHideScrollbars | CScrollView::kOverlayScrollbars;
    return base;
}

// The container starts as wide as the view and zero high; layout() gives it its real height once
// lines exist and a frame is present.
CZYQScrollTextPanelWrapper::CZYQScrollTextPanelWrapper(const VSTGUI::CRect& size, int32_t styleNumber,
                                                       double scrollbarWidth)
    : CScrollView(size, VSTGUI::CRect(0., 0., size.getWidth(), 0.), scrollViewStyle(styleNumber), scrollbarWidth),
      styleNumber(styleNumber) {}

// The mouse observer is unregistered so the frame stops calling back into this panel, and the
// scrollbar's drawer is cleared because it points at this object.
CZYQScrollTextPanelWrapper::~CZYQScrollTextPanelWrapper() {
    if (observedFrame)
        observedFrame->unregisterMouseObserver(this);
    if (VSTGUI::CScrollbar* bar = getVerticalScrollbar())
        bar->setDrawer(nullptr);
    customDrawer = nullptr;
    // Only the pointers are dropped; addView handed the labels themselves to the scroll view.
    lineLabels.clear();
    lineSpacings.clear();
}

void CZYQScrollTextPanelWrapper::setTooltip(const char* text) { setTooltipAttribute(this, text); }

void CZYQScrollTextPanelWrapper::setHint(const char* text) { setHintAttribute(this, text); }

void CZYQScrollTextPanelWrapper::setBackColor(const ZYQColor* color) {
    if (!color)
        return;
    setBackgroundColor(toCColor(*color));
    setTransparency(color->alpha != 255);
    CScrollView::invalid();
}

void CZYQScrollTextPanelWrapper::setViewSize(const ZYQRect& rect) {
    // This calls the VSTGUI overload below, which lays out and refits the content; the mouseable
    // area then follows the new rect.
    setViewSize(toCRect(rect), true);
    CScrollView::setMouseableArea(toCRect(rect));
}

// Returns -1 when no engine control is bound.
int32_t CZYQScrollTextPanelWrapper::getTag() { return control ? control->getTag() : -1; }

void CZYQScrollTextPanelWrapper::addLine(const char* text, ZYQFont* font, const ZYQColor& color, int32_t alignment,
                                         double spacing) {
    // The 10 by 10 rect is only a starting size; layout() sets each label's real rect, its width
    // from textWidth() and its height from auto-height.
    auto* label = new VSTGUI::CMultiLineTextLabel(VSTGUI::CRect(0., 0., 10., 10.));
    label->setLineLayout(VSTGUI::CMultiLineTextLabel::LineLayout::wrap);
    label->setTransparency(true);
    label->setDirty(true);
    label->setMouseEnabled(false);
    // A font that is not the adapter type, or that has no font description, leaves the label on
    // VSTGUI's default font.
    if (auto* wrapper = dynamic_cast<CZYQFontWrapper*>(font); wrapper && wrapper->getFontDesc())
        label->setFont(wrapper->getFontDesc());
    label->setFontColor(toCColor(color));
    // Alignment 1 centres and 2 right-aligns; 0 and any other value fall back to left.
    label->setHoriAlign(alignment == 1   ? VSTGUI::kCenterText
                        : alignment == 2 ? VSTGUI::kRightText
                                         : VSTGUI::kLeftText);
    label->setText(VSTGUI::UTF8String(text));
    CScrollView::addView(label);
    // lineLabels and lineSpacings grow together, so index i in each refers to the same line;
    // layout() relies on that.
    lineLabels.push_back(label);
    lineSpacings.push_back(spacing);
    layout();
}

void CZYQScrollTextPanelWrapper::clearLines() {
    // removeAll(true) lets the scroll view release the labels, after which the stored pointers
    // would dangle, so both vectors are cleared straight after.
    CScrollView::removeAll(true);
    lineLabels.clear();
    lineSpacings.clear();
    // The container shrinks back to zero height, so nothing is left to scroll.
    setContainerSize(VSTGUI::CRect(0., 0., getWidth(), 0.), true);
    CScrollView::invalid();
}

void CZYQScrollTextPanelWrapper::setLineSpacing(double spacing) {
    // Only lines added with a negative spacing use this value, and never the first line.
    defaultLineSpacing = spacing;
    layout();
}

void CZYQScrollTextPanelWrapper::setMargins(double horizontal, double vertical) {
    horizontalMargin = horizontal;
    verticalMargin = vertical;
    layout();
}

void CZYQScrollTextPanelWrapper::setScrollbarStyle(int32_t number) {
    styleNumber = number;
    // setStyle runs only when the VSTGUI style really changes. Moving between the two overlay
    // numbers keeps the same style, so only setUpScrollbar() changes the look.
    if (scrollViewStyle(number) != getStyle())
        setStyle(scrollViewStyle(number));
    setUpScrollbar();
    // Layout runs again because textWidth() depends on the style number.
    layout();
}

void CZYQScrollTextPanelWrapper::setScrollbarDrawMode(int32_t mode) {
    drawMode = mode;
    // The draw mode changes only which drawer the bar uses, not any width, so no layout is needed.
    setUpScrollbar();
}

void CZYQScrollTextPanelWrapper::setScrollbarWidth(double width) {
    if (width != getScrollbarWidth())
        CScrollView::setScrollbarWidth(width);
    // Layout runs even for an unchanged width; textWidth() subtracts the scrollbar width for some
    // styles.
    layout();
}

void CZYQScrollTextPanelWrapper::setScrollbarDrawer(IZYQScrollbarDrawer* drawer) {
    customDrawer = drawer;
    // Only a repaint is needed, because customDrawing() reads the drawer at each draw.
    if (VSTGUI::CScrollbar* bar = getVerticalScrollbar())
        bar->setDirty(true);
}

void CZYQScrollTextPanelWrapper::scrollTo(double y) {
    VSTGUI::CScrollbar* bar = getVerticalScrollbar();
    if (!bar)
        return;
    // range is how far the content can move. With a 500-high container and a 200-high visible area
    // it is 300, so y = 150 gives 0.5, y = 450 clamps to 1, and content that fits gives 0.
    const double range = getContainerSize().getHeight() - getVisibleClientRect().getHeight();
    const double fraction = range > 0. ? std::clamp(y / range, 0., 1.) : 0.;
    bar->setValue(static_cast<float>(fraction));
    // Setting the bar's value alone does not move the content; valueChanged makes the scroll view
    // follow the bar.
    CScrollView::valueChanged(bar);
    bar->setDirty(true);
}

bool CZYQScrollTextPanelWrapper::attached(VSTGUI::CView* parent) {
    const bool result = CScrollView::attached(parent);
    // The observer is registered only once, so a second attach to the same frame does not add it
    // twice.
    if (!observedFrame && getFrame()) {
        observedFrame = getFrame();
        observedFrame->registerMouseObserver(this);
    }
    // layout() returned early while there was no frame, so lines added before attaching are laid
    // out here.
    layout();
    return result;
}

bool CZYQScrollTextPanelWrapper::removed(VSTGUI::CView* parent) {
    // The frame is forgotten, so that attaching again registers with the new one.
    if (observedFrame) {
        observedFrame->unregisterMouseObserver(this);
        observedFrame = nullptr;
    }
    // The hover state is reset so the scroller is not drawn highlighted after attaching again.
    scrollerHovered = false;
    return CScrollView::removed(parent);
}

void CZYQScrollTextPanelWrapper::setViewSize(const VSTGUI::CRect& rect, bool invalidate) {
    // The resize lays out with the scrollbar shown; setting the content size again below hides
    // it once more when the text fits.
    const int32_t style = getStyle();
    setStyle(style & ~CScrollView::kAutoHideScrollbars);
    CScrollView::setViewSize(rect, invalidate);
    setStyle(style);
    setContainerSize(getContainerSize(), true);
    layout();
}

void CZYQScrollTextPanelWrapper::recalculateSubViews() {
    // The subviews, scrollbar included, are rebuilt here, so the drawer and overlay look are bound
    // again afterwards.
    CScrollView::recalculateSubViews();
    setUpScrollbar();
}

void CZYQScrollTextPanelWrapper::setUpScrollbar() {
    VSTGUI::CScrollbar* bar = getVerticalScrollbar();
    if (!bar)
        return;
    // The built-in and custom modes both draw through this object's IScrollbarDrawer methods; the
    // platform mode clears the drawer so VSTGUI draws the bar itself.
    bar->setDrawer(drawMode != kZYQScrollbarDrawPlatform ? this : nullptr);
    // Style 2 overlays the text without the fading look; set again for the others, so that
    // a change from 2 to 3 (the same VSTGUI style) brings the look back.
    bar->setOverlayStyle((getStyle() & CScrollView::kOverlayScrollbars) && styleNumber != kZYQScrollbarOverlay);
    bar->setDirty(true);
}

// Example: a 200-wide panel with 6 margins and a 10-wide bar starts at 188. The always and
// auto-hide styles give 178. The plain overlay style, with a margin of 6 under 12, loses 12 - 6 =
// 6 more and gives 182. The fading overlay keeps 188. The result is never below 1.
double CZYQScrollTextPanelWrapper::textWidth() const {
    const double scrollbar = getScrollbarWidth();
    double width = getWidth() - 2. * horizontalMargin;
    if (styleNumber == kZYQScrollbarAlways || styleNumber == kZYQScrollbarAutoHide)
        width -= scrollbar;
    else if (styleNumber == kZYQScrollbarOverlay && horizontalMargin < scrollbar + 2.)
        width -= scrollbar + 2. - horizontalMargin;
    return std::max(width, 1.);
}

// Each label is set 1 high with auto-height off, then auto-height on grows it to fit its text
// wrapped at the new width, and the next line starts below it.
void CZYQScrollTextPanelWrapper::layout() {
    if (!getFrame())
        return;
    const double width = textWidth();
    double y = verticalMargin;
    for (size_t i = 0; i < lineLabels.size(); ++i) {
        const double spacing = lineSpacings[i];
        // A non-negative spacing is used as given. A negative one means the panel default, except
        // on the first line, which then starts right at the top margin. Example: margin 6, two
        // lines at -1, default 6, heights 20: tops 6 and 32, container height 58.
        const double gap = spacing >= 0. ? spacing : (i == 0 ? 0. : defaultLineSpacing);
        const double top = y + gap;
        VSTGUI::CMultiLineTextLabel* label = lineLabels[i];
        label->setAutoHeight(false);
        const VSTGUI::CRect rect(horizontalMargin, top, horizontalMargin + width, top + 1.);
        label->setViewSize(rect);
        label->setMouseableArea(rect);
        label->setAutoHeight(true);
        y = top + label->getHeight();
    }
    // The container width adds both margins back to the text width.
    setContainerSize(VSTGUI::CRect(0., 0., width + 2. * horizontalMargin, y + verticalMargin), true);
    // Called after the container size changes, so the bar's drawer and look match whatever bar the
    // scroll view now has.
    setUpScrollbar();
    CScrollView::invalid();
}

void CZYQScrollTextPanelWrapper::drawScrollbarBackground(VSTGUI::CDrawContext* drawContext,
                                                         const VSTGUI::CRect& size, int32_t, VSTGUI::CScrollbar*) {
    if (!drawContext)
        return;
    if (customDrawing()) {
        // The context is bound only while the custom drawer runs, so the drawer's drawing calls
        // reach this draw context and nothing stays bound afterwards.
        context = drawContext;
        customDrawer->drawTrack(this, toZYQRect(size));
        context = nullptr;
        return;
    }
    // The track is inset by 1 at each side and by 2 at the top and bottom.
    const VSTGUI::CRect track(size.left + 1., size.top + 2., size.right - 1., size.bottom - 2.);
    drawContext->setDrawMode(VSTGUI::CDrawMode(VSTGUI::kAntiAliasing));
    drawContext->setFillColor(VSTGUI::CColor(0, 0, 0, 60));
    drawContext->drawRect(track, VSTGUI::kDrawFilled);
}

void CZYQScrollTextPanelWrapper::drawScrollbarScroller(VSTGUI::CDrawContext* drawContext,
                                                       const VSTGUI::CRect& size, int32_t, VSTGUI::CScrollbar*) {
    if (!drawContext)
        return;
    if (customDrawing()) {
        context = drawContext;
        customDrawer->drawScroller(this, toZYQRect(size), scrollerHovered);
        context = nullptr;
        return;
    }
    const VSTGUI::CRect scroller(size.left + 1., size.top, size.right - 1., size.bottom);
    drawContext->setDrawMode(VSTGUI::CDrawMode(VSTGUI::kAntiAliasing));
    drawContext->setFrameColor(VSTGUI::CColor(208, 224, 238, 200));
    // The fill alpha doubles while the mouse is over the scrollbar.
    drawContext->setFillColor(VSTGUI::CColor(208, 224, 238, scrollerHovered ? 200 : 100));
    drawContext->setLineWidth(1.);
    VSTGUI::CGraphicsPath* path = drawContext->createGraphicsPath();
    if (!path)
        return;
    // The corner radius is 4, or half the width for bars narrower than 8.
    path->addRoundRect(scroller, std::min(4., scroller.getWidth() / 2.));
    drawContext->drawGraphicsPath(path, VSTGUI::CDrawContext::kPathFilled);
    drawContext->drawGraphicsPath(path, VSTGUI::CDrawContext::kPathStroked);
    // forget releases the path created above.
    path->forget();
}

void CZYQScrollTextPanelWrapper::onMouseEntered(VSTGUI::CView* view, VSTGUI::CFrame*) {
    VSTGUI::CScrollbar* bar = getVerticalScrollbar();
    // The frame reports every view the mouse enters; only the vertical scrollbar changes the hover
    // state.
    if (bar && view == bar) {
        scrollerHovered = true;
        bar->setDirty(true);
    }
}

void CZYQScrollTextPanelWrapper::onMouseExited(VSTGUI::CView* view, VSTGUI::CFrame*) {
    VSTGUI::CScrollbar* bar = getVerticalScrollbar();
    // The hover state clears only when the vertical scrollbar itself is left.
    if (bar && view == bar) {
        scrollerHovered = false;
        bar->setDirty(true);
    }
}

}  // namespace ZYQsonics
