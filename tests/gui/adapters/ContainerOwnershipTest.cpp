// Engine containers and peers: adding makes one peer that owns its control; removing keeps the
// peer for a later add; a peer is never listed twice or released twice; a container owns its
// custom drawer. The sanitizer build proves that nothing leaks and nothing is freed twice.
#include "PeerFixture.h"

#include "gui/adapters/ZYQPeerFactory.h"

using namespace peers;
using namespace ZYQsonics;

namespace {

// Adds one to the caller's counter when destroyed, so a test can see when a container deletes its
// drawer, and that it does so only once.
class CountedDrawer : public IZYQCustomDraw {
public:
    explicit CountedDrawer(int& deaths) : deaths(deaths) {}
    ~CountedDrawer() override { ++deaths; }
    void draw(ZYQDrawContext*) override {}
    int& deaths;
};

using ContainerOwnership = PeerTest;

// Adding a control that is already there keeps its peer and moves it to the last place in the
// children, the front; closing the frame then deletes both controls once each.
TEST_F(ContainerOwnership, AddingTwiceKeepsOnePeerAndBringsItToTheFront) {
    int deaths = 0;
    auto* first = new CountedControl({0, 0, 20, 20}, 1, deaths);
    auto* second = new CountedControl({0, 0, 20, 20}, 2, deaths);
    ASSERT_TRUE(root->addView(first));
    ASSERT_TRUE(root->addView(second));
    ZYQEngineView* peer = first->getEngineView();
    ASSERT_TRUE(root->addView(first));
    EXPECT_EQ(first->getEngineView(), peer);
    const auto& children = root->getContainer()->getChildren();
    ASSERT_EQ(children.size(), 2u);
    EXPECT_EQ(children[1], peerView(first));
    EXPECT_EQ(first->getOwner(), root);
    frame->close();
    frame = nullptr;
    EXPECT_EQ(deaths, 2);
}

TEST_F(ContainerOwnership, MovingAControlMovesTheSamePeerAndItsOwner) {
    int deaths = 0;
    auto* other = makeContainer(VSTGUI::CRect(0, 0, 100, 100));
    frame->addView(other->getContainer());
    auto* control = new CountedControl({0, 0, 20, 20}, 1, deaths);
    root->addView(control);
    VSTGUI::CView* view = peerView(control);
    // Added elsewhere without removing first: it leaves its old container.
    ASSERT_TRUE(other->addView(control));
    EXPECT_EQ(root->getContainer()->getNbViews(), 0u);
    EXPECT_EQ(other->getContainer()->getNbViews(), 1u);
    EXPECT_EQ(peerView(control), view);
    EXPECT_EQ(control->getOwner(), other);
    // Removed, then added back.
    EXPECT_TRUE(other->removeView(control));
    EXPECT_EQ(control->getOwner(), nullptr);
    // Removal hands the control back without deleting it; it dies only with the frame at the end.
    EXPECT_EQ(deaths, 0);
    ASSERT_TRUE(root->addView(control));
    EXPECT_EQ(peerView(control), view);
    // One reference: moving the peer between containers and re-adding it left no extra reference
    // behind.
    EXPECT_EQ(view->getNbReference(), 1);
    frame->close();
    frame = nullptr;
    EXPECT_EQ(deaths, 1);
}

// A control of an unknown kind gets its owner but no peer, so the container stays empty, removing
// it answers false, and adding null is refused.
TEST_F(ContainerOwnership, ControlOfAnUnknownKindIsAcceptedWithoutPeer) {
    int deaths = 0;
    CountedControl control({0, 0, 20, 20}, 1, deaths, nullptr, 20);
    EXPECT_TRUE(root->addView(&control));
    EXPECT_EQ(control.getEngineView(), nullptr);
    EXPECT_EQ(control.getOwner(), root);
    EXPECT_EQ(root->getContainer()->getNbViews(), 0u);
    EXPECT_FALSE(root->removeView(&control));
    EXPECT_FALSE(root->addView(nullptr));
}

TEST_F(ContainerOwnership, DestroyingAContainerDeletesItsControlsOnce) {
    int deaths = 0;
    auto* child = makeContainer(VSTGUI::CRect(0, 0, 100, 100));
    ASSERT_TRUE(root->addChildContainer(child));
    for (int i = 0; i < 3; ++i)
        child->addView(new CountedControl({0, 0, 20, 20}, i, deaths));
    ASSERT_TRUE(root->removeChildContainer(child));
    // Taking the child container out deletes none of its controls; they go, three deaths, once the
    // container itself is released.
    EXPECT_EQ(deaths, 0);
    child->getContainer()->forget();
    child->forgetContainer();
    EXPECT_EQ(deaths, 3);
    CountedControl late({0, 0, 20, 20}, 9, deaths);
    EXPECT_FALSE(child->addView(&late));  // a wrapper without container does nothing
}

TEST_F(ContainerOwnership, AddingAChildContainerTwiceListsItOnce) {
    auto* child = makeContainer(VSTGUI::CRect(0, 0, 100, 100));
    ASSERT_TRUE(root->addChildContainer(child));
    // The second add of the same child container still answers true but lists it only once.
    ASSERT_TRUE(root->addChildContainer(child));
    EXPECT_EQ(root->getContainer()->getNbViews(), 1u);
}

TEST_F(ContainerOwnership, CustomDrawerIsOwnedReplacedAndDeletedOnce) {
    int deaths = 0;
    auto* first = new CountedDrawer(deaths);
    root->setCustomDraw(first);
    root->setCustomDraw(first);  // the drawer it already holds: nothing happens
    EXPECT_EQ(deaths, 0);
    // A new drawer deletes the one held before; null deletes the current one; closing the frame
    // deletes the last.
    root->setCustomDraw(new CountedDrawer(deaths));
    EXPECT_EQ(deaths, 1);
    root->setCustomDraw(nullptr);
    EXPECT_EQ(deaths, 2);
    root->setCustomDraw(new CountedDrawer(deaths));
    frame->close();
    frame = nullptr;
    EXPECT_EQ(deaths, 3);
}

TEST_F(ContainerOwnership, TagAtFindsControlPeersOnly) {
    // getTagAt gives the tag of the control peer under the point, and -1 where no control lies.
    root->addView(new CountedControl({10, 10, 30, 30}, 17, deaths));
    EXPECT_EQ(root->getTagAt({20, 20}, true), 17);
    EXPECT_EQ(root->getTagAt({100, 100}, true), -1);
}

TEST_F(ContainerOwnership, ZOrderNeedsAPeer) {
    auto* a = new CountedControl({0, 0, 20, 20}, 1, deaths);
    auto* b = new CountedControl({0, 0, 20, 20}, 2, deaths);
    root->addView(a);
    root->addView(b);
    // setViewZOrder moves b's peer to index 0; a control that was never added has no peer, so the
    // call answers false.
    EXPECT_TRUE(root->setViewZOrder(b, 0));
    EXPECT_EQ(root->getContainer()->getView(0), peerView(b));
    CountedControl loose({0, 0, 20, 20}, 3, deaths);
    EXPECT_FALSE(root->setViewZOrder(&loose, 0));
}

}  // namespace
