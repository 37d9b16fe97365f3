// The edit box peer: how editing ends (Return, Escape, Tab, a click elsewhere) and what each
// commit hands to the control and the editor; text limits with multi-byte text; the reset
// shortcut of a box that shows a knob's value; the wheel.
#include "PeerFixture.h"

#include "gui/adapters/CZYQEditBoxWrapper.h"
#include "gui/engine/ZYQAnimKnob.h"
#include "gui/engine/ZYQTextEdit.h"

#include <cstring>

using namespace peers;
using namespace ZYQsonics;

namespace {

class EditBoxPeer : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        edit = new ZYQTextEdit({10, 10, 110, 30}, 60, nullptr, 0);
        edit->setText("old");
        root->addView(edit);
        box = dynamic_cast<CZYQEditBoxWrapper*>(edit->getEngineView());
        ASSERT_NE(box, nullptr);
        log.clear();
    }

    void openAndType(const std::string& text) {
        platform->click({20, 20});
        ASSERT_TRUE(box->isEditing());
        platform->typeText(text);
    }

    ZYQTextEdit* edit = nullptr;
    CZYQEditBoxWrapper* box = nullptr;
};

TEST_F(EditBoxPeer, ReturnCommitsTheTypedTextOnce) {
    openAndType("new");
    platform->pressKey(VSTGUI::VKEY_RETURN);
    EXPECT_FALSE(box->isEditing());
    EXPECT_STREQ(edit->getText(), "new");
    EXPECT_STREQ(edit->getPreviousText(), "old");
    EXPECT_EQ(log, (Log{"begin 60", "valueChanged 60", "end 60"}));
}

TEST_F(EditBoxPeer, EscapeCommitsTheTextTheBoxHadBefore) {
    openAndType("typed");
    platform->pressKey(VSTGUI::VKEY_ESCAPE);
    EXPECT_FALSE(box->isEditing());
    EXPECT_STREQ(edit->getText(), "old");
    EXPECT_EQ(log, (Log{"begin 60", "valueChanged 60", "end 60"}));
}

TEST_F(EditBoxPeer, TabCommitsAndTheKeyTravelsOnToTheNextView) {
    root->addView(new CountedControl({150, 10, 170, 30}, 9, deaths));
    openAndType("tabbed");
    platform->pressKey(VSTGUI::VKEY_TAB);
    EXPECT_FALSE(box->isEditing());
    EXPECT_STREQ(edit->getText(), "tabbed");
    EXPECT_NE(frame->getFocusView(), nullptr);
    EXPECT_NE(frame->getFocusView(), static_cast<VSTGUI::CView*>(box));
}

TEST_F(EditBoxPeer, ClickElsewhereCommits) {
    openAndType("clicked");
    platform->click({180, 140});
    EXPECT_FALSE(box->isEditing());
    EXPECT_STREQ(edit->getText(), "clicked");
}

TEST_F(EditBoxPeer, BoxMovesByHalfAPointWhileEditing) {
    platform->click({20, 20});
    EXPECT_EQ(box->getViewSize(), VSTGUI::CRect(10.5, 10.5, 110.5, 30.5));
    platform->pressKey(VSTGUI::VKEY_RETURN);
    EXPECT_EQ(box->getViewSize(), VSTGUI::CRect(10, 10, 110, 30));
}

TEST_F(EditBoxPeer, CommittedTextsAreCutTo255BytesOnACharacterBoundary) {
    struct Case {
        std::string typed;
        size_t kept;
    } cases[] = {
        {std::string(300, 'a'), 255},
        {[] {
             std::string s;
             for (int i = 0; i < 127; ++i)
                 s += "\xC3\xA9";
             return s + "\xE2\x82\xAC";
         }(),
         254},
    };
    for (const Case& c : cases) {
        openAndType(c.typed);
        platform->pressKey(VSTGUI::VKEY_RETURN);
        EXPECT_EQ(std::strlen(edit->getText()), c.kept);
        EXPECT_EQ(box->CZYQEditBox::getText().getString(), c.typed);
    }
}

TEST_F(EditBoxPeer, ControlClickOnABoxShowingAKnobResetsTheKnob) {
    auto* knob = new ZYQAnimKnob({150, 10, 190, 50}, 200, nullptr, 41, 7);
    root->addView(knob);
    edit->setOwnerControl(knob);
    knob->setValue(0.9);
    log.clear();
    platform->mouseDown({20, 20}, VSTGUI::kLButton | VSTGUI::kControl);
    platform->mouseUp({20, 20}, VSTGUI::kLButton);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(knob->getValue(), 0.5);
    EXPECT_EQ(log, (Log{"begin 200", "valueChanged 200", "end 200"}));
}

TEST_F(EditBoxPeer, WheelStepsTheValueInOneEdit) {
    EXPECT_TRUE(platform->wheel({20, 20}, 1.f));
    EXPECT_FLOAT_EQ(box->getValue(), 0.5f);
    EXPECT_TRUE(platform->wheel({20, 20}, 4.f));
    EXPECT_FLOAT_EQ(box->getValue(), 1.f);
    EXPECT_TRUE(platform->wheel({20, 20}, 1.f));  // already at the top: nothing reported
    EXPECT_EQ(log, (Log{"begin 60", "valueChanged 60", "end 60", "begin 60", "valueChanged 60", "end 60"}));
}

}  // namespace
