// Text edit, clickable label, LED movie bitmap and link button.
#include "ControlFakes.h"
#include "RecordingDrawContext.h"
#include "gui/engine/ZYQFontMaker.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMovieBitmap.h"
#include "gui/engine/ZYQTextEdit.h"
#include "gui/engine/ZYQTextLabelKick.h"
#include "gui/engine/ZYQWebsiteLinkButton.h"
#include "platform/Platform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace fakes;

namespace {

// Installs the fake font maker and an Arial 12 default for one test.
class WithFonts : public ::testing::Test {
protected:
    // This is the same font setup as the scroll panel fixture: the previous maker and default are
    // saved here and restored in TearDown.
    void SetUp() override {
        previousMaker = setFontMaker(&makeFakeFont);
        previousDefault = gFontArial12;
        gFontArial12 = makeFakeFont("Arial", 0, 12.);
    }
    void TearDown() override {
        // The default is released before the saved pointer is restored, so each test's 12-point
        // default is dropped once.
        gFontArial12->release();
        gFontArial12 = previousDefault;
        setFontMaker(previousMaker);
    }

    ZYQFontMaker previousMaker = nullptr;
    ZYQFont* previousDefault = nullptr;
};

using TextEdit = WithFonts;

TEST_F(TextEdit, StartsEmptyAndKeepsThePreviousText) {
    Log log;
    // The edit keeps tag 60; the peer logs each text that is set as "text ...".
    auto peer = attachPeer(new ZYQTextEdit({0, 0, 50, 20}, 60, nullptr, 1), log);
    auto* edit = static_cast<ZYQTextEdit*>(peer->ZYQEngineTextEdit::control);
    EXPECT_STREQ(edit->getText(), "");
    edit->setText("first");
    edit->setText("second");
    EXPECT_STREQ(edit->getText(), "second");
    EXPECT_STREQ(edit->getPreviousText(), "first");
    EXPECT_EQ(log, (Log{"text first", "text second"}));
}

// Texts are cut to at most 255 bytes without splitting a multi-byte character. For example, 254
// a's plus a two-byte character make 256 bytes, and cutting at 255 would split that character, so
// only the 254 a's stay. With 253 a's the same character ends exactly at byte 255 and is kept. A
// 145-byte text is under the limit and stays whole.
TEST_F(TextEdit, LongTextsAreCutTo255BytesOnACharacterBoundary) {
    struct Case {
        std::string text;
        size_t expected;
    } cases[] = {
        {std::string(300, 'a'), 255},
        {std::string(254, 'a') + "\xC3\xA9", 254},       // a two-byte character at the limit
        {std::string(253, 'a') + "\xC3\xA9", 255},       // fits exactly
        {std::string(253, 'a') + "\xE2\x82\xAC", 253},   // a three-byte character at the limit
        {std::string(85, 'a') + std::string(60, 'x'), 145},
    };
    // One edit serves all cases, because each setText replaces the whole text rather than
    // appending.
    ZYQTextEdit edit({0, 0, 50, 20}, 60, nullptr, 0);
    for (const Case& c : cases) {
        edit.setText(c.text.c_str());
        EXPECT_EQ(std::strlen(edit.getText()), c.expected) << c.text.size() << " bytes";
    }
}

// The font is scaled from the 12-point default each time. So two calls at 2 give 24 rather than
// 48, and the peer's last log entry reports that size.
TEST_F(TextEdit, ScalingTwiceScalesFromTheBaseFont) {
    Log log;
    auto peer = attachPeer(new ZYQTextEdit({0, 0, 50, 20}, 60, nullptr, 0), log);
    auto* edit = static_cast<ZYQTextEdit*>(peer->ZYQEngineTextEdit::control);
    edit->setScale(2.);
    edit->setScale(2.);
    EXPECT_EQ(edit->getFont()->getSize(), 24.);
    EXPECT_EQ(log.back(), "font 24");
}

TEST_F(TextEdit, TagGoesToThePeerOnly) {
    Log log;
    auto peer = attachPeer(new ZYQTextEdit({0, 0, 50, 20}, 60, nullptr, 0), log);
    auto* edit = static_cast<ZYQTextEdit*>(peer->ZYQEngineTextEdit::control);
    // Neither call changes the control's own tag of 60. Only 70 reaches the peer, so -2 leaves no
    // log entry.
    edit->setTag(-2);
    edit->setTag(70);
    EXPECT_EQ(edit->getTag(), 60);
    EXPECT_EQ(log, (Log{"tag 70"}));
}

using TextLabelKick = WithFonts;

TEST_F(TextLabelKick, SameTextRedrawsOnceAndAClickIsACompleteEdit) {
    Log log;
    auto peer = attachPeer(new ZYQTextLabelKick({0, 0, 50, 20}, 60, nullptr, 0), log);
    auto* label = static_cast<ZYQTextLabelKick*>(peer->ZYQEngineTextEdit::control);
    // The second setText with the same text adds no second redraw.
    label->setText("same");
    label->setText("same");
    EXPECT_EQ(log, (Log{"redraw"}));
    log.clear();
    // A right click is handled but starts no edit. The left click is logged as one complete edit
    // with the value 1, and afterwards the value is back at 0.
    EXPECT_EQ(label->onMouseDown({1, 1}, kZYQRightButton), kZYQMouseHandled);
    EXPECT_EQ(label->onMouseDown({1, 1}, kZYQLeftButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(log, (Log{"begin", "valueChanged 1", "end"}));
    EXPECT_EQ(label->getValue(), 0.);
}

// The strip is 80 high with 8 frames, so each frame is 10 high and an offset of 60 means frame 6.
// Values above 1 stay on the last frame (offset 70), and values below 0 stay on the first.
TEST(MovieBitmap, FrameFollowsTheValueAndRedrawsOnlyOnChange) {
    struct Case {
        double value;
        double offsetY;
    } cases[] = {{0., 0.}, {0.99, 60.}, {1., 70.}, {1.5, 70.}, {-1., 0.}};
    FakeBitmap strip(10, 80);
    for (const Case& c : cases) {
        // Each case uses a fresh meter, so no earlier value decides which frame is drawn.
        ZYQMovieBitmap meter({0, 0, 10, 10}, 41, &strip, 8);
        meter.setValue(c.value);
        RecordingDrawContext context;
        meter.draw(&context);
        EXPECT_EQ(context.log, (Log{"bitmap 0,0,10,10 at 0," + number(c.offsetY) + " alpha 1"})) << c.value;
    }
    Log log;
    auto peer = attachPeer(new ZYQMovieBitmap({0, 0, 10, 10}, 41, &strip, 8), log);
    auto* meter = static_cast<ZYQMovieBitmap*>(peer->ZYQEngineTextEdit::control);
    // Setting the same value twice redraws once. NaN is not taken: the value stays 1 and nothing
    // more is logged.
    meter->setValue(1.);
    meter->setValue(1.);
    meter->setValue(NAN);
    EXPECT_EQ(meter->getValue(), 1.);
    EXPECT_EQ(log, (Log{"redraw"}));
}

TEST(MovieBitmap, ClickReportsZeroAsOneCompleteEdit) {
    Log log;
    auto peer = attachPeer(new ZYQMovieBitmap({0, 0, 10, 10}, 41, nullptr, 8), log);
    auto* meter = static_cast<ZYQMovieBitmap*>(peer->ZYQEngineTextEdit::control);
    // The value is 0.7 and the default is 0.5, but the click still reports 0 as one begin,
    // valueChanged and end.
    meter->setValue(0.7);
    log.clear();
    EXPECT_EQ(meter->getDefaultValue(), 0.5);
    EXPECT_EQ(meter->onMouseDown({1, 1}, kZYQLeftButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(log, (Log{"begin", "valueChanged 0", "end"}));
}

// Counts how often the button tells its listener about a click.
class ClickCounter : public IZYQLinkButtonListener {
public:
    void linkButtonClicked(ZYQWebsiteLinkButton*) override { ++clicks; }
    int clicks = 0;
};

TEST(WebsiteLinkButton, LeftClickOpensTheLinkAndTellsTheListenerWithoutAnEdit) {
    ZYQsonics::RecordingOpener opener;
    // The checks below read the links the button opens from opener.urls while scope is alive.
    ZYQsonics::ScopedOpener scope(&opener);
    ClickCounter listener;
    Log log;
    auto peer = attachPeer(new ZYQWebsiteLinkButton({0, 0, 100, 20}, 48, "label", "https://example.org/x"), log);
    auto* button = static_cast<ZYQWebsiteLinkButton*>(peer->ZYQEngineTextEdit::control);
    button->setListener(&listener);
    // A right click is consumed but opens nothing and does not reach the listener.
    EXPECT_EQ(button->onMouseDown({1, 1}, kZYQRightButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_TRUE(opener.urls.empty());
    EXPECT_EQ(button->onMouseDown({1, 1}, kZYQLeftButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(opener.urls, (std::vector<std::string>{"https://example.org/x"}));
    EXPECT_EQ(listener.clicks, 1);
    // Only a redraw reaches the peer: the click opens the link and tells the listener, but it
    // reports no begin, value change or end. The value stays 0.
    EXPECT_EQ(log, (Log{"redraw"}));
    EXPECT_EQ(button->getValue(), 0.);
}

TEST(WebsiteLinkButton, DrawsTheLabelUnderlinedInTheHoverColour) {
    // A null label and a null link make the button fall back to its built-in link and label,
    // checked next.
    ZYQWebsiteLinkButton button({0, 0, 100, 20}, 48, nullptr, nullptr);
    EXPECT_STREQ(button.getLink(), "https://www.zyqsonics.example/");
    EXPECT_STREQ(button.getLabel(), "www.zyqsonics.example");
    // Entering the button puts it in its hover state, so the font colour read after drawing is the
    // hover colour.
    button.onMouseEntered({1, 1}, 0);
    RecordingDrawContext context;
    // The measured label width is fixed at 36. The underline is drawn at y 17 and centred on the
    // 100-point rect at x 50.
    context.stringWidth = 36.;
    button.draw(&context);
    EXPECT_EQ(context.log, (Log{"string www.zyqsonics.example 1", "line 30,17,70,17"}));
    EXPECT_EQ(RecordingDrawContext::colorText(context.fontColor), "54,151,207,255");
}

}  // namespace
