// The mouse state the editor's idle tick polls, on a headless frame: the button of a drag stays
// down while another button is clicked; a tooltip goes when an overlay or a modal view opens
// over the editor and stays away until the mouse moves.
#include "EditorFixture.h"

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
