// Text editing with scripted keys: typing, selection, UTF-8, Return, Escape, Tab and focus loss,
// each ending in at most one commit (begin edit, value changed, end edit).
#include "HeadlessFixture.h"

#include "vstgui/CMultiLineTextLabel.h"
#include "vstgui/CTextEdit.h"

using namespace VSTGUI;
using namespace ZYQsonics::Testing;

namespace {

class CommitListener : public IControlListener {
public:
    void valueChanged(CControl* c) override {
        events.push_back("changed");
        texts.push_back(static_cast<CTextEdit*>(c)->getText().getString());
    }
    void controlBeginEdit(CControl*) override { events.push_back("begin"); }
    void controlEndEdit(CControl*) override { events.push_back("end"); }
    std::vector<std::string> events;
    std::vector<std::string> texts;
};

class TextEditing : public HeadlessFrameTest {
protected:
    void SetUp() override {
        HeadlessFrameTest::SetUp();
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
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "changed", "end"}));
    EXPECT_EQ(frame->getFocusView(), nullptr);
}

TEST_F(TextEditing, EscapeEndsEditingWithoutChange) {
    platform->click(CPoint(20, 20));
    platform->typeText("typed");
    platform->pressKey(VKEY_ESCAPE);
    EXPECT_EQ(first->getPlatformTextEdit(), nullptr);
    EXPECT_EQ(first->getText(), "old");
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(TextEditing, TabCommitsAndMovesTheFocusToTheNextEdit) {
    platform->click(CPoint(20, 20));
    platform->typeText("tabbed");
    platform->pressKey(VKEY_TAB);
    EXPECT_EQ(first->getText(), "tabbed");
    EXPECT_EQ(frame->getFocusView(), second);
    EXPECT_NE(second->getPlatformTextEdit(), nullptr);
    EXPECT_EQ(listener.texts, (std::vector<std::string>{"tabbed"}));
}

TEST_F(TextEditing, ClickElsewhereLosesTheFocusAndCommits) {
    platform->click(CPoint(20, 20));
    platform->typeText("x");
    platform->click(CPoint(300, 200));
    EXPECT_EQ(first->getPlatformTextEdit(), nullptr);
    EXPECT_EQ(first->getText(), "x");
    EXPECT_EQ(listener.events, (std::vector<std::string>{"begin", "changed", "end"}));
}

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
             platform->pressKey(VKEY_LEFT);
             platform->pressKey(VKEY_LEFT);
             platform->pressKey(VKEY_BACK);
         },
         "hll"},
        {"shift-home selects to the start, typing replaces it",
         [&] {
             platform->pressKey(VKEY_HOME, MODIFIER_SHIFT);
             platform->typeText("\xE2\x82\xAC");
         },
         "\xE2\x82\xAC" "ll"},
        {"end and delete at the end do nothing", [&] {
             platform->pressKey(VKEY_END);
             platform->pressKey(VKEY_DELETE);
         }, "\xE2\x82\xAC" "ll"},
    };
    for (const auto& step : steps) {
        step.action();
        ASSERT_NE(first->getPlatformTextEdit(), nullptr);
        EXPECT_EQ(first->getPlatformTextEdit()->getText(), step.expected) << step.description;
    }
    platform->pressKey(VKEY_RETURN);
    EXPECT_EQ(first->getText(), "\xE2\x82\xAC" "ll");
}

TEST_F(TextEditing, DoubleClickStyleNeedsADoubleClick) {
    first->setStyle(CTextEdit::kDoubleClickStyle);
    platform->click(CPoint(20, 20));
    EXPECT_EQ(first->getPlatformTextEdit(), nullptr);
    platform->click(CPoint(20, 20), kLButton | kDoubleClick);
    EXPECT_NE(first->getPlatformTextEdit(), nullptr);
}

TEST_F(TextEditing, RemovingAnEditingViewCommitsAndForgetsTheField) {
    platform->click(CPoint(20, 20));
    platform->typeText("gone");
    first->remember();
    frame->removeView(first);
    EXPECT_EQ(first->getText(), "gone");
    EXPECT_EQ(frame->getFocusView(), nullptr);
    EXPECT_FALSE(platform->keyDown(VstKeyCode{'a', 0, 0})) << "no stale keyboard hook";
    first->forget();
}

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
    const double oneLine = label->getHeight() / label->getLines().size();
    EXPECT_GT(label->getHeight(), 2 * oneLine);
    label->setText("x");
    EXPECT_NEAR(label->getHeight(), oneLine, 1.) << "the label shrinks back to one line";
    label->forget();
}

TEST(TextLabel, TruncatesTheTailOrHeadOfTextThatDoesNotFit) {
    auto* label = new CTextLabel(CRect(0, 0, 40, 20), "a rather long text");
    EXPECT_TRUE(label->getTruncatedText().empty()) << "no truncation by default";
    label->setTextTruncateMode(CTextLabel::kTruncateTail);
    const std::string tail = label->getTruncatedText().getString();
    ASSERT_FALSE(tail.empty());
    EXPECT_EQ(tail.substr(tail.size() - 2), "..");
    EXPECT_EQ(tail.substr(0, 2), "a ");
    label->setTextTruncateMode(CTextLabel::kTruncateHead);
    const std::string head = label->getTruncatedText().getString();
    EXPECT_EQ(head.substr(0, 2), "..");
    label->setText("ok");
    EXPECT_TRUE(label->getTruncatedText().empty()) << "a text that fits is not shortened";
    label->forget();
}

}  // namespace
