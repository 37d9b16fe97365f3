// The product panel as it opens: what it asks of the editor shell, the front controls at their
// places with their bitmaps, kinds and tooltips, the rear panel's contents, and a screenshot.
#include "PanelFixture.h"

#include "effect/tables/ProductTables.h"
#include "gui/engine/ZYQAnimKnob.h"
#include "gui/engine/ZYQTextLabelKick.h"
#include "gui/engine/ZYQWebsiteLinkButton.h"
#include "gui/product/GuiStatics.h"

using namespace panel;

namespace {

TEST_F(PanelTest, StartsClosedAtTheNormalSize) {
    // Before open, the panel rect already has the frame's normal size.
    EXPECT_EQ(panel->rect.right, 814.);
    EXPECT_EQ(panel->rect.bottom, 183.);
    EXPECT_EQ(panel->getRearPanelState(), kRearPanelClosed);
}

TEST_F(PanelTest, OpenAsksTheShellForBackgroundKnobModeAndTwoContainers) {
    // Starting from knob mode 1 shows that opening the panel sets it to 0.
    gKnobMode = 1;
    panel->open();
    // Both containers are created, but only the first, the front one, is added. The second becomes
    // the rear panel and stays unattached until it is opened.
    const Log expected = {
        "setBackground",      "setKnobMode 0", "createViewContainer 0,0,814,183", "addView 0",
        "createViewContainer 0,0,814,183",
    };
    EXPECT_EQ(engine.log, expected);
    EXPECT_EQ(gKnobMode, 0);
    EXPECT_TRUE(viewOf(panel->getFrontContainer())->isAttached());
    EXPECT_FALSE(viewOf(panel->getRearPanel())->isAttached());
    EXPECT_EQ(viewOf(panel->getRearPanel())->getBackgroundColor(), VSTGUI::CColor(25, 25, 25, 230));
}

TEST_F(PanelTest, WithoutAFrameOpenMakesNoControls) {
    // With no frame, createViewContainer returns null, so the panel has no containers or controls.
    // The setParameter calls below must cope with that.
    engine.frame = nullptr;
    panel->open();
    EXPECT_EQ(panel->getFrontContainer(), nullptr);
    EXPECT_EQ(panel->getFrontControl(kOutput), nullptr);
    panel->setParameter(kOutput, 0.3);
    panel->setParameter(kOutputMeterId, 0.5);
    panel->setParameter(kGuiMessageRearPanelOpen, 1.);
    panel->setParameter(kGuiMessageBrowserOpen, 1.);
    // The rear panel message still changes state and asks for a height of 366, which is twice 183.
    EXPECT_EQ(panel->getRearPanelState(), kRearPanelOpen);
    EXPECT_EQ(engine.log.back(), "setSize 814 366");
}

// One front control as expected: tag, kind, bitmap id (-1 for none), rect in points, and tooltip.
struct Placed {
    int32_t tag;
    ZYQViewKind kind;
    int32_t bitmapId;
    double x, y, width, height;
    const char* tooltip;
};

// In the order they are stacked in the front container.
const Placed kPlaced[] = {
    {0, kZYQViewOnOffButton, 11510, 32, 30, 35, 35, "EQ all:\nTurns the whole EQ on or off."},
    {7, kZYQViewOnOffButton, 11518, 689, 30, 35, 35, "SAT:\nEngages the output saturator/limiter."},
    {6, kZYQViewKnob, 11562, 661, 68, 90, 90, "OUTput:\nSets the output level."},
    {41, kZYQViewCustomControl, 11515, 757, 46, 12, 88, "Output level meter."},
    {8, kZYQViewOnOffButton, 11540, 90, 30, 35, 35, "HPF:\nTurns the low cut filter on or off."},
    {9, kZYQViewKnob, 11541, 63, 68, 90, 90, "HPFfreq:\nSets the low cut frequency."},
    {12, kZYQViewOnOffButton, 11543, 240, 30, 35, 35, "LF:\nTurns the low shelf on or off."},
    {14, kZYQViewOnOffButton, 11579, 165, 95, 35, 35, "LFHiQ:\nLow shelf link/Hi-Q mode."},
    {13, kZYQViewKnob, 11544, 149, 20, 67, 67, "LFfreq:\nLow shelf frequency."},
    {15, kZYQViewKnob, 11571, 213, 68, 90, 90, "LFgain:\nLow shelf gain."},
    {16, kZYQViewOnOffButton, 11548, 390, 30, 35, 35, "MF:\nTurns the mid band on or off."},
    {21, kZYQViewOnOffButton, 11514, 315, 95, 35, 35, "MFAutoQ:\nAutomatic Q gain-compensation."},
    {17, kZYQViewKnob, 11574, 448, 20, 67, 67, "MFfreq:\nMid frequency."},
    {20, kZYQViewKnob, 11549, 299, 20, 67, 67, "MFQ:\nMid Q/bandwidth."},
    {23, kZYQViewKnob, 11573, 362, 68, 90, 90, "MFgain:\nMid gain."},
    {18, kZYQViewOnOffButton, 11552, 464, 96, 34, 34, "MFHz*10:\nExtends the mid frequency range x10."},
    {24, kZYQViewOnOffButton, 11581, 539, 30, 35, 35, "HF:\nTurns the high shelf on or off."},
    {26, kZYQViewOnOffButton, 11516, 614, 95, 35, 35, "HFHiQ:\nHigh shelf link/Hi-Q mode."},
    {25, kZYQViewKnob, 11553, 598, 20, 67, 67, "HFfreq:\nHigh shelf frequency."},
    {27, kZYQViewKnob, 11575, 511, 68, 90, 90, "HFgain:\nHigh shelf gain."},
    {46, kZYQViewKickButton, -1, 350, 165, 116, 15, "Click to open the Rear Panel."},
};

TEST_F(PanelTest, FrontControlsSitAtTheirPlacesOneFrameLarge) {
    openPanel();
    // Child i of the front container must match row i of kPlaced, so the order is checked as well
    // as the contents.
    const auto controls = controlsOf(panel->getFrontContainer());
    ASSERT_EQ(controls.size(), std::size(kPlaced));
    for (size_t i = 0; i < std::size(kPlaced); ++i) {
        const Placed& p = kPlaced[i];
        SCOPED_TRACE("tag " + std::to_string(p.tag));
        ZYQBaseControl* control = controls[i];
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->getTag(), p.tag);
        EXPECT_EQ(control->getViewKind(), p.kind);
        // Each view is one bitmap frame in size. For example, 11510 is 70 by 140 pixels, or 35 by
        // 70 points, which makes two 35-point frames and a 35 by 35 view.
        EXPECT_EQ(control->getBackground(), p.bitmapId < 0 ? nullptr : getGuiBitmap(p.bitmapId));
        const ZYQRect& r = control->getViewSize();
        EXPECT_EQ(r.left, p.x);
        EXPECT_EQ(r.top, p.y);
        EXPECT_EQ(r.getWidth(), p.width);
        EXPECT_EQ(r.getHeight(), p.height);
        EXPECT_STREQ(control->getTooltipText(), p.tooltip);
        // Only tags below kParamCount are looked up through getFrontControl.
        if (p.tag < kParamCount) {
            EXPECT_EQ(panel->getFrontControl(p.tag), control);
        }
    }
}

TEST_F(PanelTest, KnobsResetToTheirParameterDefaults) {
    openPanel();
    // Each of the nine knobs resets to the default of its own parameter.
    for (int32_t tag : {6, 9, 13, 15, 17, 20, 23, 25, 27}) {
        auto* knob = dynamic_cast<ZYQAnimKnob*>(panel->getFrontControl(tag));
        ASSERT_NE(knob, nullptr) << tag;
        EXPECT_EQ(knob->getDefaultValue(), getParameterDefault(tag)) << tag;
    }
}

TEST_F(PanelTest, KnobDragCoversTheRangeOverItsDragLength) {
    // Knobs of 500 points and of 250 points; Shift divides by the fine factor.
    const struct {
        int32_t tag;
        double up;
        bool fine;
        double change;
    } cases[] = {{6, 100, false, 0.2}, {13, 100, false, 0.4}, {6, 100, true, 0.1}, {17, 100, true, 0.04}};
    openPanel();
    for (const auto& c : cases) {
        ZYQBaseControl* knob = panel->getFrontControl(c.tag);
        // 0.3 leaves room for each change without reaching the top of the range.
        knob->setValue(0.3);
        const ZYQRect& r = knob->getViewSize();
        // The press lands 10 points inside the knob's rect, so the knob itself takes the drag.
        const ZYQPoint start{r.left + 10, r.top + 10};
        const int32_t buttons = kZYQLeftButton | (c.fine ? kZYQShift : 0);
        knob->onMouseDown(start, buttons);
        knob->onMouseMoved({start.x, start.y - c.up}, buttons);
        knob->onMouseUp({start.x, start.y - c.up}, buttons);
        EXPECT_NEAR(knob->getValue(), 0.3 + c.change, 1e-9) << c.tag << (c.fine ? " fine" : "");
    }
}

std::string rectText(const ZYQRect& r) {
    return number(r.left) + "," + number(r.top) + "," + number(r.right) + "," + number(r.bottom);
}

std::string colourText(const ZYQColor& c) {
    return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue) + "," +
           std::to_string(c.alpha);
}

TEST_F(PanelTest, RearPanelHoldsTheCloserThenTheLabelsAndTheLink) {
    openPanel();
    struct Expected {
        int32_t tag;
        const char* rect;
        const char* text;
        double fontSize;
        ZYQColor color;
    };
    const ZYQColor bright = makeZYQColor(240, 240, 240, 255);
    const ZYQColor panelText = makeZYQColor(208, 196, 182, 255);
    // The first control covers the whole rear panel. Every label uses the closer's tag 47, so a
    // click on any of them closes the panel. Entries without text are checked only for tag and
    // rect.
    const Expected expected[] = {
        {47, "0,0,814,201", nullptr, 0, {}},
        {47, "257,30,557,64", "ZYQ Lumenta", 26, bright},
        {47, "347,70,467,84", "v.1.9.0 intel", 10, panelText},
        {47, "357,115,457,129", "by:", 12, panelText},
        {48, "307,140,507,156", nullptr, 0, {}},
        {47, "307,230,507,244", "VST PlugIn Technology by Steinberg", 10, bright},
        {47, "307,160,507,176", "Process latency: 0 samples (0.00 ms)", 10, panelText},
    };
    const auto controls = controlsOf(panel->getRearPanel());
    ASSERT_EQ(controls.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const Expected& e = expected[i];
        SCOPED_TRACE(std::to_string(i));
        ASSERT_NE(controls[i], nullptr);
        EXPECT_EQ(controls[i]->getTag(), e.tag);
        EXPECT_EQ(rectText(controls[i]->getViewSize()), e.rect);
        if (e.text) {
            auto* label = dynamic_cast<ZYQTextLabelKick*>(controls[i]);
            ASSERT_NE(label, nullptr);
            EXPECT_STREQ(label->getText(), e.text);
            EXPECT_STREQ(label->getTooltipText(), "Click to close the Rear Panel.");
            ASSERT_NE(label->getFont(), nullptr);
            EXPECT_STREQ(label->getFont()->getName(), "Arial");
            EXPECT_EQ(label->getFont()->getSize(), e.fontSize);
            EXPECT_EQ(colourText(label->getTextColor()), colourText(e.color));
        }
    }
    EXPECT_EQ(controls[0]->getViewKind(), kZYQViewKickButton);
    EXPECT_STREQ(controls[0]->getTooltipText(), "Click to close the Rear Panel.");
    // Row 4, tag 48, is the link button.
    auto* link = dynamic_cast<ZYQWebsiteLinkButton*>(controls[4]);
    ASSERT_NE(link, nullptr);
    // The maker's one address, as the product tables give it.
    ZYQDesignerInfo maker{};
    getDesignerInfo(0, &maker);
    // The link must equal the maker's web address from getDesignerInfo as well as the fixed text
    // checked next.
    EXPECT_STREQ(link->getLink(), maker.webAddress);
    EXPECT_STREQ(link->getLink(), "https://www.zyqsonics.example/");
    EXPECT_STRNE(link->getTooltipText(), "");
}

TEST_F(PanelTest, ScreenshotsOfFrontAndRearPanel) {
    openPanel();
    // The EQ all and HPF switches and the meter are set so the front screenshot shows them on and
    // lit. The file is written relative to the working directory.
    panel->setParameter(kEqAll, 1.);
    panel->setParameter(kHpf, 1.);
    panel->setParameter(kOutputMeterId, 0.4);
    auto* platform = VSTGUI::HeadlessFrame::of(frame);
    EXPECT_TRUE(platform->writePNG("panel-front.png"));
    // These values are sent before the rear panel opens, so the second screenshot is taken after
    // the panel has handled them.
    panel->setParameter(kOutputSampleRateId, 0.048);
    panel->setParameter(kOutputLatencyId, 0.001);
    panel->setParameter(kGuiMessageRearPanelOpen, 1.);
    EXPECT_TRUE(platform->writePNG("panel-rear.png"));
}

}  // namespace
