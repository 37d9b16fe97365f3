// The scroll text panel peer: line layout for each scrollbar style, spacing between lines,
// scrolling, clearing, the scrollbar hidden while the text fits and laid over it, resizing, the
// scroller's hover state and its drawing, opacity, and the frame's mouse observers across
// removal and re-attachment.
#include "PeerFixture.h"

#include "gui/adapters/CZYQScrollTextPanelWrapper.h"
#include "gui/engine/ZYQScrollTextPanel.h"

#include <algorithm>

using namespace peers;
using namespace ZYQsonics;

namespace {

// The frame and root are 320 by 150 so each 300 by 100 panel fits inside. Panels are added through
// their engine control, so each test reads the peer that control created.
class ScrollPanelPeer : public PeerTest {
protected:
    // One "line" entry is added per spacing before the control joins the root. The returned peer
    // is null if the control's engine view is not a scroll text panel wrapper.
    CZYQScrollTextPanelWrapper* addPanel(int32_t styleNumber, const std::vector<double>& spacings = {}) {
        auto* control = new ZYQScrollTextPanel({0, 0, 300, 100}, 130);
        control->setScrollbarStyle(styleNumber);
        for (double spacing : spacings)
            control->addEntry("line", nullptr, makeZYQColor(255, 255, 255), 0, spacing);
        root->addView(control);
        return dynamic_cast<CZYQScrollTextPanelWrapper*>(control->getEngineView());
    }

    void SetUp() override {
        PeerTest::SetUp();
        frame->setSize(320, 150);
        root->setViewSize({0, 0, 320, 150});
    }
};

// The text width is the panel's 300 less what each style keeps for its bar: 28 for styles 0 and 1,
// 24 for style 2 and 12 for style 3. The single label takes that whole width.
TEST_F(ScrollPanelPeer, TextWidthLeavesRoomForTheScrollbarByStyle) {
    struct Case {
        int32_t style;
        double width;
    } cases[] = {{0, 272}, {1, 272}, {2, 276}, {3, 288}};
    for (const Case& c : cases) {
        CZYQScrollTextPanelWrapper* panel = addPanel(c.style, {-1});
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->textWidth(), c.width) << "style " << c.style;
        EXPECT_EQ(panel->getLineLabels()[0]->getWidth(), c.width) << "style " << c.style;
    }
}

// A negative spacing takes the default of 6. Here the first line starts at 6, the second 6 below
// the first, and the third 10 below the second as asked. The container also ends 6 below the last
// line.
TEST_F(ScrollPanelPeer, LinesStackWithTheirSpacingAndTheDefaultForNegativeOnes) {
    CZYQScrollTextPanelWrapper* panel = addPanel(1, {-1, -1, 10});
    const auto& labels = panel->getLineLabels();
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0]->getViewSize().top, 6.);
    EXPECT_EQ(labels[1]->getViewSize().top, labels[0]->getViewSize().bottom + 6.);
    EXPECT_EQ(labels[2]->getViewSize().top, labels[1]->getViewSize().bottom + 10.);
    EXPECT_GT(labels[0]->getHeight(), 1.);
    EXPECT_EQ(panel->getContainerSize().getHeight(), labels[2]->getViewSize().bottom + 6.);
}

// Text that fits cannot scroll, so 50 pins to 0. Twenty lines spaced 10 apart overflow the
// 100-high view, so 1e6 clamps to the container height minus the visible height. Half that range
// is kept to within 1e-3.
TEST_F(ScrollPanelPeer, ScrollToClampsToTheTextAndToTheTopWhenItFits) {
    CZYQScrollTextPanelWrapper* fits = addPanel(0, {-1});
    fits->scrollTo(50.);
    EXPECT_EQ(fits->getScrollOffset().y, 0.);
    CZYQScrollTextPanelWrapper* tall = addPanel(0, std::vector<double>(20, 10.));
    const double range = tall->getContainerSize().getHeight() - tall->getVisibleClientRect().getHeight();
    ASSERT_GT(range, 0.);
    tall->scrollTo(1e6);
    EXPECT_EQ(tall->getScrollOffset().y, range);
    tall->scrollTo(range / 2.);
    EXPECT_NEAR(tall->getScrollOffset().y, range / 2., 1e-3);
}

// Clearing removes the old labels from the scroll container as well as from the list, so only the
// line added afterwards remains.
TEST_F(ScrollPanelPeer, ClearingShowsOnlyLinesAddedAfterwards) {
    CZYQScrollTextPanelWrapper* panel = addPanel(1, {-1, -1});
    panel->clearLines();
    panel->addLine("new", nullptr, makeZYQColor(1, 2, 3), 0, -1.);
    ASSERT_EQ(panel->getLineLabels().size(), 1u);
    EXPECT_EQ(panel->getScrollContainer()->getNbViews(), 1u);
    EXPECT_EQ(panel->getLineLabels()[0]->getText(), "new");
}

// Clearing through the control empties the peer too. Text added afterwards starts at offset 0, not
// at the offset scrolled to before.
TEST_F(ScrollPanelPeer, ClearingTheControlEmptiesThePeerAndShowsTheStart) {
    CZYQScrollTextPanelWrapper* panel = addPanel(1, std::vector<double>(20, 10.));
    auto* control = static_cast<ZYQScrollTextPanel*>(panel->control);
    panel->scrollTo(1e6);
    ASSERT_GT(panel->getScrollOffset().y, 0.);
    control->clearEntries();
    EXPECT_TRUE(control->getEntries().empty());
    EXPECT_TRUE(panel->getLineLabels().empty());
    EXPECT_EQ(panel->getScrollContainer()->getNbViews(), 0u);
    for (int i = 0; i < 20; ++i)
        control->addEntry("again", nullptr, makeZYQColor(255, 255, 255), 0, 10.);
    EXPECT_EQ(panel->getLineLabels().size(), 20u);
    EXPECT_EQ(panel->getScrollOffset().y, 0.) << "the new text shows from its start";
}

// Short text shows no scrollbar and keeps the full 300 width. Long text shows one that takes 16 of
// the width in style 1 (284), but none in style 2, which lays the bar over the text.
TEST_F(ScrollPanelPeer, ScrollbarShowsOnlyForLongTextAndOverlaysItWhenAsked) {
    // Pixels in the scrollbar's column: near the top (the scroller) and in the panel's middle.
    const int barX = 292;
    struct Case {
        int32_t style;
        double visibleWidthWithBar;
    } cases[] = {{1, 284}, {2, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        CZYQScrollTextPanelWrapper* shortText = addPanel(c.style, {-1});
        // A pixel inside the panel, away from the scrollbar column, taken as the background to
        // compare with.
        const VSTGUI::CColor background = pixel(150, 95);
        EXPECT_FALSE(shortText->getVerticalScrollbar()->isVisible());
        EXPECT_EQ(pixel(barX, 10), background) << "no scrollbar drawn for text that fits";
        EXPECT_EQ(shortText->getVisibleClientRect().getWidth(), 300.);

        CZYQScrollTextPanelWrapper* longText = addPanel(c.style, std::vector<double>(20, 10.));
        EXPECT_TRUE(longText->getVerticalScrollbar()->isVisible());
        EXPECT_NE(pixel(barX, 10), background) << "the scroller is drawn";
        EXPECT_EQ(longText->getVisibleClientRect().getWidth(), c.visibleWidthWithBar);
        // Each round places new panels at the same spot, so both are removed before the next style
        // to keep their pixels apart.
        for (CZYQScrollTextPanelWrapper* panel : {shortText, longText}) {
            root->removeView(panel->control);
            panel->forget();  // removed peers are the caller's
        }
    }
}

// After a resize to 250 by 120, the VSTGUI style is kept and the scrollbar rule is applied again.
// Label width shrinks by the 50 the panel lost: 272 to 222 in style 1, and 276 to 226 in style 2.
TEST_F(ScrollPanelPeer, ResizingKeepsTheStyleAndTheScrollbarRule) {
    for (int32_t style : {1, 2}) {
        SCOPED_TRACE(style);
        CZYQScrollTextPanelWrapper* shortText = addPanel(style, {-1});
        CZYQScrollTextPanelWrapper* longText = addPanel(style, std::vector<double>(20, 10.));
        const int32_t vstguiStyle = shortText->getStyle();
        // The cast selects ZYQEngineView's setViewSize rather than the VSTGUI one.
        static_cast<ZYQEngineView*>(shortText)->setViewSize({0, 0, 250, 120});
        static_cast<ZYQEngineView*>(longText)->setViewSize({0, 0, 250, 120});
        EXPECT_EQ(shortText->getStyle(), vstguiStyle);
        EXPECT_EQ(longText->getStyle(), vstguiStyle);
        EXPECT_FALSE(shortText->getVerticalScrollbar()->isVisible());
        EXPECT_TRUE(longText->getVerticalScrollbar()->isVisible());
        EXPECT_EQ(shortText->getLineLabels()[0]->getWidth(), style == 1 ? 222. : 226.);
    }
}

// Changing style keeps the same scrollbar object. Only its overlay look changes: on for style 3,
// and off again on the way back to 2.
TEST_F(ScrollPanelPeer, OnlyStyleThreeHasTheFadingLookAlsoAfterASwitchFromTwo) {
    CZYQScrollTextPanelWrapper* panel = addPanel(2, std::vector<double>(20, 10.));
    VSTGUI::CScrollbar* bar = panel->getVerticalScrollbar();
    EXPECT_FALSE(bar->getOverlayStyle());
    panel->setScrollbarStyle(3);
    EXPECT_EQ(panel->getVerticalScrollbar(), bar);
    EXPECT_TRUE(bar->getOverlayStyle());
    panel->setScrollbarStyle(2);
    EXPECT_FALSE(bar->getOverlayStyle());
}

// Transparency follows the background alpha, so only 255 makes the panel opaque, and the colour
// reaches VSTGUI unchanged.
TEST_F(ScrollPanelPeer, BackColorOpaqueOnlyAtFullAlpha) {
    CZYQScrollTextPanelWrapper* panel = addPanel(1);
    EXPECT_TRUE(panel->getTransparency());  // the panel's own colour has alpha 200
    const ZYQColor opaque = makeZYQColor(10, 20, 30, 255);
    panel->setBackColor(&opaque);
    EXPECT_FALSE(panel->getTransparency());
    EXPECT_EQ(panel->getBackgroundColor(), VSTGUI::CColor(10, 20, 30, 255));
}

// Hover works through the frame's mouse observers. Moving over the scroller sets the flag and
// raises its red channel, and moving away clears it. Removing and re-adding the control must
// register the observer again for hover to return.
TEST_F(ScrollPanelPeer, ScrollerBrightensUnderTheMouseAndAgainAfterReattaching) {
    CZYQScrollTextPanelWrapper* panel = addPanel(0, std::vector<double>(20, 10.));
    VSTGUI::CScrollbar* bar = panel->getVerticalScrollbar();
    ASSERT_NE(bar, nullptr);
    const VSTGUI::CRect scroller = bar->getScrollerRect();
    // A point 8 right of and 6 below the scroller's top-left corner, inside the scroller.
    const VSTGUI::CPoint over(scroller.left + 8., scroller.top + 6.);
    const VSTGUI::CColor before = pixel(static_cast<int>(over.x), static_cast<int>(over.y));
    platform->mouseMove(over);
    EXPECT_TRUE(panel->isScrollerHovered());
    const VSTGUI::CColor hovered = pixel(static_cast<int>(over.x), static_cast<int>(over.y));
    EXPECT_GT(hovered.red, before.red);
    platform->mouseMove({10, 140});
    EXPECT_FALSE(panel->isScrollerHovered());

    // Removed and attached again: the panel observes the frame once more.
    ZYQBaseControl* control = panel->control;
    root->removeView(control);
    root->addView(control);
    platform->mouseMove(over);
    EXPECT_TRUE(panel->isScrollerHovered());
}

}  // namespace
