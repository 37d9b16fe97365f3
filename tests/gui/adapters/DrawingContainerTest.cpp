// The drawing container: overlay colour over the children, continuous redraw, the custom drawer
// in container coordinates, drawing outside the drawer; and the plain text label peer.
#include "PeerFixture.h"

#include "gui/adapters/CZYQTextLabelWrapper.h"
#include "gui/engine/ZYQTextEdit.h"

using namespace peers;
using namespace ZYQsonics;

namespace {

// Draws in whatever coordinates the context gives: a 10-point blue square at the origin, which the
// tests expect at the panel's top-left corner.
class SquareDrawer : public IZYQCustomDraw {
public:
    void draw(ZYQDrawContext* context) override {
        context->setFillColor(makeZYQColor(0, 0, 255));
        context->drawRect({0, 0, 10, 10}, kZYQDrawFilled);
    }
};

// The panel covers (50, 40) to (150, 140) in the frame. Its red child spans 20 to 60 inside it,
// which is 70 to 110 by 60 to 100 in the frame, so (80, 70) is on the child.
class DrawingContainer : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        panel = makeContainer(VSTGUI::CRect(50, 40, 150, 140));
        root->addChildContainer(panel);
        panel->addView(new CountedControl({20, 20, 60, 60}, 3, deaths));  // red square inside the panel
    }
    ~DrawingContainer() override = default;

    CZYQViewContainerWrapper* panel = nullptr;
};

// Zero alpha leaves the child pure red. At 128 of 255, red falls to about 127 and green rises to
// 128. The panel's transparent background at (55, 45) gets the same green, while frame pixels
// outside the panel stay black.
TEST_F(DrawingContainer, OverlayTintsChildrenAndBackgroundOnlyWhenItHasAlpha) {
    const ZYQColor clear = makeZYQColor(0, 255, 0, 0);
    panel->setOverlayColor(&clear);
    EXPECT_EQ(pixel(80, 70), VSTGUI::CColor(255, 0, 0, 255));
    const ZYQColor half = makeZYQColor(0, 255, 0, 128);
    panel->setOverlayColor(&half);
    const VSTGUI::CColor child = pixel(80, 70);
    EXPECT_NEAR(child.red, 127, 2);
    EXPECT_NEAR(child.green, 128, 2);
    const VSTGUI::CColor background = pixel(55, 45);
    EXPECT_NEAR(background.green, 128, 2);
    EXPECT_EQ(pixel(20, 20), VSTGUI::CColor(0, 0, 0, 255));  // outside the panel
}

// Reading a pixel renders the frame once. Afterwards the container is dirty only while continuous
// redraw is on.
TEST_F(DrawingContainer, ContinuousRedrawKeepsTheContainerDirty) {
    for (bool state : {true, false}) {
        panel->setContinuousRedraw(state);
        pixel(0, 0);
        EXPECT_EQ(panel->getContainer()->isDirty(), state);
    }
}

// The square lands at (50, 40) to (60, 50) in the frame, so (55, 45) is blue and (5, 5) stays
// black. The red child still shows at (80, 70), drawn over the drawer's output.
TEST_F(DrawingContainer, CustomDrawerDrawsInContainerCoordinatesUnderTheChildren) {
    panel->setCustomDraw(new SquareDrawer);
    EXPECT_EQ(pixel(55, 45), VSTGUI::CColor(0, 0, 255, 255));
    EXPECT_EQ(pixel(5, 5), VSTGUI::CColor(0, 0, 0, 255));
    EXPECT_EQ(pixel(80, 70), VSTGUI::CColor(255, 0, 0, 255));
}

// Outside a custom drawer's draw call, the container's drawing interface still moves the pen but
// puts nothing on screen.
TEST_F(DrawingContainer, DrawingOutsideTheCustomDrawerDoesNothing) {
    CZYQViewContainer* container = panel->getContainer();
    ZYQDrawContext* drawing = container;
    drawing->moveTo({3, 4});
    drawing->setFillColor(makeZYQColor(0, 0, 255));
    drawing->drawRect({0, 0, 10, 10}, kZYQDrawFilled);
    EXPECT_EQ(container->pen.x, 3.);
    EXPECT_EQ(pixel(55, 45), VSTGUI::CColor(0, 0, 0, 255));
}

// A text control shown by the plain label peer.
class LabelControl : public ZYQTextEdit {
public:
    // Kind kZYQViewTextLabel makes the engine give this control the plain label peer, checked
    // below by a dynamic cast.
    LabelControl() : ZYQTextEdit({10, 10, 60, 30}, 70, nullptr, 1, kZYQViewTextLabel) {}
};

// The yellow background is set, yet (12, 12) stays black because the text is empty. Hiding the
// label leaves its peer's mouse handling enabled.
TEST_F(DrawingContainer, TextLabelWithEmptyTextDrawsNothingAndKeepsItsMouseState) {
    auto* label = new LabelControl;
    label->setBackColor(makeZYQColor(255, 255, 0, 255));
    root->addView(label);
    auto* peer = dynamic_cast<CZYQTextLabelWrapper*>(label->getEngineView());
    ASSERT_NE(peer, nullptr);
    EXPECT_EQ(pixel(12, 12), VSTGUI::CColor(0, 0, 0, 255));
    label->setVisible(false);
    EXPECT_TRUE(peer->getMouseEnabled());
}

}  // namespace
