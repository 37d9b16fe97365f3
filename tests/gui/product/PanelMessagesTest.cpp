// The product panel at work: values from the controller reach the right control (meter and
// latency texts included), control edits go out through the shell, and the GUI messages open
// and close the rear panel and follow the browser and the overlays.
#include "PanelFixture.h"

#include "gui/engine/ZYQMovieBitmap.h"
#include "gui/product/LumentaPanelTexts.h"
#include "platform/Platform.h"

using namespace panel;

namespace {

// Each tag gets its own value, 0.25 + tag / 100 (tag 6 gets 0.31). A value that lands on another
// tag's control therefore fails the comparison for one of the two tags.
TEST_F(PanelTest, ParameterValuesReachTheControlOfTheirTag) {
    openPanel();
    const int32_t tags[] = {0, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 20, 21, 23, 24, 25, 26, 27};
    for (int32_t tag : tags)
        panel->setParameter(tag, 0.25 + tag / 100.);
    // Reading back only after every write means a later write that overwrote an earlier tag's
    // control is caught as well.
    for (int32_t tag : tags)
        EXPECT_DOUBLE_EQ(panel->getFrontControl(tag)->getValue(), 0.25 + tag / 100.) << tag;
}

// The ids listed are expected to have no front control. Setting them must leave every front value,
// the engine log and the rear panel state as they were.
TEST_F(PanelTest, SpareAndUnknownIdsChangeNothing) {
    openPanel();
    const auto before = controlsOf(panel->getFrontContainer());
    std::vector<double> values;
    // Values are pushed in the order of before, so index i pairs each control with its earlier
    // value.
    for (ZYQBaseControl* control : before)
        values.push_back(control->getValue());
    for (int32_t id : {19, 22, 1, 5, 10, 28, 39, 40, 44, 46, 47, 48, 50, 116, -1})
        panel->setParameter(id, 0.77);
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(before[i]->getValue(), values[i]) << before[i]->getTag();
    // An empty log means no id produced an edit, a view change or a resize through the shell.
    EXPECT_TRUE(engine.log.empty());
    EXPECT_EQ(panel->getRearPanelState(), kRearPanelClosed);
}

// The cases sit on either side of each step boundary. Values far above 1, such as 3.0, stay on the
// top step, 7.
TEST(MeterStepTest, PeakValuesMapToTheStepsOfTheirDecibelBands) {
    const std::pair<double, int32_t> cases[] = {
        {0., 0},   {0.04, 0},  {0.0499, 0}, {0.05, 1},  {0.1255, 1}, {0.126, 2}, {0.25, 2}, {0.26, 3},
        {0.353, 3}, {0.36, 4}, {0.4, 4},    {0.445, 4}, {0.446, 5},  {0.4999, 5}, {0.5, 6}, {0.7, 6},
        {0.71, 7}, {3., 7},
    };
    for (const auto& [value, step] : cases)
        EXPECT_EQ(meterStepForPeakValue(value), step) << value;
}

TEST_F(PanelTest, MeterShowsTheStepOfThePeak) {
    openPanel();
    auto* meter = dynamic_cast<ZYQMovieBitmap*>(panel->getFrontControl(kOutputMeterId));
    ASSERT_NE(meter, nullptr);
    // Before any peak arrives, the meter shows frame 0.
    EXPECT_EQ(meter->getValue(), 0.);
    // The peaks are not in rising order, so the meter must follow a falling peak (0.5 then 0.4)
    // rather than hold the highest one.
    const std::pair<double, int32_t> cases[] = {{0.5, 6}, {0.4, 4}, {0.04, 0}, {2., 7}};
    for (const auto& [value, frame] : cases) {
        panel->setParameter(kOutputMeterId, value);
        // The control value is the frame over 7. Peak 0.5 gives step 6, which is a value of 6/7
        // and frame index 6.
        EXPECT_DOUBLE_EQ(meter->getValue(), frame / 7.) << value;
        EXPECT_EQ(meter->frameIndex(), frame) << value;
    }
}

// Milliseconds are latency / rate × 1000 with two decimals. 1000 / 48000 gives 20.833…, shown as
// 20.83, and 441 / 44100 gives exactly 10.00. A rate of 0 prints 0.00 ms instead of dividing.
TEST(LatencyTextTest, SamplesAndMilliseconds) {
    const struct {
        int32_t latency;
        double rate;
        const char* text;
    } cases[] = {
        {1000, 48000., "Process latency: 1000 samples (20.83 ms)"},
        {1000, 0., "Process latency: 1000 samples (0.00 ms)"},
        {0, 44100., "Process latency: 0 samples (0.00 ms)"},
        {441, 44100., "Process latency: 441 samples (10.00 ms)"},
    };
    for (const auto& c : cases) {
        char text[128];
        // The buffer size is passed so the formatter knows how much it may write.
        formatLatencyText(text, sizeof text, c.latency, c.rate);
        EXPECT_STREQ(text, c.text);
    }
}

TEST_F(PanelTest, LatencyAndSampleRateUpdateTheRearPanelText) {
    openPanel();
    EXPECT_STREQ(panel->getLatencyText(), "Process latency: 0 samples (0.00 ms)");
    panel->setParameter(kOutputLatencyId, 0.001);
    // With no sample rate sent yet, the text uses 44100 Hz: 1000 / 44100 s is 22.68 ms.
    EXPECT_STREQ(panel->getLatencyText(), "Process latency: 1000 samples (22.68 ms)");
    panel->setParameter(kOutputSampleRateId, 0.048);
    EXPECT_STREQ(panel->getLatencyText(), "Process latency: 1000 samples (20.83 ms)");
    panel->setParameter(kOutputSampleRateId, 0.);
    EXPECT_STREQ(panel->getLatencyText(), "Process latency: 1000 samples (0.00 ms)");
    // Rounded to whole samples.
    panel->setParameter(kOutputLatencyId, 0.0000444);
    EXPECT_STREQ(panel->getLatencyText(), "Process latency: 44 samples (0.00 ms)");
}

// Ordinary tags send their own id with the edited value. Tag 46 sends parameter 114 at 1, and only
// while the rear panel is closed. Tags 47 and 48 send parameter 115 at 1, and only while it is
// open. Tags 41, 19 and 110 send nothing.
TEST_F(PanelTest, ControlEditsGoOutThroughTheShell) {
    openPanel();
    const struct {
        int32_t tag;
        bool rearOpen;
        const char* sent;
    } cases[] = {
        {0, false, "editParameter 0 0.5"},     {27, false, "editParameter 27 0.5"},
        {46, false, "editParameter 114 1"},    {46, true, nullptr},
        {47, true, "editParameter 115 1"},     {47, false, nullptr},
        {48, true, "editParameter 115 1"},     {48, false, nullptr},
        {41, false, nullptr},                  {19, false, nullptr},
        {110, false, nullptr},
    };
    for (const auto& c : cases) {
        // The GUI message sets the rear state directly. The log is cleared after it, so its
        // addView or removeView is not counted against the edit.
        panel->setParameter(c.rearOpen ? kGuiMessageRearPanelOpen : kGuiMessageRearPanelClose, 1.);
        engine.log.clear();
        panel->valueChanged(c.tag, 0.5);
        EXPECT_EQ(engine.log, c.sent ? Log{c.sent} : Log{}) << c.tag << (c.rearOpen ? " open" : " closed");
    }
}

// Repeating a message in the state it asks for must not add or remove the view again. A close
// while already closed logs nothing at all.
TEST_F(PanelTest, RearPanelMessagesAddAndRemoveItOnce) {
    openPanel();
    panel->setParameter(kGuiMessageRearPanelClose, 1.);
    EXPECT_TRUE(engine.log.empty());
    panel->setParameter(kGuiMessageRearPanelOpen, 1.);
    panel->setParameter(kGuiMessageRearPanelOpen, 1.);
    EXPECT_EQ(engine.log, Log{"addView 1"});
    EXPECT_EQ(panel->getRearPanelState(), kRearPanelOpen);
    EXPECT_TRUE(viewOf(panel->getRearPanel())->isAttached());
    panel->setParameter(kGuiMessageRearPanelClose, 1.);
    panel->setParameter(kGuiMessageRearPanelClose, 1.);
    EXPECT_EQ(engine.log, (Log{"addView 1", "removeView 1"}));
    EXPECT_EQ(panel->getRearPanelState(), kRearPanelClosed);
    EXPECT_FALSE(viewOf(panel->getRearPanel())->isAttached());
}

// Opening the browser grows both the panel and the rear panel to 366 high and keeps the width at
// 814. Closing it returns them to 183. Front mouse input follows the last browser or config
// message. For example, a config close re-enables it while the browser is still open, and a
// browser open disables it again without a resize.
TEST_F(PanelTest, BrowserAndOverlayMessagesResizeAndBlockTheFront) {
    openPanel();
    auto* front = viewOf(panel->getFrontContainer());
    auto* rear = viewOf(panel->getRearPanel());
    const struct {
        int32_t message;
        const char* sent;
        double height;
        bool frontMouse;
    } steps[] = {
        {kGuiMessageBrowserOpen, "setSize 814 366", 366, false},
        {kGuiMessageConfigClosed, nullptr, 366, true},
        // Already tall: no second resize, but the front stops taking the mouse again.
        {kGuiMessageBrowserOpen, nullptr, 366, false},
        {kGuiMessageBrowserClosed, "setSize 814 183", 183, true},
        {kGuiMessageBrowserClosed, nullptr, 183, true},
        {kGuiMessageConfigOpen, nullptr, 183, false},
        {kGuiMessageConfigClosed, nullptr, 183, true},
    };
    for (const auto& s : steps) {
        engine.log.clear();
        panel->setParameter(s.message, 1.);
        EXPECT_EQ(engine.log, s.sent ? Log{s.sent} : Log{}) << s.message;
        // rect.bottom is compared with the height, so the panel's top edge is expected at 0.
        EXPECT_EQ(panel->rect.bottom, s.height) << s.message;
        EXPECT_EQ(rear->getViewSize().getHeight(), s.height) << s.message;
        EXPECT_EQ(front->getMouseEnabled(), s.frontMouse) << s.message;
    }
}

// RecordingOpener collects the addresses opened while the ScopedOpener is alive. In the expected
// log, each click first sends an edit (114 to open, 115 to close), and only then is the view added
// or removed.
TEST_F(PanelTest, ClicksOpenAndCloseTheRearPanelThroughTheController) {
    ZYQsonics::RecordingOpener opener;
    ZYQsonics::ScopedOpener scoped(&opener);
    engine.echo = true;
    openPanel();
    auto* platform = VSTGUI::HeadlessFrame::of(frame);
    platform->click(VSTGUI::CPoint(400, 172));
    EXPECT_EQ(panel->getRearPanelState(), kRearPanelOpen);
    // A label closes it.
    platform->click(VSTGUI::CPoint(400, 40));
    EXPECT_EQ(panel->getRearPanelState(), kRearPanelClosed);
    // The maker link opens the address and closes the panel.
    platform->click(VSTGUI::CPoint(400, 172));
    // The link click must hand kZYQDefaultLink to the opener exactly once and also close the
    // panel.
    platform->click(VSTGUI::CPoint(407, 148));
    EXPECT_EQ(opener.urls, std::vector<std::string>{kZYQDefaultLink});
    EXPECT_EQ(panel->getRearPanelState(), kRearPanelClosed);
    // The empty rear panel closes it too.
    platform->click(VSTGUI::CPoint(400, 172));
    platform->click(VSTGUI::CPoint(20, 20));
    EXPECT_EQ(panel->getRearPanelState(), kRearPanelClosed);
    // Three open and close cycles, each an edit followed by the matching view change.
    const Log expected = {"editParameter 114 1", "addView 1",    "editParameter 115 1", "removeView 1",
                          "editParameter 114 1", "addView 1",    "editParameter 115 1", "removeView 1",
                          "editParameter 114 1", "addView 1",    "editParameter 115 1", "removeView 1"};
    EXPECT_EQ(engine.log, expected);
}

TEST_F(PanelTest, ClickingASwitchEditsItsParameter) {
    openPanel();
    // The switch starts at 0 so the click has a known result: it moves to 1.
    panel->setParameter(kEqAll, 0.);
    auto* platform = VSTGUI::HeadlessFrame::of(frame);
    platform->click(VSTGUI::CPoint(49, 47));
    // The expected edit names parameter 0 with the switch's new value.
    EXPECT_EQ(engine.log, Log{"editParameter 0 1"});
    EXPECT_EQ(panel->getFrontControl(kEqAll)->getValue(), 1.);
}

// After close, the getters return null. Values sent for a control, the meter or the latency must
// be ignored rather than reach a freed control, and the latency text becomes empty.
TEST_F(PanelTest, CloseForgetsTheControls) {
    openPanel();
    panel->close();
    EXPECT_EQ(panel->getFrontContainer(), nullptr);
    EXPECT_EQ(panel->getRearPanel(), nullptr);
    EXPECT_EQ(panel->getFrontControl(kOutput), nullptr);
    panel->setParameter(kOutput, 0.5);
    panel->setParameter(kOutputMeterId, 0.5);
    panel->setParameter(kOutputLatencyId, 0.001);
    EXPECT_STREQ(panel->getLatencyText(), "");
}

}  // namespace
