// A press on a headless frame belongs to the view that took its mouse-down until the button
// that began it is released: the views the pointer crosses, other buttons, the wheel and
// changes of the view tree meanwhile take no part in it.
#include "HeadlessFixture.h"

#include "vstgui/CViewContainer.h"

#include <functional>

using namespace VSTGUI;
using namespace ZYQsonics::Testing;

namespace {

// A recording view that also notes a cancelled press.
class CancellableView : public RecordingView {
public:
    using RecordingView::RecordingView;
    // The base call runs first, so "down" is logged before onDown runs and before anything that
    // callback triggers.
    CMouseEventResult onMouseDown(CPoint& where, const CButtonState& buttons) override {
        const CMouseEventResult result = RecordingView::onMouseDown(where, buttons);
        if (onDown)
            onDown();
        return result;
    }
    // Logs "name:cancel", which is how the cases see pointerGrabLost reach the view that owns the
    // press.
    CMouseEventResult onMouseCancel() override {
        if (log)
            log->push_back(name + ":cancel");
        return kMouseEventHandled;
    }

    std::function<void()> onDown;  // runs inside the mouse-down
};

// a and b side by side, c inside a group; the rest of the frame is empty.
struct Scene {
    CancellableView* a;
    CancellableView* b;
    CViewContainer* group;
    // c sits at 0,0 inside the group, so in frame coordinates it covers 200..250 by 0..50.
    CancellableView* c;
    CFrame* frame;
    HeadlessFrame* platform;
};

// Passed as the button state of a second mouseDown, so both left and right are held at once.
constexpr CButtonState kLeftAndRight = kLButton | kRButton;

struct Case {
    const char* name;
    std::function<void(Scene&)> actions;
    std::vector<std::string> expected;
};

// Every case runs on a freshly built scene, and its log must equal expected exactly, in order.
const Case kCases[] = {
    {"a press beside a view, dragged across it, gives it nothing; hover comes back after the release",
     [](Scene& s) {
         // Point 60,10 lies between a (0..50) and b (100..150), so the press starts on empty frame
         // and no view owns it.
         s.platform->mouseDown({60, 10});
         s.platform->mouseMove({40, 10}, kLButton);
         s.platform->mouseMove({10, 10}, kLButton);
         s.platform->mouseUp({10, 10});
         // Only this move, after the release, is delivered as hover: a hears entered and then
         // moved.
         s.platform->mouseMove({11, 10});
     },
     {"a:entered", "a:moved"}},
    {"a drag from a across b: b hears nothing, a gets the release",
     [](Scene& s) {
         s.platform->mouseMove({10, 10});
         s.platform->mouseDown({10, 10});
         // The pointer is over b, but a owns the press, so a gets this move and b gets no entered.
         s.platform->mouseMove({110, 10}, kLButton);
         s.platform->mouseUp({110, 10});
     },
     {"a:entered", "a:moved", "a:down", "a:moved", "a:up"}},
    {"a second button over b during a's drag clicks nothing and ends nothing",
     [](Scene& s) {
         s.platform->mouseDown({10, 10});
         s.platform->mouseMove({110, 10}, kLButton);
         // The right button added over b logs no down for any view.
         s.platform->mouseDown({110, 10}, kLeftAndRight);
         // Releasing only the right button leaves a's press running, so the next move still goes
         // to a.
         s.platform->mouseUp({110, 10}, kRButton);
         s.platform->mouseMove({120, 10}, kLButton);
         s.platform->mouseUp({120, 10}, kLButton);
     },
     {"a:down", "a:moved", "a:moved", "a:up"}},
    {"the button of the drag let go first: the other one, still held, moves nothing but the hover",
     [](Scene& s) {
         s.platform->mouseDown({10, 10});
         s.platform->mouseDown({10, 10}, kLeftAndRight);
         // Left began the press, so releasing it ends the press for a even though right is still
         // held.
         s.platform->mouseUp({10, 10}, kLButton);
         // With no press left, this move is hover: b gets entered but no moved.
         s.platform->mouseMove({110, 10}, kRButton);
         s.platform->mouseUp({110, 10}, kRButton);
         // Only this new press, begun after both buttons are up, reaches b as a down.
         s.platform->mouseDown({110, 10});
     },
     {"a:down", "a:up", "b:entered", "b:down"}},
    {"the wheel over b during a's drag turns nothing",
     [](Scene& s) {
         s.platform->mouseDown({10, 10});
         s.platform->mouseMove({110, 10}, kLButton);
         // The wheel over b during the press reaches neither view.
         s.platform->wheel({110, 10}, 1.f);
         s.platform->mouseUp({110, 10});
         // After the release b is hovered, so this second wheel reaches it and logs "wheel1".
         s.platform->wheel({110, 10}, 1.f);
     },
     {"a:down", "a:moved", "a:up", "b:entered", "b:wheel1"}},
    {"the group holding the press taken away: its moves go nowhere until the release",
     [](Scene& s) {
         // Point 210,10 falls on c inside the group, so c takes the press.
         s.platform->mouseDown({210, 10});
         s.frame->removeView(s.group, false);
         // The press still belongs to c, now out of the frame, so this move and the release reach
         // no view; a hears nothing.
         s.platform->mouseMove({10, 10}, kLButton);
         s.platform->mouseUp({10, 10});
         s.platform->mouseMove({11, 10});
         // The group goes back into the frame, so the removeAll at the end of the case clears it
         // with the others.
         s.frame->addView(s.group);
     },
     {"c:down", "a:entered", "a:moved"}},
    {"a modal view opened by the press: the press still ends where it began",
     [](Scene& s) {
         // The modal covers the whole frame and logs into the same list through a's log pointer.
         auto* modal = new CancellableView(CRect(0, 0, 400, 300), s.a->log, "modal");
         s.platform->mouseDown({10, 10});
         // The session begins after the press has started, so the moves and the release below
         // still go to a.
         auto session = s.frame->beginModalViewSession(modal);
         s.platform->mouseMove({20, 10}, kLButton);
         s.platform->mouseUp({20, 10});
         // This first move after the release hovers the modal: entered, then moved.
         s.platform->mouseMove({21, 10});
         // Ending the session gives the modal its exited.
         s.frame->endModalViewSession(*session);
     },
     {"a:down", "a:moved", "a:up", "modal:entered", "modal:moved", "modal:exited"}},
    {"a press whose release came while its mouse-down ran (a prompt's own event loop)",
     [](Scene& s) {
         // The release arrives from inside a's mouse-down, before mouseDown returns; the lambda
         // holds s by reference and runs only during the next call.
         s.a->onDown = [&s] { s.platform->mouseUp({10, 10}); };
         s.platform->mouseDown({10, 10});
         // Cleared so later events in this case do not send another release.
         s.a->onDown = nullptr;
         // A plain move reaching b as hover shows that the nested release left no press behind.
         s.platform->mouseMove({110, 10});
     },
     {"a:down", "b:entered", "b:moved"}},
    {"the pointer lost during a press: the view hears the cancel at once, the next press starts anew",
     [](Scene& s) {
         s.platform->mouseDown({10, 10});
         // a hears the cancel at once, before any further event.
         s.platform->pointerGrabLost();
         s.platform->mouseMove({110, 10});
         // This press starts anew on b and ends with its own release.
         s.platform->mouseDown({110, 10});
         s.platform->mouseUp({110, 10});
     },
     {"a:down", "a:cancel", "b:entered", "b:moved", "b:down", "b:up"}},
    {"the pointer lost during a press with two buttons held: the release of either ends nothing more",
     [](Scene& s) {
         s.platform->mouseDown({10, 10});
         s.platform->mouseDown({10, 10}, kLeftAndRight);
         s.platform->pointerGrabLost();
         // After the loss neither release produces an up.
         s.platform->mouseUp({10, 10}, kRButton);
         s.platform->mouseUp({10, 10}, kLButton);
         // A fresh press on a is logged as a new down.
         s.platform->mouseDown({10, 10});
     },
     {"a:down", "a:cancel", "a:down"}},
    {"a press naming no new button during a press (an extra button without a bit) ends nothing",
     [](Scene& s) {
         s.platform->mouseDown({10, 10});
         // kLButton is already held, so this down names no new button; the press stays with a,
         // which also gets the release at 110,10.
         s.platform->mouseDown({110, 10}, kLButton);
         s.platform->mouseUp({110, 10}, kLButton);
     },
     {"a:down", "a:up"}},
    {"a release naming no button during a press lets go of nothing",
     [](Scene& s) {
         s.platform->mouseDown({10, 10});
         // A release with button state 0 lets go of nothing; a still gets the move and the real
         // release.
         s.platform->mouseUp({10, 10}, 0);
         s.platform->mouseMove({20, 10}, kLButton);
         s.platform->mouseUp({20, 10});
     },
     {"a:down", "a:moved", "a:up"}},
};

class PressOwnership : public HeadlessFrameTest {};

TEST_F(PressOwnership, APressBelongsToTheViewThatTookItsMouseDown) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // The frame and platform are shared by all cases; the views are rebuilt each time.
        Scene s{};
        s.frame = frame;
        s.platform = platform;
        // a and b are 50 x 50, side by side with a gap from 50 to 100; the group starts at x 200.
        s.a = new CancellableView(CRect(0, 0, 50, 50), &log, "a");
        s.b = new CancellableView(CRect(100, 0, 150, 50), &log, "b");
        s.group = new CViewContainer(CRect(200, 0, 300, 100));
        s.c = new CancellableView(CRect(0, 0, 50, 50), &log, "c");
        s.group->addView(s.c);
        frame->addView(s.a);
        frame->addView(s.b);
        frame->addView(s.group);

        c.actions(s);
        EXPECT_EQ(log, c.expected);

        // A move to the frame's corner, outside every view, ends any hover before the views are
        // removed.
        platform->mouseMove({399, 299});
        frame->removeAll();
        platform->click({399, 299});  // no press is left over for the next case
        // Clears anything logged by the teardown steps so it cannot leak into the next case.
        log.clear();
    }
}

}  // namespace
