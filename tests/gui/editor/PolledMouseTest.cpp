// The mouse state the editor's idle tick polls, on a headless frame: the button of a drag stays
// down while another button is clicked; a tooltip goes when an overlay or a modal view opens
// over the editor and stays away until the mouse moves.
#include "EditorFixture.h"

#include "gui/adapters/CZYQViewContainerWrapper.h"

#include <functional>

namespace ZYQsonics::test {

class PolledMouse : public OpenEditorFixture {
protected:
    int32_t polledButtons() { return editor->getMouseButtons() & (VSTGUI::kLButton | VSTGUI::kRButton); }
};

TEST_F(PolledMouse, TheButtonOfADragStaysDownWhileAnotherIsClicked)
{
    const VSTGUI::CPoint at(300, 100);
    platform()->mouseMove(at);
    platform()->mouseDown(at, VSTGUI::kLButton);
    platform()->mouseDown(at, VSTGUI::kLButton | VSTGUI::kRButton);
    platform()->mouseUp(at, VSTGUI::kRButton);
    platform()->mouseMove(VSTGUI::CPoint(280, 90), VSTGUI::kLButton);
    ticks(1);
    EXPECT_EQ(polledButtons(), VSTGUI::kLButton) << "the drag's left button";
    platform()->mouseUp(VSTGUI::CPoint(280, 90), VSTGUI::kLButton);
    ticks(1);
    EXPECT_EQ(polledButtons(), 0);
}

TEST_F(PolledMouse, TheDragsButtonGoesUpOnlyWithItsReleaseOrTheLostPointer)
{
    struct Case {
        const char* name;
        std::function<void(VSTGUI::HeadlessFrame&, const VSTGUI::CPoint&)> after;
        int32_t expected;
    };
    const Case cases[] = {
        {"a release naming no button (an extra button without a bit)",
         [](VSTGUI::HeadlessFrame& p, const VSTGUI::CPoint& at) { p.mouseUp(at, 0); }, VSTGUI::kLButton},
        {"the pointer lost while the hand still holds the button",
         [](VSTGUI::HeadlessFrame& p, const VSTGUI::CPoint&) { p.pointerGrabLost(); }, 0},
    };
    const VSTGUI::CPoint at(300, 100);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        platform()->mouseMove(at);
        platform()->mouseDown(at, VSTGUI::kLButton);
        c.after(*platform(), at);
        ticks(1);
        EXPECT_EQ(polledButtons(), c.expected);
        platform()->mouseUp(at, VSTGUI::kLButton);
        ticks(1);
    }
}

TEST_F(PolledMouse, AnOverlayOpeningHidesTheTooltipUntilTheMouseMoves)
{
    addTooltipView();
    platform()->mouseMove(VSTGUI::CPoint(120, 120));
    ticks(17);
    ASSERT_TRUE(tooltipVisible());

    // An overlay that leaves the view under the mouse uncovered (as the configuration overlay
    // leaves its button), opened by a click.
    ZYQViewContainer* overlay = editor->createBarContainer({0, 200, 814, 235});
    ASSERT_NE(overlay, nullptr);
    platform()->mouseDown(VSTGUI::CPoint(120, 120), VSTGUI::kLButton);
    engine()->addView(overlay);
    ticks(1);
    platform()->mouseUp(VSTGUI::CPoint(120, 120), VSTGUI::kLButton);
    ticks(40);
    EXPECT_FALSE(tooltipVisible()) << "the mouse rests where it was";

    platform()->mouseMove(VSTGUI::CPoint(125, 120));
    ticks(18);
    EXPECT_TRUE(tooltipVisible()) << "moved, the mouse gets its tooltip again";
    engine()->removeView(overlay);
    EXPECT_FALSE(tooltipVisible()) << "closing the overlay hides it too";
}

// A click opens an overlay under the resting mouse (the browser from the name, the configuration
// panel from its button) before the tooltip's delay ran out: the overlay's own tooltip does not
// follow, whether or not a tick saw the button down, until the mouse moves.
TEST_F(PolledMouse, AnOverlayAClickOpensUnderTheMouseGetsNoTooltipUntilItMoves)
{
    struct Case {
        const char* description;
        bool coversTheMouse;
        bool tickSeesThePress;
    };
    const Case cases[] = {
        {"covering, a quick click", true, false},
        {"covering, a press a tick saw", true, true},
        {"beside the mouse, a quick click", false, false},
        {"beside the mouse, a press a tick saw", false, true},
    };
    addTooltipView();
    const VSTGUI::CPoint at(120, 120);
    for (const Case& c : cases) {
        platform()->mouseMove(VSTGUI::CPoint(110, 110));
        ticks(1);
        platform()->mouseMove(at);
        ticks(8);
        ASSERT_FALSE(tooltipVisible()) << c.description << ": the delay has not run out";

        const ZYQRect area = c.coversTheMouse ? ZYQRect{0, 52, 814, 235} : ZYQRect{0, 200, 814, 235};
        ZYQViewContainer* overlay = editor->createBarContainer(area);
        ASSERT_NE(overlay, nullptr);
        // A view of the overlay's own, with its own tooltip, over the whole overlay.
        auto* overlayView = new VSTGUI::CView(VSTGUI::CRect(0, 0, area.right - area.left, area.bottom - area.top));
        const char tooltip[] = "Overlay tip";
        overlayView->setAttribute(VSTGUI::kCViewTooltipAttribute, sizeof(tooltip), tooltip);
        static_cast<CZYQViewContainerWrapper*>(overlay)->getContainer()->addView(overlayView);
        platform()->mouseDown(at, VSTGUI::kLButton);
        engine()->addView(overlay);
        if (c.tickSeesThePress)
            ticks(1);
        platform()->mouseUp(at, VSTGUI::kLButton);
        ticks(40);
        EXPECT_FALSE(tooltipVisible()) << c.description << ": the mouse rests where it was";

        platform()->mouseMove(VSTGUI::CPoint(at.x + 5, at.y));
        ticks(17);
        EXPECT_TRUE(tooltipVisible()) << c.description << ": moved, the mouse gets a tooltip again";
        engine()->removeView(overlay);
    }
}

TEST_F(PolledMouse, AModalViewHidesTheTooltipAtOnce)
{
    addTooltipView();
    platform()->mouseMove(VSTGUI::CPoint(120, 120));
    ticks(17);
    ASSERT_TRUE(tooltipVisible());
    auto* prompt = new VSTGUI::CView(VSTGUI::CRect(300, 50, 500, 150));
    const auto session = editor->getFrame()->beginModalViewSession(prompt);
    ASSERT_TRUE(session);
    EXPECT_FALSE(tooltipVisible()) << "hidden before any tick: a prompt may wait for its answer without ticks";
    ticks(20);
    EXPECT_FALSE(tooltipVisible());
    editor->getFrame()->endModalViewSession(*session);
}

}  // namespace ZYQsonics::test
