/*
 * Tests the editor's zoom and its sizing through the host, the mouse position and tooltip timing
 * of its idle tick, the hints switch, and the idle timer shared by the whole process. Most tests
 * run on an open editor over a headless platform whose mouse, wheel and tooltip the test drives,
 * and ticks(n) runs n idle ticks. At 100 % the frame is 814 x 235, and other zooms are snapped so
 * that both sides are whole pixels. The last test swaps in a host run loop whose timers fire only
 * by hand, to watch the shared idle handler outlive both editors.
 */
#include "EditorFixture.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "vst3/CountedHandler.h"
#include "vst3/Timer.h"
#include "vstgui/CView.h"

#include "base/source/updatehandler.h"

#include <algorithm>
#include <cstring>

namespace ZYQsonics::test {

class ZoomAndIdle : public OpenEditorFixture {};

TEST_F(ZoomAndIdle, ZoomIsClampedAndSnappedToWholePixels)
{
    struct Case {
        double zoom;
        double width;
        double height;
    };
    // Zooms of 0 and 0.005 leave 814 x 235, and 5.0 gives 3256 x 940, four times the base. At 1.5
    // the height 352.5 is taken as 352, so the zoom in use is 352/235 and the width 814 × 352/235
    // ≈ 1219.3 comes to 1219, as the checks below confirm.
    const Case cases[] = {
        {1.5, 1219, 352}, {0.7, 570, 165}, {0.005, 814, 235}, {0.0, 814, 235}, {5.0, 3256, 940}, {2.0, 1628, 470},
    };
    for (const Case& c : cases) {
        editor->setZoom(c.zoom);
        EXPECT_EQ(editor->getFrame()->getWidth(), c.width) << "zoom " << c.zoom;
        EXPECT_EQ(editor->getFrame()->getHeight(), c.height) << "zoom " << c.zoom;
    }
    double stepped = 1.25;  // five 5 % steps down, as the wheel adds them
    // Five subtractions of 0.05 do not give exactly 1.0 in binary floating point; the snap must
    // still land on the 100 % size.
    for (int i = 0; i < 5; ++i)
        stepped -= 0.05;
    editor->setZoom(stepped);
    EXPECT_EQ(editor->getFrame()->getWidth(), 814) << "100 % reached in steps";
    EXPECT_EQ(editor->getFrame()->getHeight(), 235) << "100 % reached in steps";

    editor->setZoom(1.5);
    // mouseScale is the inverse of the snapped zoom, not of 1.5.
    EXPECT_DOUBLE_EQ(editor->effectiveZoom, 352.0 / 235.0);
    EXPECT_DOUBLE_EQ(editor->mouseScale, 235.0 / 352.0);
    Steinberg::ViewRect proposed(0, 0, 814, 235);
    // A host proposal at the base size is answered with the current zoomed width.
    editor->checkSizeConstraint(&proposed);
    EXPECT_EQ(proposed.getWidth(), 1219);
}

// The preset browser makes the product area twice as high and back, through the engine's
// setSize, as the product panel does.
TEST_F(ZoomAndIdle, EverySizeOfAFactorIsTheSameWhateverWayItWasReached)
{
    struct Case {
        double zoom;
        int width;
        int height;         // browser closed
        int browserHeight;  // the product area 366 high
    };
    // At 100 % the browser takes the height from 235 to 418, 183 more; each row holds the size
    // that setZoom alone reaches for that factor, with the browser closed and open.
    const Case cases[] = {
        {0.7, 570, 165, 293},  {0.85, 689, 199, 354},   {1.25, 1015, 293, 521},
        {1.75, 1424, 411, 731}, {2.5, 2033, 587, 1044}, {1.0, 814, 235, 418},
    };
    // Opening the browser doubles the product panel's height from 183 to 366 and passes the
    // product size to the engine's setSize.
    auto browser = [&](bool open) {
        editor->panel()->rect.bottom = open ? 366 : 183;
        engine()->setSize(814, open ? 366 : 183);
    };
    auto expectSize = [&](const Case& c, int height, const char* way) {
        EXPECT_EQ(editor->getFrame()->getWidth(), c.width) << "zoom " << c.zoom << ", " << way;
        EXPECT_EQ(editor->getFrame()->getHeight(), height) << "zoom " << c.zoom << ", " << way;
    };
    for (const Case& c : cases) {
        editor->setZoom(c.zoom);
        expectSize(c, c.height, "zoomed");
        browser(true);
        expectSize(c, c.browserHeight, "browser opened after the zoom");
        browser(false);
        expectSize(c, c.height, "browser closed again");

        editor->setZoom(1.0);
        browser(true);
        editor->setZoom(c.zoom);
        expectSize(c, c.browserHeight, "zoomed while the browser is open");
        browser(false);
        expectSize(c, c.height, "browser closed after the zoom");

        // A size asked for while resizing is held must be applied once the hold ends, and must
        // match the other two ways.
        engine()->holdResize(true);
        browser(true);
        engine()->holdResize(false);
        expectSize(c, c.browserHeight, "browser opened while resizing was held");
        browser(false);
    }
}

// A host window for the view: a view that can be resized is never made smaller than the size
// it had when it was attached, and is given that size through onSize; any other view's window
// takes each size the view asks for.
class MinimumKeepingHost : public Steinberg::IPlugFrame {
public:
    explicit MinimumKeepingHost(Steinberg::IPlugView* view) : view(view) {}
    // Called once the view is attached.
    void takeMinimum()
    {
        // minimum and window both start as the size the view reports right after it is attached.
        view->getSize(&minimum);
        window = minimum;
    }
    Steinberg::tresult PLUGIN_API resizeView(Steinberg::IPlugView*, Steinberg::ViewRect* request) override
    {
        // A resizable view is held to at least its attach size; right and bottom are compared as
        // coordinates, so a request whose left or top is not 0 is compared by its far corner.
        window = *request;
        if (view->canResize() == Steinberg::kResultTrue) {
            window.right = std::max(request->right, minimum.right);
            window.bottom = std::max(request->bottom, minimum.bottom);
        }
        // The view always hears the requested size first, then the size the window really got when
        // the two differ, which tells a resizable view that its shrink was refused.
        view->onSize(request);
        if (window.getWidth() != request->getWidth() || window.getHeight() != request->getHeight())
            view->onSize(&window);
        return Steinberg::kResultTrue;
    }
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void** obj) override
    {
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

    Steinberg::IPlugView* view;
    Steinberg::ViewRect minimum;
    Steinberg::ViewRect window;
};

TEST_F(ZoomAndIdle, HostWindowFollowsEveryZoomFromTheZoomTheViewWasAttachedAt)
{
    struct Case {
        double zoom;
        int width;
        int height;
    };
    const Case cases[] = {{1.0, 814, 235}, {0.7, 570, 165}, {1.5, 1219, 352}, {0.85, 689, 199}};
    // setFrame comes before setZoom, so the 1.25 zoom reaches the host through resizeView, and
    // takeMinimum then records 1015 as the attach size.
    MinimumKeepingHost host(editor);
    editor->setFrame(&host);
    editor->setZoom(1.25);  // a stored zoom, applied while the view is attached
    host.takeMinimum();
    ASSERT_EQ(host.minimum.getWidth(), 1015);
    // The window sizes below 1015 only follow if the view does not answer kResultTrue from
    // canResize; otherwise resizeView would hold them at the minimum.
    for (const Case& c : cases) {
        editor->setZoom(c.zoom);
        EXPECT_EQ(host.window.getWidth(), c.width) << "zoom " << c.zoom;
        EXPECT_EQ(host.window.getHeight(), c.height) << "zoom " << c.zoom;
        EXPECT_EQ(editor->getFrame()->getWidth(), c.width) << "zoom " << c.zoom;
    }
    // Detaches the view before the host on the stack goes away.
    editor->setFrame(nullptr);
}

TEST_F(ZoomAndIdle, MousePositionIsInProductCoordinates)
{
    editor->setZoom(2.0);
    platform()->mouseMove(VSTGUI::CPoint(200, 152));
    // The position read is the one the idle tick stored, so the tick runs first.
    editor->idle();
    ZYQPoint where;
    editor->getMousePosition(&where);
    // At zoom 2 the frame's x of 200 becomes 100, and its y of 152 becomes 24.
    EXPECT_DOUBLE_EQ(where.x, 100);
    EXPECT_DOUBLE_EQ(where.y, 24);
}

TEST_F(ZoomAndIdle, TooltipAppearsOnTheSixteenthRestingTick)
{
    addTooltipView("Hint");
    platform()->mouseMove(VSTGUI::CPoint(120, 120));
    ticks(16);
    EXPECT_FALSE(tooltipVisible());  // the first tick finds a new view
    ticks(1);
    ASSERT_TRUE(tooltipVisible());
    // With hints shown the tooltip carries "Tip", not the "Hint" passed to addTooltipView;
    // HintTextIsShownWhenTooltipsAreOff shows the other text.
    EXPECT_EQ(platform()->getTooltip().getText(), "Tip");
}

TEST_F(ZoomAndIdle, SmallMovesKeepTheCountLargerOnesReset)
{
    struct Case {
        double dx;
        bool shown;
    };
    const Case cases[] = {{1.0, true}, {1.5, false}};
    addTooltipView("Hint");
    for (const Case& c : cases) {
        platform()->mouseMove(VSTGUI::CPoint(120, 120));
        ticks(20);
        // Leaving and re-entering the view restarts the count for each case.
        platform()->mouseExit();
        ticks(1);
        platform()->mouseMove(VSTGUI::CPoint(120, 120));
        ticks(15);
        // After 15 resting ticks, a 1-point move keeps the count, so 2 more ticks show the
        // tooltip; a 1.5-point move restarts it, and 2 ticks are too few.
        platform()->mouseMove(VSTGUI::CPoint(120 + c.dx, 120));
        ticks(2);
        EXPECT_EQ(tooltipVisible(), c.shown) << "move " << c.dx;
    }
}

TEST_F(ZoomAndIdle, WheelAndLeftButtonHideTheTooltip)
{
    addTooltipView("Hint");
    platform()->mouseMove(VSTGUI::CPoint(120, 120));
    ticks(17);
    ASSERT_TRUE(tooltipVisible());
    // A wheel turn hides a shown tooltip by the next tick.
    platform()->wheel(VSTGUI::CPoint(120, 120), 1.f);
    ticks(1);
    EXPECT_FALSE(tooltipVisible());

    platform()->mouseDown(VSTGUI::CPoint(120, 120), VSTGUI::kLButton);
    // While the left button is held, the tooltip stays hidden through 20 ticks and the button
    // reads as down.
    ticks(20);
    EXPECT_FALSE(tooltipVisible());
    EXPECT_EQ(editor->getMouseButtons() & VSTGUI::kLButton, VSTGUI::kLButton);
    platform()->mouseUp(VSTGUI::CPoint(120, 120), VSTGUI::kLButton);
}

TEST_F(ZoomAndIdle, HeldResizeHidesTheButtonsButNotTheTooltip)
{
    addTooltipView("Hint");
    editor->holdResize(true);
    platform()->mouseMove(VSTGUI::CPoint(120, 120));
    ticks(17);
    // A held resize reports no buttons to the polled state, yet the tooltip still shows after 17
    // resting ticks.
    EXPECT_EQ(editor->getMouseButtons(), 0);
    EXPECT_TRUE(tooltipVisible());
    editor->holdResize(false);
}

TEST_F(ZoomAndIdle, HintsSwitchReachesThePanelOnce)
{
    const int32_t saved = gHintsShown;
    gHintsShown = 0;
    ticks(3);
    int hintMessages = 0;
    for (const auto& entry : editor->panel()->values)
        hintMessages += entry.first == 78 && entry.second == 0.0;
    EXPECT_EQ(hintMessages, 1);
    gHintsShown = saved;
    // The global is restored and one more tick passes it on, so later tests start from the saved
    // setting.
    ticks(1);
}

TEST_F(ZoomAndIdle, HintTextIsShownWhenTooltipsAreOff)
{
    const int32_t saved = gHintsShown;
    gHintsShown = 0;
    addTooltipView("Hint");
    platform()->mouseMove(VSTGUI::CPoint(120, 120));
    ticks(17);
    ASSERT_TRUE(tooltipVisible());
    EXPECT_EQ(platform()->getTooltip().getText(), "Hint");
    gHintsShown = saved;
}

TEST_F(ZoomAndIdle, NoIdleTurnAfterTheControllerIsGone)
{
    addTooltipView("Hint");
    // Once controllerGone has run the idle tick does no tooltip work, so 20 resting ticks bring no
    // tooltip.
    editor->controllerGone();
    platform()->mouseMove(VSTGUI::CPoint(120, 120));
    ticks(20);
    EXPECT_FALSE(tooltipVisible());
}

namespace {

// A host run loop whose timers the test fires by hand.
class ManualHostRunLoop : public CountedHandler<Steinberg::Linux::IRunLoop> {
public:
    Steinberg::tresult PLUGIN_API registerEventHandler(Steinberg::Linux::IEventHandler*,
                                                       Steinberg::Linux::FileDescriptor) override
    {
        // File descriptor handlers are refused; this loop only keeps timers.
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API unregisterEventHandler(Steinberg::Linux::IEventHandler*) override
    {
        return Steinberg::kResultFalse;
    }
    Steinberg::tresult PLUGIN_API registerTimer(Steinberg::Linux::ITimerHandler* handler,
                                                Steinberg::Linux::TimerInterval milliseconds) override
    {
        // Each registered handler is held by one reference until it is unregistered.
        handler->addRef();
        timers.emplace_back(handler, milliseconds);
        return Steinberg::kResultTrue;
    }
    Steinberg::tresult PLUGIN_API unregisterTimer(Steinberg::Linux::ITimerHandler* handler) override
    {
        // Only the first entry for the handler is removed and released; a handler that was never
        // registered gets kResultFalse.
        for (auto it = timers.begin(); it != timers.end(); ++it) {
            if (it->first == handler) {
                timers.erase(it);
                handler->release();
                return Steinberg::kResultTrue;
            }
        }
        return Steinberg::kResultFalse;
    }
    void fire()
    {
        // Fires over a copy, so a handler that registers or unregisters from onTimer cannot break
        // the loop.
        for (auto& timer : std::vector<std::pair<Steinberg::Linux::ITimerHandler*, uint64_t>>(timers))
            timer.first->onTimer();
    }

    std::vector<std::pair<Steinberg::Linux::ITimerHandler*, uint64_t>> timers;
};

class ChangeListener : public Steinberg::FObject {
public:
    void PLUGIN_API update(Steinberg::FUnknown*, Steinberg::int32 message) override
    {
        // Only kChanged messages are counted.
        if (message == kChanged)
            ++changes;
    }
    int changes = 0;
};

}  // namespace

// The idle handler runs on a timer of its own on the host's run loop, made once with the first
// editor, and keeps running when no editor is left.
TEST(IdleUpdateHandler, DeliversDeferredChangesOnItsOwnTimer)
{
    auto* controller = new RecordingController();
    auto* first = new TestEditor(controller);
    auto* loop = new ManualHostRunLoop();
    // Offered once the first editor exists, the loop gets one timer of 33 ms.
    Steinberg::offerTimerRunLoop(loop);
    ASSERT_EQ(loop->timers.size(), 1u);
    EXPECT_EQ(loop->timers[0].second, 33u);
    auto* second = new TestEditor(controller);
    EXPECT_EQ(loop->timers.size(), 1u) << "one handler for the whole process";
    // Both editors are released here, yet the timer stays registered.
    first->release();
    second->release();

    Steinberg::FObject subject;
    ChangeListener listener;
    subject.addDependent(&listener);
    // deferUpdate only queues the change; it arrives when the idle timer fires.
    subject.deferUpdate();
    EXPECT_EQ(listener.changes, 0);
    loop->fire();
    EXPECT_EQ(listener.changes, 1) << "delivered with no editor left";
    subject.removeDependent(&listener);

    // The host leaves the module: nothing of its run loop is held any more.
    Steinberg::releaseTimerRunLoop();
    EXPECT_TRUE(loop->timers.empty());
    // releaseTimerRunLoop unregistered the timer, so this release returns 0: no reference to the
    // loop remains.
    EXPECT_EQ(loop->release(), 0u);
    controller->terminate();
    controller->release();
}

}  // namespace ZYQsonics::test
