// A drag belongs to the control whose press began it, in the real X11 window: presses beside a
// control, other buttons and the wheel during a drag, and drag zooms that change the layout under
// the pointer. After each sequence the processor has every value the controller has, the host
// saw every change inside a begin and end edit, and the editor shows the controller's values.
#include "EditorOnX11.h"

#include "effect/tables/ParameterIds.h"
#include "host/StateStream.h"

#include "base/source/fstreamer.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <sstream>

using namespace ZYQsonics;
using namespace ZYQsonics::Testing;
using namespace Steinberg;

namespace {

// The edits the plug-in sends to the host, passed on to the host's own handler.
class RecordingHandler : public Vst::IComponentHandler {
public:
    struct Call {
        char kind;  // 'b' begin, 'p' perform, 'e' end
        Vst::ParamID id;
    };
    explicit RecordingHandler(Vst::IComponentHandler& inner) : inner(inner) {}

    tresult PLUGIN_API beginEdit(Vst::ParamID id) override
    {
        calls.push_back({'b', id});
        return inner.beginEdit(id);
    }
    tresult PLUGIN_API performEdit(Vst::ParamID id, Vst::ParamValue value) override
    {
        calls.push_back({'p', id});
        return inner.performEdit(id, value);
    }
    tresult PLUGIN_API endEdit(Vst::ParamID id) override
    {
        calls.push_back({'e', id});
        return inner.endEdit(id);
    }
    tresult PLUGIN_API restartComponent(int32 flags) override { return inner.restartComponent(flags); }
    tresult PLUGIN_API queryInterface(const TUID iid, void** obj) override
    {
        QUERY_INTERFACE(iid, obj, FUnknown::iid, Vst::IComponentHandler)
        QUERY_INTERFACE(iid, obj, Vst::IComponentHandler::iid, Vst::IComponentHandler)
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 PLUGIN_API addRef() override { return 1; }
    uint32 PLUGIN_API release() override { return 1; }

    // Every perform inside a begin and end of its parameter, every begin ended: empty when so.
    std::string unbalanced() const
    {
        std::map<Vst::ParamID, int> open;
        std::ostringstream out;
        for (const Call& call : calls) {
            int& count = open[call.id];
            if (call.kind == 'b')
                ++count;
            else if (call.kind == 'e' && count-- <= 0)
                out << "end of " << call.id << " without a begin; ";
            else if (call.kind == 'p' && count <= 0)
                out << "perform of " << call.id << " outside a begin and end; ";
        }
        for (const auto& [id, count] : open)
            if (count > 0)
                out << "begin of " << id << " never ended; ";
        return out.str();
    }
    bool performed(Vst::ParamID id) const
    {
        for (const Call& call : calls)
            if (call.kind == 'p' && call.id == id)
                return true;
        return false;
    }

    std::vector<Call> calls;

private:
    Vst::IComponentHandler& inner;
};

// What a row expects of a parameter; every parameter not named stays as it was.
struct Change {
    enum Kind { Up, Near } kind;
    int32_t id;
    double value = 0.;  // Near: the value afterwards
};
Change up(int32_t id) { return {Change::Up, id}; }
Change near(int32_t id, double value) { return {Change::Near, id, value}; }

// Editor points (at 100 %) of the controls the rows use. Knobs are 90 x 90 points.
struct Box {
    double left, top, right, bottom;
    double x() const { return (left + right) / 2; }
    double y() const { return (top + bottom) / 2; }
};
constexpr Box kHpfFreqKnob{63, 120, 153, 210};
constexpr Box kLfGainKnob{213, 120, 303, 210};
constexpr Box kMfGainKnob{362, 120, 452, 210};
constexpr Box kOutputKnob{661, 120, 751, 210};
constexpr Box kSatSwitch{689, 82, 724, 117};
constexpr double kLfGainLabelX = 258, kLfGainLabelY = 230;
constexpr double kBX = 229, kABY = 38;
constexpr double kZoomX = 30, kZoomY = 13;
constexpr double kQuietX = 600, kQuietY = 40;  // the bar's empty stretch
// The A / B indicator on the bar.
constexpr Box kABIndicator{190, 28, 242, 48};

class DragOwnershipOnX11 : public EditorOnX11 {
public:
    // Pixel of an editor point at the zoom the editor has now.
    int px(double points) const { return static_cast<int>(std::lround(points * zoom())); }
    // The first pixels outside a box: a pixel p lies inside when left <= p / zoom < right.
    int leftOf(const Box& b) const { return static_cast<int>(std::ceil(b.left * zoom())) - 1; }
    int rightOf(const Box& b) const { return static_cast<int>(std::ceil(b.right * zoom())); }
    int above(const Box& b) const { return static_cast<int>(std::ceil(b.top * zoom())) - 1; }
    int below(const Box& b) const { return static_cast<int>(std::ceil(b.bottom * zoom())); }

    // Pointer moves and buttons, at window pixels.
    void moveTo(int x, int y)
    {
        const auto [rx, ry] = rootPoint(x, y);
        pointerTo(rx, ry);
        at = {x, y};
    }
    // Moves in steps to the pixel, each step held for the given time.
    void glideTo(int x, int y, int steps = 8, std::chrono::milliseconds each = 40ms)
    {
        const auto [rx0, ry0] = rootPoint(at.first, at.second);
        const auto [rx1, ry1] = rootPoint(x, y);
        for (int i = 1; i <= steps; ++i)
            pointerTo(rx0 + (rx1 - rx0) * i / steps, ry0 + (ry1 - ry0) * i / steps, each);
        at = {x, y};
    }
    // Moves in steps to a root position (the screen's corner, say).
    void glideToRoot(int rootX, int rootY, int steps, std::chrono::milliseconds each)
    {
        const auto [rx0, ry0] = rootPoint(at.first, at.second);
        for (int i = 1; i <= steps; ++i)
            pointerTo(rx0 + (rootX - rx0) * i / steps, ry0 + (rootY - ry0) * i / steps, each);
    }
    void press(unsigned number = 1) { button(number, true, 100ms); }
    void release(unsigned number = 1) { button(number, false, 100ms); }
    void click(unsigned number) { press(number), release(number); }
    void wheelUp() { click(4); }
    // Wheel notches on the percentage: 5 % each.
    void zoomBy(int notches)
    {
        moveTo(px(kZoomX), px(kZoomY));
        for (int i = 0; i < notches; ++i) {
            button(4, true, 0ms);
            button(4, false, 80ms);
        }
        run(400ms);
    }
    // Presses the corner grip and drags it in the given steps, as a user's hand does.
    void dragGripToRoot(int rootX, int rootY)
    {
        moveTo(frameWidth() - 4, frameHeight() - 4);
        run(200ms);  // the grip comes up once the pointer rests over it
        press();
        glideToRoot(rootX, rootY, 20, 150ms);
        run(200ms);
        release();
    }

    std::pair<int, int> at{0, 0};
};

struct Row {
    const char* name;
    int zoomNotches;  // the zoom first set on the percentage: 5 % a notch
    std::function<void(DragOwnershipOnX11&)> actions;
    std::vector<Change> changes;
    int width = 0;  // the editor's width afterwards; 0: as before
    bool abUnchanged = false;  // the A / B indicator looks as before
};

using D = DragOwnershipOnX11;

const Row kRows[] = {
    // Presses beside a knob, then a drag across it: the knob does not move.
    {"press on the LF gain's label, drag up across the knob", 0,
     [](D& d) { d.moveTo(d.px(kLfGainLabelX), d.px(kLfGainLabelY)), d.press(), d.glideTo(d.px(kLfGainLabelX), d.px(110)), d.release(); },
     {}},
    {"press a pixel right of the LF gain knob, drag left across it", 0,
     [](D& d) { d.moveTo(d.rightOf(kLfGainKnob), d.px(kLfGainKnob.y())), d.press(), d.glideTo(d.px(200), d.px(130)), d.release(); },
     {}},
    {"press a pixel left of the LF gain knob, drag right across it", 0,
     [](D& d) { d.moveTo(d.leftOf(kLfGainKnob), d.px(kLfGainKnob.y())), d.press(), d.glideTo(d.px(310), d.px(130)), d.release(); },
     {}},
    {"press a pixel above the OUTPUT knob, drag down across it", 0,
     [](D& d) { d.moveTo(d.px(kOutputKnob.x()), d.above(kOutputKnob)), d.press(), d.glideTo(d.px(kOutputKnob.x() + 20), d.px(220)), d.release(); },
     {}},
    {"press a pixel below the OUTPUT knob, drag up across it", 0,
     [](D& d) { d.moveTo(d.px(kOutputKnob.x()), d.below(kOutputKnob)), d.press(), d.glideTo(d.px(kOutputKnob.x() + 30), d.px(125)), d.release(); },
     {}},
    {"a knob drag of 10 px, then a press a pixel right of it moved 2 px left and on", 0,
     [](D& d) {
         d.moveTo(d.px(kLfGainKnob.x()), d.px(kLfGainKnob.y())), d.press(), d.glideTo(d.px(kLfGainKnob.x()), d.px(kLfGainKnob.y()) - 10, 5), d.release();
         d.moveTo(d.rightOf(kLfGainKnob), d.px(162)), d.press(), d.glideTo(d.rightOf(kLfGainKnob) - 2, d.px(162), 2);
         d.glideTo(d.px(250), d.px(140)), d.release();
     },
     {near(kLfGain, 0.52)}},
    {"at 150 %: press a pixel right of the LF gain knob, drag left across it", 10,
     [](D& d) { d.moveTo(d.rightOf(kLfGainKnob), d.px(kLfGainKnob.y())), d.press(), d.glideTo(d.px(200), d.px(130)), d.release(); },
     {}},
    {"at 150 %: press a pixel above the OUTPUT knob, drag down across it", 10,
     [](D& d) { d.moveTo(d.px(kOutputKnob.x()), d.above(kOutputKnob)), d.press(), d.glideTo(d.px(kOutputKnob.x() + 20), d.px(220)), d.release(); },
     {}},

    // Other buttons during a drag: they click nothing, and the drag goes on to its release.
    {"right click on SAT during an OUTPUT drag", 0,
     [](D& d) {
         d.moveTo(d.px(kOutputKnob.x()), d.px(163)), d.press(), d.glideTo(d.px(kSatSwitch.x()), d.px(kSatSwitch.y()));
         d.click(3), d.glideTo(d.px(kSatSwitch.x()), d.px(80)), d.release();
     },
     {up(kOutput)}},
    {"middle click on SAT during an OUTPUT drag", 0,
     [](D& d) {
         d.moveTo(d.px(kOutputKnob.x()), d.px(163)), d.press(), d.glideTo(d.px(kSatSwitch.x()), d.px(kSatSwitch.y()));
         d.click(2), d.glideTo(d.px(kSatSwitch.x()), d.px(80)), d.release();
     },
     {up(kOutput)}},
    {"right click on the MF gain knob during an LF gain drag", 0,
     [](D& d) {
         d.moveTo(d.px(kLfGainKnob.x()), d.px(kLfGainKnob.y())), d.press(), d.glideTo(d.px(kMfGainKnob.x()), d.px(kMfGainKnob.y()));
         d.click(3), d.glideTo(d.px(kMfGainKnob.x() + 10), d.px(kMfGainKnob.y() - 20)), d.release();
     },
     {up(kLfGain)}},
    {"right click on B during an LF gain drag", 0,
     [](D& d) {
         d.moveTo(d.px(kLfGainKnob.x()), d.px(kLfGainKnob.y())), d.press(), d.glideTo(d.px(kBX), d.px(kABY));
         d.click(3), d.glideTo(d.px(kBX + 20), d.px(kABY - 10)), d.release();
     },
     {up(kLfGain)}, 0, true},
    {"right click on the percentage during an HPF frequency drag", 0,
     [](D& d) {
         d.moveTo(d.px(kHpfFreqKnob.x()), d.px(kHpfFreqKnob.y())), d.press(), d.glideTo(d.px(kZoomX), d.px(kZoomY));
         d.click(3), d.glideTo(d.px(kZoomX + 10), d.px(kZoomY)), d.release();
     },
     {up(kHpfFreq)}, kEditorWidth},
    {"the wheel over the MF gain knob during an LF gain drag", 0,
     [](D& d) {
         d.moveTo(d.px(kLfGainKnob.x()), d.px(kLfGainKnob.y())), d.press(), d.glideTo(d.px(kMfGainKnob.x()), d.px(kMfGainKnob.y()));
         d.wheelUp(), d.glideTo(d.px(kMfGainKnob.x() + 10), d.px(kMfGainKnob.y())), d.release();
     },
     {up(kLfGain)}},
    {"the drag's button let go first, the right button held on across a knob", 0,
     [](D& d) {
         d.moveTo(d.px(kLfGainKnob.x()), d.px(kLfGainKnob.y())), d.press(), d.glideTo(d.px(kLfGainKnob.x()), d.px(kLfGainKnob.y() - 20));
         d.press(3), d.release(1), d.glideTo(d.px(kMfGainKnob.x()), d.px(kMfGainKnob.y())), d.glideTo(d.px(kMfGainKnob.x() + 20), d.px(130));
         d.release(3);
     },
     {up(kLfGain)}},

    // The corner grip follows the pointer whatever the zoom does to the window under it.
    {"the corner grip from 100 % towards (400, 100)", 0, [](D& d) { const auto [x, y] = d.rootPoint(400, 100); d.dragGripToRoot(x, y); }, {}, 570},
    {"the corner grip from 150 % towards (400, 100)", 10, [](D& d) { const auto [x, y] = d.rootPoint(400, 100); d.dragGripToRoot(x, y); }, {}, 570},
    {"the corner grip from 200 % towards the screen's bottom-right corner", 20,
     [](D& d) {
         const Screen* screen = DefaultScreenOfDisplay(d.display);
         d.dragGripToRoot(WidthOfScreen(screen) - 1, HeightOfScreen(screen) - 1);
     },
     {}, 3256},
};

std::vector<double> processorValues(Host::PluginInstance& instance)
{
    Host::StateStream stream;
    std::vector<double> values;
    if (instance.component()->getState(&stream) != kResultOk)
        return values;
    const std::vector<uint8_t> bytes = stream.bytes();
    for (size_t at = 0; at + 8 <= bytes.size() && values.size() < 40; at += 8) {
        double value;
        std::memcpy(&value, bytes.data() + at, 8);  // little-endian, as the machine is
        values.push_back(value);
    }
    return values;
}

std::vector<double> controllerValues(Host::PluginInstance& instance)
{
    std::vector<double> values;
    for (Vst::ParamID id = 0; id < 40; ++id)
        values.push_back(instance.controller()->getParamNormalized(id));
    return values;
}

Pixels region(const Pixels& p, const Box& b)
{
    Pixels r;
    r.width = static_cast<int>(b.right - b.left);
    r.height = static_cast<int>(b.bottom - b.top);
    for (int y = static_cast<int>(b.top); y < static_cast<int>(b.bottom); ++y)
        for (int x = static_cast<int>(b.left); x < static_cast<int>(b.right); ++x)
            r.rgb.push_back(p.at(x, y));
    return r;
}

}  // namespace

TEST_F(DragOwnershipOnX11, ADragBelongsToTheControlItsPressBeganOn)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        openEditor();
        if (HasFatalFailure())
            return;
        RecordingHandler recorder(instance->componentHandler());
        instance->controller()->setComponentHandler(&recorder);
        if (row.zoomNotches)
            zoomBy(row.zoomNotches);
        const int widthBefore = frameWidth();
        moveTo(px(kQuietX), px(kQuietY));
        const Pixels ab = row.abUnchanged ? region(fullyRepainted(), kABIndicator) : Pixels();
        const std::vector<double> before = controllerValues(*instance);

        row.actions(*this);
        moveTo(px(kQuietX), px(kQuietY));
        run(600ms);  // highlights run out, the processor takes the last edits

        EXPECT_EQ(frameWidth(), row.width ? row.width : widthBefore);
        EXPECT_EQ(recorder.unbalanced(), "");
        const std::vector<double> after = controllerValues(*instance);
        for (int32_t id = 0; id < 40; ++id) {
            auto change = std::find_if(row.changes.begin(), row.changes.end(), [&](const Change& c) { return c.id == id; });
            if (change == row.changes.end()) {
                EXPECT_DOUBLE_EQ(after[id], before[id]) << "parameter " << id << " changed";
                EXPECT_FALSE(recorder.performed(id)) << "the host saw parameter " << id << " change";
            } else if (change->kind == Change::Up) {
                EXPECT_GT(after[id], before[id] + 0.01) << "parameter " << id << " went up";
            } else {
                EXPECT_NEAR(after[id], change->value, 0.005) << "parameter " << id;
            }
        }
        // The processor has what the controller has: the value of every edit it received, or,
        // for parameters it never received an edit of (-1), the one it started with.
        const std::vector<double> processor = processorValues(*instance);
        ASSERT_EQ(processor.size(), 40u);
        for (int32_t id = 0; id < 40; ++id)
            EXPECT_DOUBLE_EQ(processor[id] < 0. ? before[id] : processor[id], after[id]) << "parameter " << id;

        // The editor shows the controller's values: sending them to it again changes no pixel.
        const Pixels shown = fullyRepainted();
        if (row.abUnchanged) {
            EXPECT_TRUE(region(shown, kABIndicator) == ab) << "the A / B indicator changed";
        }
        for (Vst::ParamID id = 0; id < 40; ++id)
            instance->controller()->setParamNormalized(id, after[id]);
        run(200ms);
        EXPECT_TRUE(fullyRepainted() == shown) << "a control shows another value than the controller has";

        instance->controller()->setComponentHandler(&instance->componentHandler());
        closeEditor();
    }
}
