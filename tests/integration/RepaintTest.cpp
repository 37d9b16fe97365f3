// The plug-in's editor in a real X11 window, driven by pointer events that the X server routes
// to the window under the pointer (XTest), as a user's mouse does. After each sequence of user
// actions the window's pixels must equal what a full repaint of the same state draws: nothing
// left behind by a partial redraw, no area the editor did not draw.
#include "EditorOnX11.h"

#include "platform/FilePreferencesProvider.h"
#include "platform/FilePreferencesStore.h"

#include <cairo.h>

#include <filesystem>

namespace fs = std::filesystem;
using namespace ZYQsonics::Host;
using namespace ZYQsonics::Testing;

namespace {

// A user action. Positions are editor points at the zoom the editor has when the step runs; a
// negative coordinate counts from the editor's right or bottom edge.
struct Step {
    enum Kind { Move, Click, DoubleClick, Wheel, Drag, Wait, Reopen } kind;
    double x = 0.;
    double y = 0.;
    int amount = 0;  // wheel notches (negative: down), drag distance in pixels, wait in ms
};

Step moveTo(double x, double y) { return {Step::Move, x, y, 0}; }
Step click(double x, double y) { return {Step::Click, x, y, 0}; }
Step doubleClick(double x, double y) { return {Step::DoubleClick, x, y, 0}; }
Step wheel(double x, double y, int notches) { return {Step::Wheel, x, y, notches}; }
// Presses at the point, moves the pointer by (pixels, pixels / 3) in small steps, releases.
Step drag(double x, double y, int pixels) { return {Step::Drag, x, y, pixels}; }
Step wait(int milliseconds) { return {Step::Wait, 0., 0., milliseconds}; }
// The host closes the editor and opens a new one on the same instance.
Step reopen() { return {Step::Reopen, 0., 0., 0}; }

// Where things are, in editor points.
constexpr double kZoomX = 30., kZoomY = 13.;
constexpr double kGripX = -5., kGripY = -5.;
constexpr double kNameArrowX = 476., kNameArrowY = 12.;
constexpr double kConfigX = 800., kConfigY = 13.;
constexpr double kPluginInfoTabX = 610., kPluginInfoTabY = 67.;
constexpr double kSettingsTabX = 200., kSettingsTabY = 67.;
// With news the strip has three tabs.
constexpr double kNewsSettingsTabX = 138., kNewsTabX = 675.;
constexpr double kAX = 203., kBX = 229., kABY = 38.;
constexpr double kQuietX = 600., kQuietY = 40.;  // the bar's empty stretch: no control, no tooltip
// The zoom menu beside the percentage button (the editor is too short for it below): its
// items are 20 points high under a 4-point margin.
constexpr double kMenuX = 120.;
double menuItemY(int index) { return 7. + 4. + 20. * index + 10.; }

// The editor's size in pixels after a row's steps; 0: not checked.
struct Size {
    int width = 0;
    int height = 0;
};

struct Row {
    const char* name;
    std::vector<Step> steps;
    Size size = {};
    bool news = false;  // an update result with news is cached: the overlay has "Product news"
};

// A cached update check that found version 1.10.0, with a paragraph of news.
const char* const kNewsResult =
    "u2|1|1|10|0|20261101|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0"
    "|20:dl.zyqsonics.example|77:Version 1.10 draws the editor faster. It also brings two new factory presets.|0:|0:|0:";

// Stores or removes the cached result in the plug-in's preferences (the test's own
// configuration folder), merged into the file as the plug-in itself writes it.
bool cacheNews(bool present)
{
    ZYQsonics::FilePreferencesStore store(ZYQsonics::defaultPreferencesFolder() + "/com.zyqsonics.lumenta.plist");
    if (present)
        store.set("updres", std::string(kNewsResult));
    else
        store.remove("updres");
    return store.synchronize();
}

const Row kRows[] = {
    {"wheel up five notches", {wheel(kZoomX, kZoomY, 5)}},
    {"wheel down to 70 %", {wheel(kZoomX, kZoomY, -7)}, {570, 165}},
    {"wheel up then down", {wheel(kZoomX, kZoomY, 8), wheel(kZoomX, kZoomY, -8)}},
    {"menu 150 % then 100 %",
     {click(kZoomX, kZoomY), click(kMenuX, menuItemY(4)), click(kZoomX, kZoomY), click(kMenuX, menuItemY(2))}},
    {"menu 70 %", {click(kZoomX, kZoomY), click(kMenuX, menuItemY(0))}, {570, 165}},
    {"70 % kept when the editor opens again", {wheel(kZoomX, kZoomY, -7), reopen()}, {570, 165}},
    {"wheel up to 175 %", {wheel(kZoomX, kZoomY, 15)}, {1424, 411}},
    {"menu 175 %", {click(kZoomX, kZoomY), click(kMenuX, menuItemY(5))}, {1424, 411}},
    {"175 % kept when the editor opens again", {click(kZoomX, kZoomY), click(kMenuX, menuItemY(5)), reopen()},
     {1424, 411}},
    {"menu open then closed by the button", {click(kZoomX, kZoomY), click(kZoomX, kZoomY)}},
    {"double click on the percentage at 125 %", {wheel(kZoomX, kZoomY, 5), doubleClick(kZoomX, kZoomY)}, {814, 235}},
    {"double click on the percentage with the menu open",
     {wheel(kZoomX, kZoomY, 5), click(kZoomX, kZoomY), doubleClick(kZoomX, kZoomY)}, {814, 235}},
    {"corner grip up then down", {drag(kGripX, kGripY, 120), drag(kGripX, kGripY, -120)}},
    {"preset browser open and closed", {click(kNameArrowX, kNameArrowY), click(kNameArrowX, kNameArrowY)}},
    {"preset browser open at 125 %", {wheel(kZoomX, kZoomY, 5), click(kNameArrowX, kNameArrowY)}, {1015, 521}},
    {"preset browser opened and closed at 125 %",
     {wheel(kZoomX, kZoomY, 5), click(kNameArrowX, kNameArrowY), click(kNameArrowX, kNameArrowY)}, {1015, 293}},
    {"125 % chosen while the preset browser is open, browser closed",
     {click(kNameArrowX, kNameArrowY), wheel(kZoomX, kZoomY, 5), click(kNameArrowX, kNameArrowY)}, {1015, 293}},
    {"configuration overlay, plug-in information, closed",
     {click(kConfigX, kConfigY), click(kPluginInfoTabX, kPluginInfoTabY), click(kSettingsTabX, kSettingsTabY),
      click(kConfigX, kConfigY)}},
    {"configuration overlay at 150 %", {wheel(kZoomX, kZoomY, 10), click(kConfigX, kConfigY)}},
    {"news shown, settings, news again, closed",
     {click(kConfigX, kConfigY), click(kNewsSettingsTabX, kSettingsTabY), click(kNewsTabX, kSettingsTabY),
      click(kConfigX, kConfigY)}, {}, true},
    {"news at 125 %", {wheel(kZoomX, kZoomY, 5), click(kConfigX, kConfigY), click(kNewsTabX, kSettingsTabY)}, {}, true},
    {"tooltip shown and hidden", {moveTo(kZoomX, kZoomY), wait(2500), moveTo(kQuietX, kQuietY)}},
    {"A/B at 125 %", {wheel(kZoomX, kZoomY, 5), click(kBX, kABY), click(kAX, kABY), moveTo(kQuietX, kQuietY)}},
};

class RepaintOnX11 : public EditorOnX11 {
protected:
    void TearDown() override
    {
        // A row that failed half-way closes its editor as it is: with the preset browser open the
        // editor is taller, and the shared reset would click by the wrong zoom.
        closeEditorAtItsZoom();
        EditorOnX11::TearDown();
    }

    // The zoom by the editor's width: the preset browser makes the editor taller, not wider.
    double zoomByWidth() const { return frameWidth() / static_cast<double>(kEditorWidth); }

    // The root position of an editor point; a negative coordinate counts from the right or
    // bottom edge.
    std::pair<int, int> editorPoint(double x, double y) const
    {
        const double px = x < 0 ? frameWidth() + x * zoomByWidth() : x * zoomByWidth();
        const double py = y < 0 ? frameHeight() + y * zoomByWidth() : y * zoomByWidth();
        return rootPoint(static_cast<int>(px), static_cast<int>(py));
    }

    void perform(const Step& step)
    {
        if (step.kind == Step::Wait) {
            run(std::chrono::milliseconds(step.amount));
            return;
        }
        const auto [x, y] = editorPoint(step.x, step.y);
        pointerTo(x, y, 60ms);
        switch (step.kind) {
            case Step::Click:
                button(1, true);
                button(1, false, 400ms);  // longer than a double click's interval
                break;
            case Step::DoubleClick:
                button(1, true, 40ms);
                button(1, false, 40ms);
                button(1, true, 40ms);
                button(1, false, 400ms);
                break;
            case Step::Wheel:
                for (int i = 0; i < std::abs(step.amount); ++i) {
                    button(step.amount > 0 ? 4 : 5, true, 0ms);
                    button(step.amount > 0 ? 4 : 5, false, 80ms);
                }
                break;
            case Step::Drag: {
                button(1, true, 100ms);
                const int steps = 10;
                for (int i = 1; i <= steps; ++i)
                    pointerTo(x + step.amount * i / steps, y + step.amount * i / (3 * steps), 60ms);
                run(100ms);
                button(1, false, 200ms);
                break;
            }
            default:
                break;
        }
    }

    // The host closes the editor and opens a new one on the same instance.
    void reopenEditor()
    {
        settled();
        session->runLoop().unregisterTimer(outputValues.get());
        session->close();
        view->release();
        view = instance->controller()->createView(Steinberg::Vst::ViewType::kEditor);
        ASSERT_NE(view, nullptr);
        std::string error;
        session = std::make_unique<EditorSession>();
        ASSERT_TRUE(session->open(view, error)) << error;
        session->runLoop().registerTimer(outputValues.get(), OutputValueTimer::kIntervalMilliseconds);
    }

    void save(const Pixels& p, const std::string& name) const
    {
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, p.width, p.height);
        unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x)
                reinterpret_cast<uint32_t*>(data + y * stride)[x] = p.rgb[static_cast<size_t>(y) * p.width + x];
        cairo_surface_mark_dirty(surface);
        cairo_surface_write_to_png(surface, name.c_str());
        cairo_surface_destroy(surface);
    }
};

// The differing pixels of two captures of one size and their bounding box.
std::string differences(const Pixels& a, const Pixels& b)
{
    int count = 0, left = a.width, top = a.height, right = -1, bottom = -1;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            if (a.rgb[static_cast<size_t>(y) * a.width + x] != b.rgb[static_cast<size_t>(y) * a.width + x]) {
                ++count;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    if (count == 0)
        return {};
    return std::to_string(count) + " pixels differ within (" + std::to_string(left) + ", " + std::to_string(top) +
           ") to (" + std::to_string(right) + ", " + std::to_string(bottom) + ")";
}

}  // namespace

TEST_F(RepaintOnX11, EveryPixelEqualsAFullRepaintAfterEachSequenceOfActions)
{
    for (const Row& row : kRows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(cacheNews(row.news));
        ASSERT_NO_FATAL_FAILURE(openEditor());  // every row starts at 100 %
        // ... with the pointer resting where it shows nothing.
        perform(moveTo(kQuietX, kQuietY));
        settled();

        for (const Step& step : row.steps) {
            if (step.kind == Step::Reopen)
                ASSERT_NO_FATAL_FAILURE(reopenEditor());
            else
                perform(step);
        }
        const Pixels drawn = settled();
        const Pixels expected = fullyRepainted();

        if (row.size.width) {
            EXPECT_EQ(frameWidth(), row.size.width);
            EXPECT_EQ(frameHeight(), row.size.height);
        }
        const XWindowAttributes host = attributes(session->window()->nativeWindow());
        const XWindowAttributes frame = attributes(frameWindow());
        EXPECT_EQ(frame.width, host.width) << "the editor covers the host window";
        EXPECT_EQ(frame.height, host.height) << "the editor covers the host window";
        ASSERT_EQ(drawn.width, expected.width);
        ASSERT_EQ(drawn.height, expected.height);
        const std::string diff = differences(drawn, expected);
        EXPECT_TRUE(diff.empty()) << diff;
        if (!diff.empty() || std::getenv("ZYQ_KEEP_REPAINT_SHOTS")) {
            const std::string stem = (fs::temp_directory_path() / ("repaint-" + std::to_string(&row - kRows))).string();
            save(drawn, stem + "-drawn.png");
            save(expected, stem + "-full.png");
        }

        // The zoom is kept in the host's user defaults for the next editor: the last row leaves
        // 100 % for the tests that follow.
        if (&row == std::end(kRows) - 1) {
            backTo100Percent();
            EXPECT_EQ(frameWidth(), kEditorWidth);
        }
        closeEditorAtItsZoom();
    }
    EXPECT_TRUE(cacheNews(false));
}
