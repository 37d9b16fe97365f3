// Base control: value rules with edits and links, tags, rectangles, tooltip and hint buffers,
// and what reaches the peer and the editor shell.
#include "ControlFakes.h"
#include "effect/tables/ProductTables.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace fakes;

namespace {

// A 30 x 30 knob at (10, 20) with no background, with tag 45 unless another is given.
ZYQBaseControl* makeControl(int32_t tag = 45) {
    return new ZYQBaseControl(ZYQRect{10, 20, 40, 50}, tag, nullptr, kZYQViewKnob);
}

TEST(BaseControl, SetValueClampsAndIgnoresValuesThatAreNotFinite) {
    // The cases run in order on one control: finite values are clamped to 0 … 1, while NaN and
    // infinity leave the 0.25 set by the third case.
    struct Case {
        double in;
        double expected;
    } cases[] = {{1.7, 1.}, {-3., 0.}, {0.25, 0.25}, {NAN, 0.25}, {INFINITY, 0.25}};
    Log log;
    auto peer = attachPeer(makeControl(), log);
    ZYQBaseControl* control = peer->ZYQEngineTextEdit::control;
    control->setValue(0.25);
    for (const Case& c : cases) {
        control->setValue(c.in);
        EXPECT_EQ(control->getValue(), c.expected) << "input " << c.in;
    }
}

TEST(BaseControl, InitialValueComesFromFactoryPresetZeroOrTheParameterDefault) {
    double preset[40] = {};
    // Tag 3 reads factory preset 0; tag 45 lies past the 40 slots read here and falls back to the
    // parameter default.
    getFactoryPreset(0, preset, nullptr, nullptr);
    std::unique_ptr<ZYQBaseControl> three(makeControl(3));
    std::unique_ptr<ZYQBaseControl> outside(makeControl(45));
    EXPECT_EQ(three->getValue(), preset[3]);
    EXPECT_EQ(three->getDefaultValue(), getParameterDefault(3));
    EXPECT_EQ(outside->getValue(), getParameterDefault(45));
}

TEST(BaseControl, OpenEditKeepsTheValueButStillUpdatesTheLinkedControl) {
    std::unique_ptr<ZYQBaseControl> control(makeControl());
    std::unique_ptr<ZYQBaseControl> mirror(makeControl());
    control->setLinkedControl(mirror.get());
    control->setValue(0.6);
    // During an edit, setValue keeps 0.6 but still pushes the kept 0.6 to the mirror, overwriting
    // its 0.9.
    control->beginEdit();
    mirror->setValue(0.9);
    control->setValue(0.2);
    EXPECT_EQ(control->getValue(), 0.6);
    EXPECT_EQ(mirror->getValue(), 0.6);
    control->endEdit();
    control->setValue(0.2);
    EXPECT_EQ(mirror->getValue(), 0.2);
    // A NaN is dropped before it reaches the linked control.
    control->setValue(NAN);
    EXPECT_EQ(mirror->getValue(), 0.2);
}

TEST(BaseControl, ControlsLinkedToEachOtherDoNotPassTheValueBack) {
    Log log;
    auto peerA = attachPeer(makeControl(), log);
    std::unique_ptr<ZYQBaseControl> b(makeControl());
    ZYQBaseControl* a = peerA->ZYQEngineTextEdit::control;
    a->setLinkedControl(b.get());
    b->setLinkedControl(a);
    // The links form a loop, yet each setValue passes on once and then stops.
    a->setValue(0.3);
    EXPECT_EQ(b->getValue(), 0.3);
    b->setValue(0.7);
    EXPECT_EQ(a->getValue(), 0.7);
    // a's peer hears each value once, and b asks it to redraw once per pass.
    EXPECT_EQ(log, (Log{"setValue 0.3", "redraw", "setValue 0.7", "redraw"}));
}

TEST(BaseControl, EditNestingCountsDownToZeroAndTellsThePeerEveryTime) {
    Log log;
    auto peer = attachPeer(makeControl(), log);
    ZYQBaseControl* control = peer->ZYQEngineTextEdit::control;
    control->beginEdit();
    control->beginEdit();
    control->endEdit();
    EXPECT_TRUE(control->isEditing());
    control->endEdit();
    EXPECT_FALSE(control->isEditing());
    // An endEdit at zero still tells the peer, but the count does not go below zero.
    control->endEdit();
    EXPECT_FALSE(control->isEditing());
    EXPECT_EQ(log, (Log{"begin", "begin", "end", "end", "end"}));
}

TEST(BaseControl, ResetAndSetValueAndNotifyAreCompleteEdits) {
    Log log;
    auto peer = attachPeer(makeControl(45), log);
    ZYQBaseControl* control = peer->ZYQEngineTextEdit::control;
    control->setDefaultValue(0.4);
    // resetToDefault logs begin, valueChanged and end, then a redraw.
    control->resetToDefault();
    EXPECT_EQ(log, (Log{"begin", "valueChanged 0.4", "end", "redraw"}));
    log.clear();
    control->setValueAndNotify(0.8);
    // setValueAndNotify sets the value before the begin, valueChanged and end sequence.
    EXPECT_EQ(log, (Log{"setValue 0.8", "begin", "valueChanged 0.8", "end"}));
}

TEST(BaseControl, NegativeTagsAreIgnored) {
    Log log;
    auto peer = attachPeer(makeControl(45), log);
    ZYQBaseControl* control = peer->ZYQEngineTextEdit::control;
    // -1 is dropped with no log entry; 7 is applied and reported.
    control->setTag(-1);
    control->setTag(7);
    EXPECT_EQ(control->getTag(), 7);
    EXPECT_EQ(log, (Log{"tag 7"}));
}

TEST(BaseControl, ScaleUsesTheConstructionSizeFromTheCurrentCorner) {
    Log log;
    auto peer = attachPeer(makeControl(), log);
    ZYQBaseControl* control = peer->ZYQEngineTextEdit::control;
    control->setViewSize({100, 100, 110, 110});
    log.clear();
    // Scale 2 doubles the 30 x 30 construction size, not the 10 x 10 set just before, from the
    // corner (100, 100): 100 + 60 = 160.
    control->setScale(2.);
    EXPECT_EQ(RecordingPeer::rectText(control->getViewSize()), "100,100,160,160");
    EXPECT_EQ(RecordingPeer::rectText(control->getMouseableArea()), "100,100,160,160");
    EXPECT_EQ(log, (Log{"size 100,100,160,160", "mouseable 100,100,160,160"}));
}

TEST(BaseControl, TooltipAndHintAreCutOnCharacterBoundaries) {
    std::unique_ptr<ZYQBaseControl> control(makeControl());
    // The tooltip keeps at most 511 bytes.
    control->setTooltip(std::string(600, 'a').c_str());
    EXPECT_EQ(std::strlen(control->getTooltipText()), 511u);
    // 254 ASCII bytes and a two-byte character do not fit in 255: the character goes whole.
    control->setHint((std::string(254, 'b') + "\xC3\xA9").c_str());
    EXPECT_EQ(std::string(control->getHintText()), std::string(254, 'b'));
    // 510 bytes plus a three-byte character would make 513, so the character is dropped and 510
    // remain.
    control->setTooltip((std::string(510, 'c') + "\xE2\x82\xAC").c_str());
    EXPECT_EQ(std::strlen(control->getTooltipText()), 510u);
}

TEST(BaseControl, NullTooltipOrHintEmptiesAnExistingTextOnly) {
    Log log;
    auto peer = attachPeer(makeControl(), log);
    ZYQBaseControl* control = peer->ZYQEngineTextEdit::control;
    // With no text to empty, nothing reaches the peer.
    control->setTooltip(nullptr);
    control->setHint(nullptr);
    EXPECT_TRUE(log.empty());
    control->setTooltip("tip");
    control->setHint("hint");
    control->setTooltip(nullptr);
    control->setHint(nullptr);
    EXPECT_EQ(log, (Log{"tooltip tip", "hint hint", "tooltip ", "hint "}));
    EXPECT_STREQ(control->getHintText(), "");
}

TEST(BaseControl, ParameterEditsGoThroughTheOwnerContainersEngine) {
    Log log;
    RecordingEngine engine(log);
    FakeContainer container(&engine, {}, log);
    std::unique_ptr<ZYQBaseControl> loose(makeControl());
    loose->beginParameterEdit(3);
    ASSERT_TRUE(container.addView(makeControl()));
    log.clear();
    // Only the contained control's calls are checked; they reach the container's engine with the
    // parameter id.
    container.controls[0]->beginParameterEdit(3);
    container.controls[0]->endParameterEdit(3);
    EXPECT_EQ(log, (Log{"engine begin 3", "engine end 3"}));
}

TEST(BaseControl, BackgroundIsRetainedAndReleased) {
    FakeBitmap first(10, 10), second(10, 10);
    {
        ZYQBaseControl control({0, 0, 10, 10}, 45, &first, kZYQViewKnob);
        // The bitmap starts with its own count of 1; the control adds one, drops it when the
        // background is replaced, and drops the second bitmap's when the control is destroyed.
        EXPECT_EQ(first.references, 2);
        control.setBackground(nullptr);
        control.setBackground(&second);
        EXPECT_EQ(first.references, 1);
        EXPECT_EQ(second.references, 2);
    }
    EXPECT_EQ(second.references, 1);
}

}  // namespace
