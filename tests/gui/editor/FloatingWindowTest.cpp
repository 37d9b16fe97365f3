/*
 * Tests how the editor opens, places, sizes and closes floating windows for view containers, on a
 * headless frame with headless windows whose screens each test may set. The fixture opens the
 * editor, makes one free 100 x 80 container, and opens each window through the engine with a
 * recording listener and a config whose close tag is 7. A user close therefore shows up as the
 * change (7, 1.0) in the panel log. Each open window has a record in openFloatingWindows; a closed
 * one moves to closedFloatingWindows and is deleted on the next idle tick or when the editor
 * closes, so records() counts both lists.
 */
#include "EditorFixture.h"

#include "gui/editor/FloatingWindowPlacement.h"
#include "gui/editor/ZYQFloatingWindow.h"
#include "gui/engine/ZYQColor.h"
#include "gui/engine/ZYQViewContainer.h"
#include "vstgui/HeadlessFloatingWindow.h"

#include <cmath>
#include <functional>

namespace ZYQsonics::test {

using VSTGUI::CPoint;
using VSTGUI::CRect;
using VSTGUI::HeadlessFloatingWindow;
using VSTGUI::Screen;

// Keeps every container the editor reports closed, in order, and can run onClosed from inside the
// report, so a test can close again, reopen or close the editor while the notification is still
// under way.
class RecordingListener : public IZYQFloatingWindowListener {
public:
    void floatingWindowClosed(ZYQViewContainer* container) override
    {
        closed.push_back(container);
        if (onClosed)
            onClosed();
    }
    std::vector<ZYQViewContainer*> closed;
    std::function<void()> onClosed;
};

class FloatingWindows : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        ASSERT_TRUE(openHeadless());
        container = editor->createViewContainer({0, 0, 100, 80});
    }
    void TearDown() override
    {
        // The screen list is static on HeadlessFloatingWindow and outlives the fixture, so it is
        // set back to one 1920 x 1080 screen before the base teardown; left as a test set it, it
        // would shift placement in later tests.
        HeadlessFloatingWindow::setScreens({{CRect(0, 0, 1920, 1080), CRect(0, 0, 1920, 1080)}});
        EditorFixture::TearDown();
    }
    // The config is taken by value and its address handed on, so each call passes its own copy;
    // the defaults give close tag 7 and the point (40, 50).
    bool open(ZYQViewContainer* shown, ZYQFloatingWindowConfig config = closeTagSeven(), ZYQPoint where = {40, 50})
    {
        return engine()->openFloatingWindow(shown, &config, &listener, where);
    }
    static ZYQFloatingWindowConfig closeTagSeven()
    {
        ZYQFloatingWindowConfig config;
        config.closeTag = 7;
        return config;
    }
    // The first record still open, or null once no window is open.
    ZYQFloatingWindow* record() { return editor->openFloatingWindows.empty() ? nullptr : editor->openFloatingWindows[0]; }
    HeadlessFloatingWindow* window(ZYQFloatingWindow* shown)
    {
        // Null when the record's window is not a headless one.
        return dynamic_cast<HeadlessFloatingWindow*>(shown->window.get());
    }
    size_t closeTagsSent()
    {
        size_t count = 0;
        for (const auto& change : editor->panel()->changes)
            count += change == std::make_pair(7, 1.0);
        return count;
    }
    size_t records() { return editor->openFloatingWindows.size() + editor->closedFloatingWindows.size(); }

    ZYQViewContainer* container = nullptr;
    RecordingListener listener;
};

TEST_F(FloatingWindows, RefusalsLeaveNoRecordBehind)
{
    ZYQViewContainer* empty = editor->createViewContainer({0, 0, 0, 20});
    ZYQViewContainer* attached = editor->createViewContainer({0, 0, 50, 50});
    engine()->addView(attached);
    ZYQViewContainer* nested = editor->createViewContainer({0, 0, 50, 50});
    ZYQViewContainer* outer = editor->createViewContainer({0, 0, 60, 60});
    outer->addChildContainer(nested);
    ZYQFloatingWindowConfig otherKind;
    otherKind.kind = 1;
    struct Case {
        const char* name;
        ZYQViewContainer* shown;
        ZYQFloatingWindowConfig config;
    };
    const Case cases[] = {
        {"no container", nullptr, {}},        {"kind other than 0", container, otherKind},
        {"0 x 20 points", empty, {}},         {"attached to the editor", attached, {}},
        {"inside another container", nested, {}},
    };
    for (const Case& c : cases) {
        // A refused open must leave neither an open nor a parked record.
        EXPECT_FALSE(open(c.shown, c.config)) << c.name;
        EXPECT_EQ(records(), 0u) << c.name;
    }

    ASSERT_TRUE(open(container));
    // A container that is already shown is refused, and no second record is made.
    EXPECT_FALSE(open(container)) << "the same container twice";
    EXPECT_EQ(records(), 1u);
}

TEST_F(FloatingWindows, ScaleAndSize)
{
    struct Case {
        double editorZoom;
        double configScale;
        ZYQRect content;
        double width;
        double height;
        double frameZoom;
    };
    // Each size is the content times the chosen scale: the config's scale when it is set, else the
    // editor's zoom. 100 x 80 at zoom 2 gives 200 x 160; a 20000 x 10 container at 2 would be
    // 40000 wide and is held at 32767, while its height 20 and the frame zoom 2 keep the full
    // scale.
    const Case cases[] = {
        {2.0, 0.0, {0, 0, 100, 80}, 200, 160, 2.0},         // the editor's zoom
        {2.0, 1.5, {0, 0, 100, 80}, 150, 120, 1.5},         // the config's own scale
        {1.0, 2.0, {0, 0, 20000, 10}, 32767, 20, 2.0},      // an X window side ends at 32767 pixels
        {1.0, INFINITY, {0, 0, 100, 80}, 100, 80, 1.0},     // a scale out of range draws at 1
    };
    for (const Case& c : cases) {
        editor->setZoom(c.editorZoom);
        ZYQViewContainer* shown = editor->createViewContainer(c.content);
        const ZYQColor red{0xFF, 0, 0, 0xFF, 0xFF, 0, 0};
        shown->setBackgroundColor(&red);
        ZYQFloatingWindowConfig config;
        config.scale = c.configScale;
        ASSERT_TRUE(open(shown, config)) << c.configScale;
        // back() is the window just opened, since each case adds one and none is closed.
        ZYQFloatingWindow* shownRecord = editor->openFloatingWindows.back();
        EXPECT_EQ(window(shownRecord)->getWidth(), c.width);
        EXPECT_EQ(window(shownRecord)->getHeight(), c.height);
        EXPECT_EQ(shownRecord->frame->getWidth(), c.width);
        EXPECT_EQ(shownRecord->frame->getZoom(), c.frameZoom);
        EXPECT_TRUE(window(shownRecord)->isOrderedFront());
        EXPECT_TRUE(engine()->isFloatingWindowOpen(shown));
    }

    // The container fills the scaled window: its far corner is drawn at the window's.
    VSTGUI::HeadlessFrame* frame = VSTGUI::HeadlessFrame::of(editor->openFloatingWindows[0]->frame);
    // The first window is the 200 x 160 one; its last pixel, at column 199 and row 159, lies at
    // row times stride plus 4 bytes per column in the cairo image data, and must carry the
    // container's background.
    cairo_surface_t* surface = frame->render();
    const auto* pixels = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(pixels + 159 * stride + 4 * 199), 0xFFFF0000u);
}

TEST_F(FloatingWindows, KeepOnScreenUsesTheWorkAreaOfTheScreenMostlyCovered)
{
    // The left screen's work area starts 30 points down, so a top above 30 is pushed down; the
    // right screen's work area is the whole screen.
    const Screen left{CRect(0, 0, 1920, 1080), CRect(0, 30, 1920, 1080)};
    const Screen right{CRect(1920, 0, 3840, 1080), CRect(1920, 0, 3840, 1080)};
    struct Case {
        const char* name;
        std::vector<Screen> screens;
        CPoint where;
        double width;
        double height;
        CPoint expected;
    };
    // Worked cases: 1900 + 200 ends past 1920, so x becomes 1920 − 200 = 1720; 1050 + 100 ends
    // past 1080, so y becomes 980; a window from 1800 to 2100 has 120 points on the left screen
    // and 180 on the right, so the right work area is used and x moves to 1920. With no screens
    // the point comes back as given.
    const Case cases[] = {
        {"inside", {left}, {100, 100}, 200, 100, {100, 100}},
        {"past the right edge", {left}, {1900, 100}, 200, 100, {1720, 100}},
        {"past the left edge", {left}, {-50, 100}, 200, 100, {0, 100}},
        {"wider than the work area", {left}, {100, 100}, 2500, 100, {0, 100}},
        {"under the top panel", {left}, {100, 10}, 200, 100, {100, 30}},
        {"past the bottom", {left}, {100, 1050}, 200, 100, {100, 980}},
        {"taller than the work area", {left}, {100, 100}, 200, 2000, {100, 30}},
        {"mostly on the second screen", {left, right}, {1800, 100}, 300, 100, {1920, 100}},
        {"beside every screen", {left, right}, {5000, 100}, 200, 100, {1720, 100}},
        {"no screens", {}, {5000, -40}, 200, 100, {5000, -40}},
    };
    for (const Case& c : cases) {
        const CPoint placed = keepOnScreen(c.screens, c.where, c.width, c.height);
        EXPECT_EQ(placed.x, c.expected.x) << c.name;
        EXPECT_EQ(placed.y, c.expected.y) << c.name;
    }

    HeadlessFloatingWindow::setScreens({left});
    // The default config keeps the window on screen: the 100-wide window asked for at 1900 is
    // placed at 1920 − 100 = 1820.
    ASSERT_TRUE(open(container, {}, {1900, 100}));
    EXPECT_EQ(window(record())->getTopLeft().x, 1820) << "placed through the editor";
    ZYQFloatingWindowConfig anywhere;
    anywhere.keepOnScreen = false;
    ZYQViewContainer* second = editor->createViewContainer({0, 0, 100, 80});
    ASSERT_TRUE(open(second, anywhere, {1900, 100}));
    EXPECT_EQ(window(editor->openFloatingWindows[1])->getTopLeft().x, 1900) << "not kept on screen";
}

TEST_F(FloatingWindows, UserCloseTellsTheListenerAndSendsTheCloseTagOnce)
{
    // Three ways a user can close a window; each runs against a freshly opened window, with the
    // listener and the panel log cleared first.
    const std::pair<const char*, std::function<void(ZYQFloatingWindow*)>> closes[] = {
        {"Escape in the frame", [](ZYQFloatingWindow* r) {
             VSTGUI::HeadlessFrame::of(r->frame)->pressKey(VSTGUI::VKEY_ESCAPE);
         }},
        {"Escape to the window", [this](ZYQFloatingWindow* r) { window(r)->pressEscape(); }},
        {"focus elsewhere", [this](ZYQFloatingWindow* r) { window(r)->loseFocus(); }},
    };
    for (const auto& [name, close] : closes) {
        listener.closed.clear();
        editor->panel()->changes.clear();
        ASSERT_TRUE(open(container)) << name;
        ZYQFloatingWindow* shown = record();
        // A nested close: the focus leaves while the listener hears about the close.
        listener.onClosed = [&] { window(shown)->loseFocus(); };
        // The loseFocus nested in the listener must not count as a second close: the checks below
        // expect one report and one close tag.
        close(shown);
        listener.onClosed = nullptr;
        EXPECT_EQ(listener.closed, std::vector<ZYQViewContainer*>{container}) << name;
        EXPECT_EQ(closeTagsSent(), 1u) << name;
        EXPECT_FALSE(engine()->isFloatingWindowOpen(container)) << name;
        EXPECT_FALSE(window(shown)->isOrderedFront()) << name;
        // The record lives until the next idle tick.
        EXPECT_EQ(editor->closedFloatingWindows, std::vector<ZYQFloatingWindow*>{shown}) << name;
        // The idle tick deletes the parked record, after which no record is left.
        editor->idle();
        EXPECT_EQ(records(), 0u) << name;
    }
}

TEST_F(FloatingWindows, CloseByCodeTellsNobody)
{
    ASSERT_TRUE(open(container));
    HeadlessFloatingWindow* shown = window(record());
    // The first close by code succeeds; the second finds nothing open and returns false.
    EXPECT_TRUE(engine()->closeFloatingWindow(container));
    EXPECT_FALSE(engine()->closeFloatingWindow(container));
    EXPECT_FALSE(engine()->isFloatingWindowOpen(container));
    EXPECT_FALSE(shown->isOrderedFront());
    // Escape on a window closed by code reaches no listener and sends no tag.
    shown->pressEscape();
    EXPECT_TRUE(listener.closed.empty());
    EXPECT_EQ(closeTagsSent(), 0u);
    // A window closed by code also parks its record until the next idle tick.
    EXPECT_EQ(editor->closedFloatingWindows.size(), 1u);
    // The container is free again: it can be shown once more.
    EXPECT_TRUE(open(container));
}

TEST_F(FloatingWindows, EditorCloseClosesAllWithoutCloseTags)
{
    ZYQViewContainer* second = editor->createViewContainer({0, 0, 30, 30});
    ZYQViewContainer* third = editor->createViewContainer({0, 0, 30, 30});
    ASSERT_TRUE(open(container));
    ASSERT_TRUE(open(second));
    bool reopened = true;
    // A reopen tried from inside the listener while the editor closes must be refused.
    listener.onClosed = [&] { reopened = open(third); };
    editor->close();
    // Both windows are reported, in the order they were opened, and their records are gone without
    // an idle tick.
    EXPECT_EQ(listener.closed, (std::vector<ZYQViewContainer*>{container, second}));
    EXPECT_FALSE(reopened) << "no window opens while the editor closes";
    EXPECT_EQ(closeTagsSent(), 0u);
    EXPECT_EQ(records(), 0u);
}

// A listener that closes the editor when it hears about a user close: the record is deleted
// once that close is done, not under it.
TEST_F(FloatingWindows, ListenerMayCloseTheEditorDuringAUserClose)
{
    ASSERT_TRUE(open(container));
    ZYQFloatingWindow* shown = record();
    // The hook clears itself before closing the editor, so it runs only once.
    listener.onClosed = [&] {
        listener.onClosed = nullptr;
        editor->close();
    };
    VSTGUI::VstKeyCode escape;
    escape.virt = VSTGUI::VKEY_ESCAPE;
    // Only the key press: the frame goes with the editor once the press is handled.
    VSTGUI::HeadlessFrame::of(shown->frame)->keyDown(escape);
    // One report, no records and no frame: the editor's close inside the listener finished, and
    // the record was deleted only after the key press returned.
    EXPECT_EQ(listener.closed.size(), 1u);
    EXPECT_EQ(records(), 0u);
    EXPECT_EQ(editor->getFrame(), nullptr);
}

}  // namespace ZYQsonics::test
