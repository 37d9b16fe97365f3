// Text editing with scripted keys: typing, selection, UTF-8, Return, Escape, Tab and focus loss,
// each ending in at most one commit (begin edit, value changed, end edit); the view following
// the cursor; pasting through the headless frame's clipboard.
#include "HeadlessFixture.h"

#include "vstgui/CMultiLineTextLabel.h"
#include "vstgui/CTextEdit.h"

#include <cairo.h>
#include <cstdint>
#include <functional>

using namespace VSTGUI;
using namespace ZYQsonics::Testing;

namespace {

// Records the order of listener calls in events and, on each valueChanged, the committed text in
// texts, so tests can check that a commit happened exactly once and with which text.
class CommitListener : public IControlListener {
public:
    void valueChanged(CControl* c) override {
        events.push_back("changed");
        // The cast holds only because this listener is attached to CTextEdit controls alone in
        // this file.
        texts.push_back(static_cast<CTextEdit*>(c)->getText().getString());
    }
    void controlBeginEdit(CControl*) override { events.push_back("begin"); }
    void controlEndEdit(CControl*) override { events.push_back("end"); }
    std::vector<std::string> events;
    std::vector<std::string> texts;
};

// Two edits stacked vertically, first at y 10..30 and second at y 50..70, so a click at (20,20)
// lands in first and Tab has a next edit to move to.
class TextEditing : public HeadlessFrameTest {
protected:
    void SetUp() override {
        HeadlessFrameTest::SetUp();
        // Both edits share one listener, so its lists mix the two; "old" is the text that Escape
        // must leave in place and that the paste cases start from.
        first = new CTextEdit(CRect(10, 10, 110, 30), &listener, 1, "old");
        second = new CTextEdit(CRect(10, 50, 110, 70), &listener, 2, "other");
        frame->addView(first);
        frame->addView(second);
    }
    CommitListener listener;
    CTextEdit* first = nullptr;
    CTextEdit* second = nullptr;
};

TEST_F(TextEditing, ClickTypeAndReturnCommitsOnce) {
    platform->click(CPoint(20, 20));
    ASSERT_NE(first->getPlatformTextEdit(), nullptr) << "a click opens the text field";
    EXPECT_EQ(frame->getFocusView(), first);
    platform->typeText("new");  // the whole text was selected, typing replaces it
    EXPECT_EQ(first->getText(), "old") << "the label keeps its text while editing";
    platform->pressKey(VKEY_RETURN);
    EXPECT_EQ(first->getPlatformTextEdit(), nullptr);
    EXPECT_TRUE(first->bWasReturnPressed);
    EXPECT_EQ(first->getText(), "new");
    // A single begin, changed, end triple shows that Return commits once, not once per typed
    // character.
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "changed", "end"}));
    // Return clears the focus rather than handing it to another view.
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

TEST_F(TextEditing, EscapeEndsEditingWithoutChange) {
    platform->click(CPoint(20, 20));
    platform->typeText("typed");
    platform->pressKey(VKEY_ESCAPE);
    EXPECT_EQ(first->getPlatformTextEdit(), nullptr);
    EXPECT_EQ(first->getText(), "old");
    // Escape drops the typed text, so the listener does not even hear a begin.
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(TextEditing, TabCommitsAndMovesTheFocusToTheNextEdit) {
    platform->click(CPoint(20, 20));
    platform->typeText("tabbed");
    // Tab commits first and opens second for editing; texts holds only "tabbed" because second is
    // never committed in this test.
    platform->pressKey(VKEY_TAB);
    EXPECT_EQ(first->getText(), "tabbed");
    EXPECT_EQ(frame->getFocusView(), second);
    EXPECT_NE(second->getPlatformTextEdit(), nullptr);
    EXPECT_EQ(listener.texts, (std::vector<std::string>{"tabbed"}));
}

TEST_F(TextEditing, ClickElsewhereLosesTheFocusAndCommits) {
    platform->click(CPoint(20, 20));
    platform->typeText("x");
    // (300,200) is outside both edits, so the click takes the focus away, and that commits.
    platform->click(CPoint(300, 200));
    EXPECT_EQ(first->getPlatformTextEdit(), nullptr);
    EXPECT_EQ(first->getText(), "x");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "changed", "end"}));
}

// The steps run in order on one open field, and each checks the field's text, not the label's,
// after its action.
TEST_F(TextEditing, SelectionAndCursorKeysWorkOnUTF8Characters) {
    platform->click(CPoint(20, 20));
    struct Step {
        const char* description;
        std::function<void()> action;
        const char* expected;
    };
    const Step steps[] = {
        {"type over the selection", [&] { platform->typeText("h\xC3\xA9llo"); }, "h\xC3\xA9llo"},
        {"backspace removes one character", [&] { platform->pressKey(VKEY_BACK); }, "h\xC3\xA9ll"},
        {"left twice then backspace removes the e-acute",
         [&] {
             // After the backspace the cursor is at the end of "h", e-acute, "ll"; two Lefts bring
             // it to just after the e-acute, so the cursor moves by whole characters even though
             // the e-acute is two bytes.
             platform->pressKey(VKEY_LEFT);
             platform->pressKey(VKEY_LEFT);
             platform->pressKey(VKEY_BACK);
         },
         "hll"},
        {"shift-home selects to the start, typing replaces it",
         [&] {
             // The cursor sits after "h" since the last backspace, so Shift+Home selects only "h",
             // and the typed character replaces it while "ll" stays.
             platform->pressKey(VKEY_HOME, MODIFIER_SHIFT);
             platform->typeText("\xE2\x82\xAC");
         },
         "\xE2\x82\xAC" "ll"},
        {"end and delete at the end do nothing", [&] {
             // End puts the cursor after the last character, where Delete has nothing to remove.
             platform->pressKey(VKEY_END);
             platform->pressKey(VKEY_DELETE);
         }, "\xE2\x82\xAC" "ll"},
    };
    for (const auto& step : steps) {
        step.action();
        // ASSERT stops the loop at the first step that closed the field, because the next line
        // would otherwise call through a null field.
        ASSERT_NE(first->getPlatformTextEdit(), nullptr);
        EXPECT_EQ(first->getPlatformTextEdit()->getText(), step.expected) << step.description;
    }
    platform->pressKey(VKEY_RETURN);
    EXPECT_EQ(first->getText(), "\xE2\x82\xAC" "ll");
}

TEST_F(TextEditing, DoubleClickStyleNeedsADoubleClick) {
    // In this style a single click does not open the field.
    first->setStyle(CTextEdit::kDoubleClickStyle);
    platform->click(CPoint(20, 20));
    EXPECT_EQ(first->getPlatformTextEdit(), nullptr);
    platform->click(CPoint(20, 20), kLButton | kDoubleClick);
    EXPECT_NE(first->getPlatformTextEdit(), nullptr);
}

TEST_F(TextEditing, RemovingAnEditingViewCommitsAndForgetsTheField) {
    platform->click(CPoint(20, 20));
    platform->typeText("gone");
    // remember keeps first alive past removeView, which releases the frame's reference, so the
    // later getText and forget reach a live object.
    first->remember();
    frame->removeView(first);
    EXPECT_EQ(first->getText(), "gone");
    EXPECT_EQ(frame->getFocusView(), nullptr);
    // With the editing view gone, a typed key finds no taker, so keyDown reports it unhandled.
    EXPECT_FALSE(platform->keyDown(VstKeyCode{'a', 0, 0})) << "no stale keyboard hook";
    first->forget();
}

// A text three times as wide as the field: wherever the cursor goes, the field shows it, and it
// scrolls no further than that takes, as a platform text field does.
TEST_F(TextEditing, TheFieldFollowsTheCursorThroughATextWiderThanItself) {
    // The text is typed in one go, which leaves the cursor at its end, so the view starts out
    // scrolled towards the end.
    const std::string text = "The quick brown fox jumps over the lazy dog";
    platform->click(CPoint(20, 20));
    platform->typeText(text);
    PlatformTextEdit* field = first->getPlatformTextEdit();
    ASSERT_NE(field, nullptr);
    // The positions at the field's two edges: the cursor is in view between them.
    auto inView = [&] {
        const CRect r = first->getViewSize();
        const size_t shownFrom = first->cursorPositionAt(CPoint(r.left + 1., r.getCenter().y));
        const size_t shownTo = first->cursorPositionAt(CPoint(r.right - 1., r.getCenter().y));
        return shownFrom <= field->getCursor() && field->getCursor() <= shownTo;
    };
    auto keys = [&](uint8_t key, int times) {
        for (int i = 0; i < times; ++i)
            platform->pressKey(key);
    };
    ASSERT_TRUE(inView());
    const double endShown = first->getTextScroll();
    // A positive scroll means the view moved away from the start so that the cursor at the end is
    // shown.
    ASSERT_GT(endShown, 0.) << "the end of the typed text is shown";

    // Start means the scroll is back to 0, End that the last character meets the right edge, Kept
    // that the scroll is unchanged, and Scrolled that it changed in either direction.
    enum class View { Start, End, Kept, Scrolled };
    struct Step {
        const char* description;
        std::function<void()> action;
        View view;
    };
    double before = 0.;
    const Step steps[] = {
        {"Home shows the start", [&] { platform->pressKey(VKEY_HOME); }, View::Start},
        {"Right within the view keeps it", [&] { keys(VKEY_RIGHT, 3); }, View::Kept},
        {"Right past the right edge scrolls", [&] { keys(VKEY_RIGHT, 25); }, View::Scrolled},
        {"End shows the end", [&] { platform->pressKey(VKEY_END); }, View::End},
        {"Left within the view keeps it", [&] { keys(VKEY_LEFT, 3); }, View::Kept},
        {"Left past the left edge scrolls", [&] { keys(VKEY_LEFT, 30); }, View::Scrolled},
        {"typing at the start shows the typed text",
         [&] {
             // After Home the scroll is 0; the four characters typed before the cursor must keep
             // the view at the start.
             platform->pressKey(VKEY_HOME);
             platform->typeText("XYZ ");
         },
         View::Start},
        {"Up goes to the start", [&] {
             // Up is pressed after End, so it must bring the cursor and the view back to the
             // start, and Down in the next step back to the end.
             platform->pressKey(VKEY_END);
             platform->pressKey(VKEY_UP);
         }, View::Start},
        {"Down goes to the end", [&] { platform->pressKey(VKEY_DOWN); }, View::End},
        {"deleting at the end leaves no room after the text",
         [&] { keys(VKEY_BACK, 10); },
         View::End},
    };
    for (const Step& step : steps) {
        // The scroll from before each action is what Kept and Scrolled compare against.
        before = first->getTextScroll();
        step.action();
        EXPECT_TRUE(inView()) << step.description;
        const double scroll = first->getTextScroll();
        switch (step.view) {
            case View::Start: EXPECT_EQ(scroll, 0.) << step.description; break;
            case View::Kept: EXPECT_EQ(scroll, before) << step.description; break;
            case View::Scrolled: EXPECT_NE(scroll, before) << step.description; break;
            case View::End:
                EXPECT_GT(scroll, 0.) << step.description;
                // One pixel inside the right edge must map to the text's length, the index after
                // its last character, so no empty room follows the text; y 20 is the middle of
                // first's 10..30. The ten backspaces check this again on a shorter text.
                EXPECT_EQ(first->cursorPositionAt(CPoint(first->getViewSize().right - 1., 20.)), field->getText().size())
                    << step.description << ": the text's end is at the field's right edge";
                break;
        }
    }
    // The four characters typed at the start survive the ten backspaces, which removed characters
    // at the end.
    EXPECT_EQ(field->getText().substr(0, 4), "XYZ ");
    platform->render();  // drawn where it is scrolled to, without a cairo error
    platform->pressKey(VKEY_RETURN);
    // The committed label text keeps the prefix typed at the start.
    EXPECT_EQ(first->getText().getString().substr(0, 4), "XYZ ");
}

// The caret after the last character of a text wider than the field, and that character's ink,
// stay off the field's right border and the column just inside it (a field without text inset,
// as the rename field is).
TEST_F(TextEditing, TheCaretAtTheEndOfALongTextStaysInsideTheField) {
    // Each case sets up the field again and reopens it, because Escape at the end of a case closes
    // it.
    struct Case {
        const char* description;
        CHoriTxtAlign align;
    };
    const Case cases[] = {{"left aligned", kLeftText}, {"centred", kCenterText}, {"right aligned", kRightText}};
    for (const Case& c : cases) {
        // With no inset, nothing but the drawing code keeps the text and the caret off the field's
        // edge pixels.
        first->setTextInset(CPoint(0., 0.));
        first->setHoriAlign(c.align);
        // Black background, red frame and white text: only the text and the caret have green above
        // 0, and that is what litInColumn counts.
        first->setBackColor(kBlackCColor);
        first->setFrameColor(CColor(255, 0, 0, 255));
        first->setFontColor(kWhiteCColor);
        platform->click(CPoint(20, 20));
        platform->typeText("a name much longer than its field, ending in mmm");
        // render returns a cairo image surface; the flush makes its pixel data readable after
        // drawing.
        cairo_surface_t* surface = platform->render();
        cairo_surface_flush(surface);
        const unsigned char* pixels = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Pixels of the text colour (green is 0 in the border's red and the black background).
        auto litInColumn = [&](int x) {
            int lit = 0;
            for (int y = 12; y < 28; ++y)
                lit += ((*reinterpret_cast<const uint32_t*>(pixels + y * stride + 4 * x) >> 8) & 0xFF) > 60;
            return lit;
        };
        // first spans x 10..110, so the border is column 109 and the next column checked is 108.
        const int border = static_cast<int>(first->getViewSize().right) - 1;
        EXPECT_EQ(litInColumn(border), 0) << c.description << ": nothing on the border";
        EXPECT_EQ(litInColumn(border - 1), 0) << c.description << ": the last glyph ends inside";
        int caretColumn = -1;
        // Searches columns 108 down to 104 (border-1 to border-5) for the first column with at
        // least 10 of the 16 rows lit, which counts as the caret; column 108 must already be
        // empty.
        for (int x = border - 1; x > border - 6 && caretColumn < 0; --x)
            if (litInColumn(x) >= 10)
                caretColumn = x;
        EXPECT_GE(caretColumn, 0) << c.description << ": the caret is drawn just inside the border";
        // Escape closes the field without a commit, so the next case starts from "old" again.
        platform->pressKey(VKEY_ESCAPE);
    }
}

// A key code carrying character c and the command modifier, the form these tests use for Ctrl
// shortcuts.
VstKeyCode control(char c) { return VstKeyCode{c, 0, MODIFIER_COMMAND}; }

// Ctrl+V and Shift+Insert paste the clipboard, the middle button the primary selection: a
// field takes the first line of it, without control characters, as much as its limit leaves.
TEST_F(TextEditing, PastesTheClipboardAndThePrimarySelection) {
    enum class Action { ControlV, ShiftInsert, MiddleClickAtTheStart, ControlC };
    struct Case {
        const char* description;
        std::string clipboard;
        std::string primary;
        Action action;
        size_t maxLength;
        std::string expected;  // the field's text; it started as "old", all of it selected
    };
    // Leading line breaks are skipped, so the fifth case yields " two" with its space kept; in the
    // last case "ab" takes 2 of the 3 bytes and the two-byte e-acute would need 4, so it is cut
    // whole.
    const Case cases[] = {
        {"Ctrl+V replaces the selection", "Pasted", "P", Action::ControlV, 0, "Pasted"},
        {"Shift+Insert pastes the clipboard", "Pasted", "P", Action::ShiftInsert, 0, "Pasted"},
        {"the middle button pastes the primary selection where it is pressed", "C", "Primary ",
         Action::MiddleClickAtTheStart, 0, "Primary old"},
        {"the first line only", "one\ntwo", "", Action::ControlV, 0, "one"},
        {"line breaks before the text are passed over", "\r\n\n two\r\nthree", "", Action::ControlV, 0, " two"},
        {"a Unicode line separator ends the line too", "a\xE2\x80\xA8" "b", "", Action::ControlV, 0, "a"},
        {"tabs become spaces, other control characters go", "a\tb\x01" "c\x7F\xC2\x85", "", Action::ControlV, 0,
         "a bc"},
        {"malformed UTF-8 is made valid", "a\xFF" "b", "", Action::ControlV, 0, "a\xEF\xBF\xBD" "b"},
        {"an empty clipboard pastes nothing", "", "P", Action::ControlV, 0, "old"},
        {"a clipboard of line breaks pastes nothing", "\n\r\n", "", Action::ControlV, 0, "old"},
        {"Ctrl+C types no c", "Pasted", "", Action::ControlC, 0, "old"},
        {"the limit cuts what is pasted", "abcdefgh", "", Action::ControlV, 5, "abcde"},
        {"the limit cuts on a character boundary", "ab\xC3\xA9", "", Action::ControlV, 3, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        // Both selections are set in every case, with different texts, so the expected text shows
        // which of the two was read.
        platform->setClipboardText(ClipboardSelection::kClipboard, c.clipboard);
        platform->setClipboardText(ClipboardSelection::kPrimary, c.primary);
        // The limit is set in every case so that none carries over to the next; 0 leaves the field
        // unlimited, as all six bytes of "Pasted" go in.
        first->setMaxTextLength(c.maxLength);
        // The click selects all of "old", so a paste replaces it; the middle click at x 11, one
        // pixel inside the field, instead puts "Primary " before "old" without replacing the
        // selection.
        platform->click(CPoint(20, 20));
        PlatformTextEdit* field = first->getPlatformTextEdit();
        ASSERT_NE(field, nullptr);
        switch (c.action) {
            case Action::ControlV: EXPECT_TRUE(platform->keyDown(control('v'))); break;
            case Action::ShiftInsert: EXPECT_TRUE(platform->pressKey(VKEY_INSERT, MODIFIER_SHIFT)); break;
            case Action::MiddleClickAtTheStart: platform->click(CPoint(11, 20), kMButton); break;
            // The field does not take Ctrl+C (keyDown returns false), and no "c" is typed.
            case Action::ControlC: EXPECT_FALSE(platform->keyDown(control('c'))); break;
        }
        // A paste must neither close the field nor open another one.
        ASSERT_EQ(first->getPlatformTextEdit(), field) << "the field stays open";
        EXPECT_EQ(field->getText(), c.expected);
        // Escape discards the pasted text, so "old" is still the label's text when the next case
        // opens the field.
        platform->pressKey(VKEY_ESCAPE);
    }
}

// The limit counts bytes: "ab" plus the two-byte e-acute makes 4, so "c" and "d" are refused; a
// limit of 4 characters would have let "c" in.
TEST_F(TextEditing, TypingStopsAtTheLimit) {
    first->setMaxTextLength(4);
    platform->click(CPoint(20, 20));
    platform->typeText("ab\xC3\xA9" "cd");
    EXPECT_EQ(first->getPlatformTextEdit()->getText(), "ab\xC3\xA9");
    // With all four bytes selected, the typed "x" replaces them instead of being refused for lack
    // of room.
    platform->pressKey(VKEY_HOME, MODIFIER_SHIFT);
    platform->typeText("x");
    EXPECT_EQ(first->getPlatformTextEdit()->getText(), "x") << "a selection typed over makes room";
}

// The window system may answer a paste later, from its event loop: the answer goes to the field
// that asked, and is dropped once that field has closed.
TEST_F(TextEditing, ALateAnswerReachesTheFieldOnlyWhileItIsOpen) {
    // holdClipboardAnswers keeps paste requests pending until answerClipboardRequest delivers one.
    platform->setClipboardText(ClipboardSelection::kClipboard, "late");
    platform->holdClipboardAnswers(true);
    platform->click(CPoint(20, 20));
    platform->keyDown(control('v'));
    // The request is still pending, so "old" is still there, selected.
    EXPECT_EQ(first->getPlatformTextEdit()->getText(), "old");
    // End moves the cursor behind "old" before the answer comes, and the late text goes in at the
    // cursor as it is then, giving "oldlate".
    platform->pressKey(VKEY_END);
    EXPECT_TRUE(platform->answerClipboardRequest());
    EXPECT_EQ(first->getPlatformTextEdit()->getText(), "oldlate");

    platform->keyDown(control('v'));
    // Return closes the field while the second request is still pending.
    platform->pressKey(VKEY_RETURN);
    EXPECT_FALSE(platform->answerClipboardRequest()) << "the closed field's request was withdrawn";
    // The committed text is the one from before the second paste.
    EXPECT_EQ(first->getText(), "oldlate");
}

// At a width of 60, "one two three four" has to wrap at spaces, and the "\n" starts a line before
// "five", so there are at least three lines.
TEST(MultiLineTextLabel, WrapsAtWordsAndGrowsWithAutoHeight) {
    auto* label = new CMultiLineTextLabel(CRect(0, 0, 60, 10));
    label->setFont(makeOwned<CFontDesc>("Arial", 12., 0).get());
    label->setLineLayout(CMultiLineTextLabel::LineLayout::wrap);
    label->setAutoHeight(true);
    label->setText("one two three four\nfive");
    ASSERT_GE(label->getLines().size(), 3u);
    EXPECT_EQ(label->getLines().back(), "five") << "a line break starts a new line";
    for (const auto& line : label->getLines())
        EXPECT_EQ(line.find("  "), std::string::npos);
    // With auto height, the height divided by the line count is the height of one line; more than
    // two lines' worth means the label grew from its initial height of 10.
    const double oneLine = label->getHeight() / label->getLines().size();
    EXPECT_GT(label->getHeight(), 2 * oneLine);
    label->setText("x");
    // A single line "x" shrinks the height back to one line, within 1.
    EXPECT_NEAR(label->getHeight(), oneLine, 1.) << "the label shrinks back to one line";
    // The label was never added to a frame, so forget releases the only reference.
    label->forget();
}

// A label 40 wide cannot show "a rather long text" whole, so each truncate mode shortens it; with
// no mode set, getTruncatedText stays empty.
TEST(TextLabel, TruncatesTheTailOrHeadOfTextThatDoesNotFit) {
    auto* label = new CTextLabel(CRect(0, 0, 40, 20), "a rather long text");
    EXPECT_TRUE(label->getTruncatedText().empty()) << "no truncation by default";
    label->setTextTruncateMode(CTextLabel::kTruncateTail);
    const std::string tail = label->getTruncatedText().getString();
    ASSERT_FALSE(tail.empty());
    // Tail truncation keeps the start, "a ", and ends in "..", while head truncation below begins
    // with "..".
    EXPECT_EQ(tail.substr(tail.size() - 2), "..");
    EXPECT_EQ(tail.substr(0, 2), "a ");
    label->setTextTruncateMode(CTextLabel::kTruncateHead);
    const std::string head = label->getTruncatedText().getString();
    EXPECT_EQ(head.substr(0, 2), "..");
    // "ok" fits in 40, so the truncated text is empty again.
    label->setText("ok");
    EXPECT_TRUE(label->getTruncatedText().empty()) << "a text that fits is not shortened";
    label->forget();
}

}  // namespace
