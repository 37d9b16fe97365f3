// The preset name's rename field in the real X11 window: keys typed at once after the click on
// "E" go into the field that the click opened, wherever the keyboard focus was before the
// click. The click and the keys all wait in the queue together, as they do when the editor is
// slow to read its events.
#include "EditorOnX11.h"

#include "host/StateStream.h"

#include <algorithm>
#include <string>

using namespace ZYQsonics::Testing;

namespace {

class RenameOnX11 : public EditorOnX11 {
public:
    void typeKey(KeySym sym)
    {
        const KeyCode code = XKeysymToKeycode(display, sym);
        XTestFakeKeyEvent(display, code, True, CurrentTime);
        XTestFakeKeyEvent(display, code, False, CurrentTime);
    }
    // The controller's state holds the current preset's name.
    std::string controllerState()
    {
        ZYQsonics::Host::StateStream stream;
        if (instance->controller()->getState(&stream) != Steinberg::kResultOk)
            return {};
        const std::vector<uint8_t> bytes = stream.bytes();
        return std::string(bytes.begin(), bytes.end());
    }
};

enum class Focus { kPointerRoot, kHostWindow, kNone };

struct FocusRow {
    const char* name;
    Focus focus;  // where the keyboard focus is before the pointer comes to "E"
    bool beforeOpening;  // set before the editor opens, else just before the pointer comes
    bool pointerSettles;  // the editor's loop runs between the pointer's coming and the click
};

const FocusRow kFocusRows[] = {
    {"focus follows the pointer", Focus::kPointerRoot, false, true},
    {"the host's window has the focus", Focus::kHostWindow, false, true},
    {"no window has the focus (the one that had it was closed)", Focus::kNone, false, true},
    {"no window had the focus when the editor opened; pointer, click and keys come at once", Focus::kNone, true,
     false},
};

}  // namespace

TEST_F(RenameOnX11, KeysTypedRightAfterTheClickGoIntoTheField)
{
    for (const FocusRow& row : kFocusRows) {
        SCOPED_TRACE(row.name);
        const Screen* screen = DefaultScreenOfDisplay(display);
        XTestFakeMotionEvent(display, DefaultScreen(display), WidthOfScreen(screen) - 1, HeightOfScreen(screen) - 1,
                             CurrentTime);  // away from the editor
        if (row.beforeOpening)
            XSetInputFocus(display, 0, RevertToNone, CurrentTime);
        XSync(display, False);
        openEditor();
        if (HasFatalFailure())
            break;
        if (!row.beforeOpening) {
            const Window focus = row.focus == Focus::kHostWindow ? session->window()->nativeWindow()
                                 : row.focus == Focus::kPointerRoot ? PointerRoot : 0;
            XSetInputFocus(display, focus, RevertToNone, CurrentTime);
            XSync(display, False);
        }
        ASSERT_EQ(controllerState().find("qzxv"), std::string::npos);

        const auto [x, y] = rootPoint(135, 13);  // the "E" box
        XTestFakeMotionEvent(display, DefaultScreen(display), x, y, CurrentTime);
        XSync(display, False);
        if (row.pointerSettles)
            run(100ms);
        // Nothing runs the editor's loop between the click and the keys.
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        for (KeySym key : {XK_q, XK_z, XK_x, XK_v})
            typeKey(key);
        XSync(display, False);
        run(500ms);
        typeKey(XK_Return);
        run(500ms);
        EXPECT_NE(controllerState().find("qzxv"), std::string::npos) << "the typed name became the preset's name";
        closeEditor();
    }
}
