// The view tree on a headless frame: hit testing and event routing under zoom, ownership of
// children, z-order, modal sessions and mouse-entered/exited tracking.
#include "HeadlessFixture.h"

#include "vstgui/CViewContainer.h"

using namespace VSTGUI;
using namespace ZYQsonics::Testing;

namespace {

// Uses the fixture's frame, platform and log as they are.
class ViewTree : public HeadlessFrameTest {};

TEST_F(ViewTree, RoutesMouseToTheRightViewThroughNestedContainersAndZoom) {
    struct Case {
        double zoom;
        CPoint platformPoint;
        const char* expectedView;
        CPoint expectedLocal;
    };
    // The platform point is divided by the zoom: 230 / 2 = 115 and 57.5 / 0.5 = 115, which lies in
    // the container (x 100..200), and 115 - 100 = 15 falls inside inner (10..30). At zoom 2,
    // (115,215) becomes (57.5,107.5), left of the container, so back gets it. A view receives the
    // point in its parent's coordinates: the container's for inner, the frame's for back.
    const Case cases[] = {
        {1.0, {115, 215}, "inner", {15, 15}},   // container at (100,200), view at (10,10)
        {2.0, {230, 430}, "inner", {15, 15}},   // the same content point at zoom 2
        {2.0, {115, 215}, "back", {57.5, 107.5}},  // at zoom 2 this pixel is content (57.5,107.5)
        {0.5, {57.5, 107.5}, "inner", {15, 15}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("zoom " + std::to_string(c.zoom));
        log.clear();
        auto* back = new RecordingView(CRect(0, 0, 400, 300), &log, "back");
        auto* container = new CViewContainer(CRect(100, 200, 200, 260));
        auto* inner = new RecordingView(CRect(10, 10, 30, 30), &log, "inner");
        ASSERT_TRUE(container->addView(inner));
        ASSERT_TRUE(frame->addView(back));
        // The container is added after back, so it lies on top of back where the two overlap.
        ASSERT_TRUE(frame->addView(container));
        frame->setZoom(c.zoom);

        platform->mouseDown(c.platformPoint);
        ASSERT_FALSE(log.empty());
        EXPECT_EQ(log.front(), std::string(c.expectedView) + ":down");
        RecordingView* hit = std::string(c.expectedView) == "inner" ? inner : back;
        EXPECT_DOUBLE_EQ(hit->lastPoint.x, c.expectedLocal.x);
        EXPECT_DOUBLE_EQ(hit->lastPoint.y, c.expectedLocal.y);
        platform->mouseUp(c.platformPoint);
        EXPECT_EQ(log.back(), std::string(c.expectedView) + ":up");
        // removeAll empties the frame, so each case builds its tree from scratch.
        frame->removeAll();
    }
}

TEST_F(ViewTree, MouseDisabledAndNoMovedEventsResultsAreRespected) {
    log.clear();
    auto* under = new RecordingView(CRect(0, 0, 100, 100), &log, "under");
    auto* over = new RecordingView(CRect(0, 0, 100, 100), &log, "over");
    frame->addView(under);
    frame->addView(over);

    // A view with the mouse disabled is passed over, so the view beneath it gets the press even
    // though over, added last, lies on top.
    over->setMouseEnabled(false);
    platform->mouseDown(CPoint(10, 10));
    platform->mouseUp(CPoint(10, 10));
    EXPECT_EQ(log, (std::vector<std::string>{"under:down", "under:up"}));

    log.clear();
    over->setMouseEnabled(true);
    // This result tells the frame to send over no moved or up events for this press.
    over->downResult = kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    platform->mouseDown(CPoint(10, 10));
    platform->mouseMove(CPoint(12, 12), kLButton);
    platform->mouseUp(CPoint(12, 12));
    // The press gets no moved or up events; the hover tracking still reports entering.
    EXPECT_EQ(std::count(log.begin(), log.end(), "over:up"), 0);
    // The press was the first event logged, and it went to over.
    EXPECT_EQ(log.front(), "over:down");
}

TEST_F(ViewTree, ContainerTakesTheCallersReferenceAndReleasesOnce) {
    int deaths = 0;
    auto* container = new CViewContainer(CRect(0, 0, 100, 100));
    // CountedView increments deaths when it is destroyed, so deaths counts the views freed.
    auto* kept = new CountedView(CRect(0, 0, 10, 10), deaths);
    auto* dropped = new CountedView(CRect(10, 0, 20, 10), deaths);
    ASSERT_TRUE(container->addView(kept));
    ASSERT_TRUE(container->addView(dropped));

    auto* other = new CViewContainer(CRect(0, 0, 50, 50));
    // kept still has container as its parent at this point.
    EXPECT_FALSE(other->addView(kept)) << "a view with a parent is refused";
    EXPECT_FALSE(other->addView(nullptr));

    // With false the view is taken out without being released, so it survives and can be added
    // elsewhere.
    ASSERT_TRUE(container->removeView(kept, false));
    EXPECT_EQ(deaths, 0) << "removing without release keeps the view";
    EXPECT_TRUE(other->addView(kept)) << "a removed view can move to another container";
    // With true the view is released and destroyed here.
    ASSERT_TRUE(container->removeView(dropped, true));
    EXPECT_EQ(deaths, 1);
    EXPECT_FALSE(container->removeView(dropped)) << "not a child any more";

    frame->addView(container);
    frame->addView(other);
    // kept now belongs to other, so closing the frame destroys it and brings deaths to 2; the
    // containers are not CountedViews and do not count.
    frame->close();
    frame = nullptr;
    EXPECT_EQ(deaths, 2) << "closing the frame releases every view exactly once";
}

TEST_F(ViewTree, ZOrderAndGetViewAtWithAndWithoutDescending) {
    auto* a = new RecordingView(CRect(0, 0, 50, 50));
    auto* b = new RecordingView(CRect(0, 0, 50, 50));
    auto* group = new CViewContainer(CRect(100, 100, 200, 200));
    auto* deep = new RecordingView(CRect(0, 0, 20, 20));
    group->addView(deep);
    frame->addView(a);
    frame->addView(b);
    frame->addView(group);

    EXPECT_EQ(frame->getViewAt(CPoint(5, 5)), b) << "the last added lies on top";
    // Index 0 is the bottom, so after the move a, added first, is on top at (5,5).
    ASSERT_TRUE(frame->changeViewZOrder(b, 0));
    EXPECT_EQ(frame->getView(0), b);
    EXPECT_EQ(frame->getViewAt(CPoint(5, 5)), a);
    // group spans frame x 100..200 and deep its 0..20, so (105,105) hits deep; without options
    // getViewAt neither returns containers nor descends into them, and deep() descends down to
    // deep.
    EXPECT_EQ(frame->getViewAt(CPoint(105, 105)), nullptr) << "a container is not returned without the option";
    EXPECT_EQ(frame->getViewAt(CPoint(105, 105), GetViewOptions().includeViewContainer()), group);
    EXPECT_EQ(frame->getViewAt(CPoint(105, 105), GetViewOptions().deep()), deep);
    EXPECT_EQ(frame->getViewAt(CPoint(300, 300), GetViewOptions().deep()), nullptr);
    // With true isChild searches all descendants; deep is a child of group, not of the frame
    // itself.
    EXPECT_TRUE(frame->isChild(deep, true));
    EXPECT_FALSE(frame->isChild(deep, false));
}

TEST_F(ViewTree, ModalSessionTakesTheEventsAndNestsAndEnds) {
    log.clear();
    auto* background = new RecordingView(CRect(0, 0, 400, 300), &log, "background");
    frame->addView(background);
    auto* modal = new RecordingView(CRect(50, 50, 150, 150), &log, "modal");
    modal->remember();  // the caller keeps the view across the session

    // The returned session is true on success, and dereferenced it is what endModalViewSession
    // takes.
    auto session = frame->beginModalViewSession(modal);
    ASSERT_TRUE(session);
    EXPECT_EQ(frame->getModalView(), modal);
    // The click at (10,10) is outside modal (50..150) and reaches no view, not even background;
    // the press at (60,60) reaches modal.
    platform->click(CPoint(10, 10));
    platform->mouseDown(CPoint(60, 60));
    EXPECT_EQ(log, (std::vector<std::string>{"modal:down"})) << "views outside the modal view get nothing";
    platform->mouseUp(CPoint(60, 60));
    // During the session even a deep search finds nothing outside the modal view.
    EXPECT_EQ(frame->getViewAt(CPoint(10, 10), GetViewOptions().deep()), nullptr);

    auto* second = new RecordingView(CRect(0, 0, 10, 10));
    // Sessions nest: ending the inner one restores modal as the modal view.
    auto inner = frame->beginModalViewSession(second);
    ASSERT_TRUE(inner);
    EXPECT_EQ(frame->getModalView(), second);
    EXPECT_TRUE(frame->endModalViewSession(*inner));
    EXPECT_EQ(frame->getModalView(), modal);
    EXPECT_TRUE(frame->endModalViewSession(*session));
    EXPECT_FALSE(frame->endModalViewSession(*session)) << "a session ends once";
    EXPECT_EQ(frame->getModalView(), nullptr);
    // Only the reference taken by remember is left, and forget below drops it.
    EXPECT_EQ(modal->getNbReference(), 1) << "the frame released its reference";
    EXPECT_EQ(modal->getParentView(), nullptr);
    modal->forget();

    log.clear();
    platform->mouseDown(CPoint(10, 10));
    // With no session left, background gets presses again.
    EXPECT_EQ(log, (std::vector<std::string>{"background:down"}));
}

TEST_F(ViewTree, MouseEnteredAndExitedFollowThePointerAndObserversHearThem) {
    struct Observer : IMouseObserver {
        void onMouseEntered(CView*, CFrame*) override { ++entered; }
        void onMouseExited(CView*, CFrame*) override { ++exited; }
        int entered = 0;
        int exited = 0;
    } observer;
    frame->registerMouseObserver(&observer);
    log.clear();
    auto* a = new RecordingView(CRect(0, 0, 50, 50), &log, "a");
    auto* b = new RecordingView(CRect(100, 0, 150, 50), &log, "b");
    frame->addView(a);
    frame->addView(b);

    // (10,10) and (20,10) lie in a (0..50), (110,10) in b (100..150), and mouseExit leaves the
    // frame; the log shows a's exit before b's enter.
    platform->mouseMove(CPoint(10, 10));
    platform->mouseMove(CPoint(20, 10));
    platform->mouseMove(CPoint(110, 10));
    platform->mouseExit();
    EXPECT_EQ(log, (std::vector<std::string>{"a:entered", "a:moved", "a:moved", "a:exited", "b:entered",
                                             "b:moved", "b:exited"}));
    // Two enters and two exits, one of each for a and for b.
    EXPECT_EQ(observer.entered, 2);
    EXPECT_EQ(observer.exited, 2);
    frame->unregisterMouseObserver(&observer);
}

// A container taken away under the pointer (an overlay closing) tells the hovered views inside
// it that the pointer left, innermost first, so that none looks hovered when it is shown again.
TEST_F(ViewTree, RemovingAContainerUnderThePointerEndsTheHoverOfItsViews) {
    log.clear();
    auto* overlay = new CViewContainer(CRect(0, 0, 200, 100));
    // The test holds its own reference besides the frame's, dropped by forget at the end.
    overlay->remember();
    auto* tab = new RecordingView(CRect(10, 10, 60, 40), &log, "tab");
    overlay->addView(tab);
    frame->addView(overlay);
    platform->mouseMove(CPoint(20, 20));
    ASSERT_EQ(log, (std::vector<std::string>{"tab:entered", "tab:moved"}));

    // With false, overlay survives for re-adding; removing it under the pointer must send tab an
    // exit.
    frame->removeView(overlay, false);
    EXPECT_EQ(log.back(), "tab:exited");
    frame->addView(overlay);
    // After re-adding, a move must produce a fresh enter before the move itself.
    platform->mouseMove(CPoint(21, 20));
    EXPECT_EQ(log, (std::vector<std::string>{"tab:entered", "tab:moved", "tab:exited", "tab:entered", "tab:moved"}))
        << "shown again, the tab hears the pointer come in anew";
    overlay->forget();
}

TEST_F(ViewTree, RemovingTheViewUnderTheMouseDuringItsOwnEventIsSafe) {
    int deaths = 0;
    struct SelfRemoving : CountedView {
        using CountedView::CountedView;
        CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override {
            // The view removes itself from its parent during its own press; the later move and up
            // must not reach it, and deaths of 1 shows it was destroyed exactly once.
            static_cast<CViewContainer*>(getParentView())->removeView(this);
            return kMouseEventHandled;
        }
    };
    frame->addView(new SelfRemoving(CRect(0, 0, 50, 50), deaths));
    // The move before the press makes this the hovered view, so the hover state refers to it when
    // it goes.
    platform->mouseMove(CPoint(5, 5));
    platform->mouseDown(CPoint(5, 5));
    platform->mouseMove(CPoint(6, 6), kLButton);
    platform->mouseUp(CPoint(6, 6));
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(frame->getNbViews(), 0u);
}

TEST_F(ViewTree, DirtyViewsAreRedrawnOnIdleAndDrawnWithTheirAlpha) {
    auto* view = new RecordingView(CRect(10, 10, 20, 20));
    view->color = CColor(0, 0, 255, 255);
    frame->addView(view);
    // Throws away the invalid rect left by addView, so the next check sees only what setDirty
    // causes.
    platform->takeInvalidRect();
    view->setDirty(true);
    EXPECT_TRUE(platform->takeInvalidRect().isEmpty()) << "dirty views wait for the idle";
    // The idle turns the dirty view into an invalid rect equal to its bounds, (10,10) to (20,20).
    frame->idle();
    EXPECT_EQ(platform->takeInvalidRect(), CRect(10, 10, 20, 20));

    // At half alpha, blue 255 over opaque black gives about 127.5, checked as 128 plus or minus 2.
    view->setAlphaValue(0.5f);
    cairo_surface_t* surface = platform->render();
    const auto* pixels = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(surface));
    // stride / 4 turns bytes per row into 32-bit pixels per row; pixel (15,15) lies inside the
    // view.
    const int stride = cairo_image_surface_get_stride(surface) / 4;
    // In cairo's ARGB32 word alpha is the top byte and blue the lowest.
    const uint32_t pixel = pixels[15 * stride + 15];
    EXPECT_EQ((pixel >> 24) & 0xFF, 255u) << "over the frame's opaque black background";
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 128, 2) << "blue at half";
}

TEST_F(ViewTree, DeferredWorkRunsAfterTheEvent) {
    std::vector<std::string> order;
    struct Deferring : RecordingView {
        Deferring(std::vector<std::string>& order) : RecordingView(CRect(0, 0, 50, 50)), order(order) {}
        CMouseEventResult onMouseDown(CPoint&, const CButtonState&) override {
            // The lambda runs only after the mouse event has been processed, so "event" comes
            // first in order even though this call comes before it.
            getFrame()->doAfterEventProcessing([this] { order.push_back("deferred"); });
            order.push_back("event");
            return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
        }
        std::vector<std::string>& order;
    };
    frame->addView(new Deferring(order));
    platform->mouseDown(CPoint(5, 5));
    EXPECT_EQ(order, (std::vector<std::string>{"event", "deferred"}));
}

}  // namespace
