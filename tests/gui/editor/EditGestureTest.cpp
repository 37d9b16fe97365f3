/*
 * Tests how the editor turns control edits into host edits and undo steps. The recording
 * controller logs each host call and the test editor logs each undo step as strings. Together they
 * show that nested begins on one tag collapse into a single edit, and an edit made during a value
 * dispatch joins the open gesture. They also show that a direct edit becomes a single undo step,
 * that bad values and tags change nothing, and that close or a tag change settles open edits.
 */
#include "EditorFixture.h"

#include "effect/tables/ProductTables.h"
#include "vstgui/CControl.h"

#include <cmath>

namespace ZYQsonics::test {

using Strings = std::vector<std::string>;

namespace {

// A bare control whose beginEdit, valueChanged, endEdit and setTag reach the editor as its
// listener.
class TestControl : public VSTGUI::CControl {
public:
    TestControl(VSTGUI::IControlListener* listener, int32_t tag) : CControl(VSTGUI::CRect(0, 0, 10, 10), listener, tag) {}
};

}  // namespace

// Drops the calls made while the controller and editor were built, so each test sees only its own.
class EditGestures : public EditorFixture {
protected:
    void SetUp() override
    {
        EditorFixture::SetUp();
        controller->calls.clear();
    }
};

// Tag 9, the followed tag below, must be automatable or plain for its edits to reach the host.
TEST_F(EditGestures, ParameterNineIsAHostParameter)
{
    EXPECT_NE(getParameterFlags(9) & (kParamAutomatable | kParamPlain), 0);
}

// A begin or end on a tag that is already open is counted, not forwarded.
TEST_F(EditGestures, NestedBeginsMakeOneHostEditAndOneUndoStep)
{
    engine()->beginEdit(5);
    engine()->beginEdit(5);
    engine()->endEdit(5);
    engine()->endEdit(5);
    EXPECT_EQ(controller->calls, (Strings{"begin 5", "end 5"}));
    EXPECT_EQ(editor->undo, (Strings{"gesture begin", "gesture end"}));
}

// While tag 5 is dragged, the panel's value change edits 9. That edit gets its own begin, set and
// perform inside the open gesture, and its end follows the end of 5, so one undo step covers both.
TEST_F(EditGestures, EditMadeDuringADragJoinsTheDrag)
{
    TestControl knob(editor, 5);
    editor->panel()->editTag = 5;
    editor->panel()->followTag = 9;
    knob.beginEdit();
    knob.setValue(0.5f);
    knob.valueChanged();
    knob.endEdit();
    EXPECT_EQ(controller->calls, (Strings{"begin 5", "begin 9", "set 9", "perform 9", "end 5", "end 9"}));
    EXPECT_EQ(editor->undo, (Strings{"gesture begin", "gesture end"}));
}

// An edit made outside a value dispatch gets its whole host edit at once. Its single-change undo
// step nests inside the open gesture.
TEST_F(EditGestures, EditOutsideADispatchIsASingleChangeInsideTheGesture)
{
    engine()->beginEdit(5);
    editor->editParameter(9, 0.3);
    engine()->endEdit(5);
    EXPECT_EQ(controller->calls, (Strings{"begin 5", "begin 9", "set 9", "perform 9", "end 9", "end 5"}));
    EXPECT_EQ(editor->undo, (Strings{"gesture begin", "single begin", "single end", "gesture end"}));
}

// NaN and infinity are dropped entirely. Tag 110, outside the registered 0 to 39 and 41 to 43, is
// only set, yet still makes a single undo step. Tag 9 gets the full host edit.
TEST_F(EditGestures, RoadsOfSingleEdits)
{
    struct Case {
        int32_t id;
        double value;
        Strings calls;
        Strings undo;
    };
    const Case cases[] = {
        {9, std::nan(""), {}, {}},
        {9, INFINITY, {}, {}},
        {110, 1.0, {"set 110"}, {"single begin", "single end"}},
        {9, 0.25, {"begin 9", "set 9", "perform 9", "end 9"}, {"single begin", "single end"}},
    };
    for (const Case& c : cases) {
        controller->calls.clear();
        editor->undo.clear();
        editor->editParameter(c.id, c.value);
        EXPECT_EQ(controller->calls, c.calls) << "id " << c.id << " value " << c.value;
        EXPECT_EQ(editor->undo, c.undo) << "id " << c.id << " value " << c.value;
    }
}

// Tags 60 and -1 lie outside the parameter range, and the end on 7 has no begin, so none reach the
// host or the undo log.
TEST_F(EditGestures, TagsOutsideTheParameterRangeChangeNothing)
{
    engine()->beginEdit(60);
    engine()->endEdit(-1);
    engine()->endEdit(7);  // unbalanced
    EXPECT_TRUE(controller->calls.empty());
    EXPECT_TRUE(editor->undo.empty());
}

// These tags get no host begin or end, but 41 is still set while followed. The undo count is 8
// because the three tag pairs and the knob's drag each open and close one gesture.
TEST_F(EditGestures, TagsThatAreNoWritableHostParameterMakeNoHostEdit)
{
    // A click on the meter (41, read only) and on the rear-panel opener and closer (46, 47).
    for (int32_t tag : {41, 46, 47}) {
        engine()->beginEdit(tag);
        engine()->endEdit(tag);
    }
    TestControl knob(editor, 5);
    editor->panel()->editTag = 5;
    editor->panel()->followTag = 41;
    knob.beginEdit();
    knob.valueChanged();
    knob.endEdit();
    EXPECT_EQ(controller->calls, (Strings{"begin 5", "set 41", "end 5"}));
    EXPECT_EQ(editor->undo.size(), 8u) << "each is still a gesture of its own";
}

// Close ends the host edits in the order they began, then closes the one gesture both belonged to.
TEST_F(EditGestures, CloseEndsOpenHostEditsAndTheGesture)
{
    ASSERT_TRUE(openHeadless());
    controller->calls.clear();
    engine()->beginEdit(3);
    engine()->beginEdit(7);
    editor->close();
    EXPECT_EQ(controller->calls, (Strings{"begin 3", "begin 7", "end 3", "end 7"}));
    EXPECT_EQ(editor->undo, (Strings{"gesture begin", "gesture end"}));
}

// takeHostGesture is false with no dispatch running and true each time it is asked during one.
// Edit 9 is begun only once, and it ends after 5, with no set or perform because nothing changes
// the value.
TEST_F(EditGestures, PluginSideChangeDuringADispatchJoinsTheGesture)
{
    TestControl knob(editor, 5);
    std::vector<bool> answers;
    editor->panel()->onValueChanged = [&](int32_t) {
        answers.push_back(editor->takeHostGesture(9));
        answers.push_back(editor->takeHostGesture(9));
    };
    EXPECT_FALSE(editor->takeHostGesture(9));  // no dispatch running
    knob.beginEdit();
    knob.valueChanged();
    knob.endEdit();
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    EXPECT_EQ(controller->calls, (Strings{"begin 5", "begin 9", "end 5", "end 9"}));
}

// setTag ends the edit on the old tag and begins it on the new one, so the later endEdit closes 4.
TEST_F(EditGestures, TagChangeMovesTheOpenEdit)
{
    TestControl knob(editor, 3);
    knob.beginEdit();
    knob.setTag(4);  // the control tells its listener before and after
    EXPECT_EQ(controller->calls, (Strings{"begin 3", "end 3", "begin 4"}));
    // The move passes through an empty gesture; a gesture stays open on the new tag.
    EXPECT_EQ(editor->undo, (Strings{"gesture begin", "gesture end", "gesture begin"}));
    knob.endEdit();
    EXPECT_EQ(controller->calls.back(), "end 4");
}

}  // namespace ZYQsonics::test
