// Presses on the SAT switch of the real editor, made while the editor handles no events (busy
// elsewhere) so that they wait in its queue, switch it exactly as the same presses made one
// at a time do: each press and release is judged by its own event, not by where the pointer's
// buttons are by the time the editor reads it.
#include "EditorOnX11.h"

#include "effect/tables/ParameterIds.h"

#include <utility>

using namespace ZYQsonics;
using namespace ZYQsonics::Testing;

namespace {

// The SAT switch's centre, in editor points at 100 %.
constexpr int kSatX = 706, kSatY = 99;

struct Row {
    const char* name;
    std::vector<std::pair<unsigned, bool>> buttons;  // button number, down
    unsigned needsButtons;  // the pointer must have this many buttons
};

const Row kRows[] = {
    {"left down, right down, right up, left up", {{1, true}, {3, true}, {3, false}, {1, false}}, 3},
    {"left down, right down, left up, right up", {{1, true}, {3, true}, {1, false}, {3, false}}, 3},
    {"button 10 pressed and let go inside a left click", {{1, true}, {10, true}, {10, false}, {1, false}}, 10},
};

class QueuedPressesOnX11 : public EditorOnX11 {
public:
    double sat() const { return instance->controller()->getParamNormalized(kSat); }
    unsigned pointerButtons() const
    {
        unsigned char map[32];
        return static_cast<unsigned>(XGetPointerMapping(display, map, sizeof map));
    }
    unsigned heldButtons() const
    {
        Window root, child;
        int rootX, rootY, x, y;
        unsigned mask = 0;
        XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX, &rootY, &x, &y, &mask);
        return mask & (Button1Mask | Button2Mask | Button3Mask | Button4Mask | Button5Mask);
    }
};

}  // namespace

TEST_F(QueuedPressesOnX11, PressesWaitingInTheQueueSwitchSatAsPressesOneAtATimeDo)
{
    openEditor();
    if (HasFatalFailure())
        return;
    const auto [x, y] = rootPoint(kSatX, kSatY);
    pointerTo(x, y, 100ms);
    for (const bool queued : {false, true}) {
        for (const Row& row : kRows) {
            SCOPED_TRACE(std::string(row.name) + (queued ? ", queued while the editor is busy" : ", one at a time"));
            if (pointerButtons() < row.needsButtons) {
                ADD_FAILURE() << "the X server's pointer has only " << pointerButtons() << " buttons";
                continue;
            }
            const double before = sat();
            for (size_t i = 0; i < row.buttons.size(); ++i) {
                if (i > 0 && !queued)
                    run(80ms);  // the editor handles each event before the next comes
                XTestFakeButtonEvent(display, row.buttons[i].first, row.buttons[i].second ? True : False, CurrentTime);
            }
            XSync(display, False);
            if (queued) {
                // The presses are over at the server before the editor has read any of them.
                EXPECT_EQ(heldButtons(), 0u);
                EXPECT_EQ(sat(), before) << "the editor handled an event while it was to be busy";
            }
            run(200ms);
            EXPECT_EQ(sat(), before < 0.5 ? 1.0 : 0.0) << "SAT switched once";
        }
    }
}
