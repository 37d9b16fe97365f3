// Controls: edit nesting with the begin and end order of the listener, the sub-listeners and the
// frame's editor; tag changes; the default-value hook; value limits.
#include "HeadlessFixture.h"

#include "vstgui/CControl.h"
#include "vstgui/VSTGUIEditorInterface.h"

using namespace VSTGUI;
using namespace ZYQsonics::Testing;

namespace {

// One log is shared by both listeners and the editor, so its lines record the order of all
// callbacks together.
struct Log {
    std::vector<std::string> lines;
};

// Writes each callback as "name:event:tag". The tag is read at the time of the call, so tagWill
// shows the old tag and tagDid the new one.
class LoggingListener : public IControlListener {
public:
    LoggingListener(Log& log, std::string name) : log(log), name(std::move(name)) {}
    void valueChanged(CControl* c) override { add("valueChanged", c); }
    void controlBeginEdit(CControl* c) override { add("begin", c); }
    void controlEndEdit(CControl* c) override { add("end", c); }
    void controlTagWillChange(CControl* c) override { add("tagWill", c); }
    void controlTagDidChange(CControl* c) override { add("tagDid", c); }

private:
    void add(const std::string& what, CControl* c) {
        log.lines.push_back(name + ":" + what + ":" + std::to_string(c->getTag()));
    }
    Log& log;
    std::string name;
};

// Records the frame editor's beginEdit and endEdit with their index, which the tests expect to be
// the control's tag.
class LoggingEditor : public VSTGUIEditorInterface {
public:
    explicit LoggingEditor(Log& log) : log(log) {}
    void beginEdit(int32_t index) override { log.lines.push_back("editor:begin:" + std::to_string(index)); }
    void endEdit(int32_t index) override { log.lines.push_back("editor:end:" + std::to_string(index)); }
    Log& log;
};

// A CControl that can be instantiated, with nothing to draw.
class TestControl : public CControl {
public:
    using CControl::CControl;
    void draw(CDrawContext*) override {}
};

class ControlEdit : public HeadlessFrameTest {
protected:
    void SetUp() override {
        // The frame is given the logging editor, so the control's edits reach it.
        frame = new CFrame(CRect(0, 0, 200, 100), &editor);
        ASSERT_TRUE(frame->open(nullptr, PlatformType::kHeadless));
        platform = HeadlessFrame::of(frame);
        // The control has tag 7 and the main listener; the sub-listener is registered next, so it
        // is called after the main one.
        control = new TestControl(CRect(0, 0, 50, 50), &listener, 7);
        control->registerControlListener(&subListener);
        frame->addView(control);
    }

    // log is declared before the members that hold a reference to it, so it is constructed first.
    Log log;
    LoggingEditor editor{log};
    LoggingListener listener{log, "listener"};
    LoggingListener subListener{log, "sub"};
    TestControl* control = nullptr;
};

// Only the outermost begin and end report. Begins go listener, sub, editor, and ends come back in
// the reverse order.
TEST_F(ControlEdit, NestedEditsReportOneBeginAndOneEndInMirroredOrder) {
    control->beginEdit();
    control->beginEdit();
    control->valueChanged();
    control->endEdit();
    EXPECT_TRUE(control->isEditing());
    control->endEdit();
    EXPECT_FALSE(control->isEditing());
    // The extra end leaves the count at 0, not −1, and logs nothing.
    control->endEdit();  // an extra end is ignored
    EXPECT_EQ(control->getEditing(), 0);
    EXPECT_EQ(log.lines, (std::vector<std::string>{
                             "listener:begin:7", "sub:begin:7", "editor:begin:7",
                             "listener:valueChanged:7", "sub:valueChanged:7",
                             "editor:end:7", "sub:end:7", "listener:end:7"}));
}

TEST_F(ControlEdit, TagChangeIsAnnouncedBeforeAndAfter) {
    control->setTag(9);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"listener:tagWill:7", "sub:tagWill:7", "listener:tagDid:9",
                                                   "sub:tagDid:9"}));
}

// The hook is static, so each case installs its own or clears it, and the end of the test clears
// it again.
TEST_F(ControlEdit, DefaultValueHookDecidesWhetherAModifierClickResets) {
    control->setDefaultValue(0.25f);
    control->setValue(0.9f);
    struct Case {
        const char* name;
        bool hookInstalled;
        bool hookAnswer;
        int32_t buttons;
        bool expectReset;
    };
    const Case cases[] = {
        {"no hook, control click", false, false, kLButton | kControl, true},
        {"no hook, plain click", false, false, kLButton, false},
        {"hook refuses", true, false, kLButton | kControl, false},
        {"hook agrees to any click", true, true, kLButton, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        control->setValue(0.9f);
        // The value and the log are reset per case, so each case's count covers only its own
        // reset.
        log.lines.clear();
        if (c.hookInstalled)
            CControl::setCheckDefaultValueFunc([&](CControl*, CButtonState) { return c.hookAnswer; });
        else
            CControl::setCheckDefaultValueFunc(nullptr);
        EXPECT_EQ(control->checkDefaultValue(c.buttons), c.expectReset);
        EXPECT_FLOAT_EQ(control->getValue(), c.expectReset ? 0.25f : 0.9f);
        // Eight lines means a reset reports as a full edit: three begins, two valueChanged and
        // three ends, as in the nested-edit test.
        EXPECT_EQ(log.lines.size(), c.expectReset ? 8u : 0u) << "a reset is one complete edit";
    }
    CControl::setCheckDefaultValueFunc(nullptr);
}

TEST_F(ControlEdit, ValueIsClampedToTheRangeAndNaNIgnored) {
    control->setMin(-1.f);
    control->setMax(2.f);
    const std::pair<float, float> cases[] = {{1.5f, 1.5f}, {3.f, 2.f}, {-4.f, -1.f}};
    // With the range −1 to 2, 3 clamps to 2 and −4 clamps to −1.
    for (auto [in, out] : cases) {
        control->setValue(in);
        EXPECT_FLOAT_EQ(control->getValue(), out) << in;
    }
    // NaN leaves the previous value of −1.
    control->setValue(std::nanf(""));
    EXPECT_FLOAT_EQ(control->getValue(), -1.f);
    // Normalized 0.5 maps to −1 + 0.5·(2 − (−1)) = 0.5.
    control->setValueNormalized(0.5f);
    EXPECT_FLOAT_EQ(control->getValue(), 0.5f);
}

TEST_F(ControlEdit, FrameSizeChangeCanBeVetoedByTheEditor) {
    struct Vetoing : VSTGUIEditorInterface {
        // The editor allows any new size narrower than 500 points.
        bool beforeSizeChange(const CRect& newSize, const CRect&) override { return newSize.getWidth() < 500; }
    } vetoing;
    auto* other = new CFrame(CRect(0, 0, 100, 100), &vetoing);
    ASSERT_TRUE(other->open(nullptr, PlatformType::kHeadless));
    EXPECT_TRUE(other->setSize(300, 200));
    EXPECT_EQ(other->getViewSize(), CRect(0, 0, 300, 200));
    CRect platformSize;
    other->getPlatformFrame()->getSize(platformSize);
    // An accepted size also reaches the platform frame.
    EXPECT_EQ(platformSize, CRect(0, 0, 300, 200));
    // A width of 600 is refused, and both the view size and the return value show it.
    EXPECT_FALSE(other->setSize(600, 200));
    EXPECT_EQ(other->getViewSize(), CRect(0, 0, 300, 200));
    other->close();
}

TEST_F(ControlEdit, TooltipAttributeIsStoredWithItsTerminator) {
    control->setTooltipText("Gain");
    uint32_t size = 0;
    ASSERT_TRUE(control->getAttributeSize(kCViewTooltipAttribute, size));
    // "Gain" has 4 bytes, and the stored size of 5 includes the terminator.
    EXPECT_EQ(size, 5u);
    char text[8] = {};
    uint32_t outSize = 0;
    ASSERT_TRUE(control->getAttribute(kCViewTooltipAttribute, sizeof(text), text, outSize));
    EXPECT_STREQ(text, "Gain");
    // A 2-byte buffer cannot hold the text, so the call fails.
    EXPECT_FALSE(control->getAttribute(kCViewTooltipAttribute, 2, text, outSize)) << "buffer too small";
}

}  // namespace
