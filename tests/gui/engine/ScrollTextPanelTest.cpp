// Scroll text panel: marked texts cut into runs of one style; entries reach the peer, are cleared
// and released.
#include "ControlFakes.h"
#include "gui/engine/ZYQFontMaker.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQScrollTextPanel.h"

#include <gtest/gtest.h>

using namespace fakes;

namespace {

// Each test gets makeFakeFont as the font maker and its own 12-point default font. SetUp saves the
// previous maker and default so that TearDown can put them back, which keeps one test's fonts out
// of the next.
class ScrollTextPanel : public ::testing::Test {
protected:
    void SetUp() override {
        previousMaker = setFontMaker(&makeFakeFont);
        previousDefault = gFontArial12;
        gFontArial12 = makeFakeFont("Arial", 0, 12.);
    }
    void TearDown() override {
        // The default made in SetUp is released before the saved pointer is restored, so the
        // reference makeFakeFont gave it is dropped.
        gFontArial12->release();
        gFontArial12 = previousDefault;
        setFontMaker(previousMaker);
    }

    // Each entry as "style|text|space before" (style of its font; line feeds shown as /).
    static std::vector<std::string> describe(const ZYQScrollTextPanel& panel) {
        std::vector<std::string> out;
        for (const ZYQScrollTextEntry& e : panel.getEntries()) {
            std::string text = e.text;
            for (char& c : text)
                if (c == '\n')
                    c = '/';
            // An entry with no font shows style -1, so a missing font cannot pass for plain style
            // 0.
            out.push_back(std::to_string(e.font ? e.font->getStyle() : -1) + "|" + text + "|" + number(e.spaceBefore));
        }
        return out;
    }

    // A panel given to a recording peer, which owns it.
    static ZYQScrollTextPanel* panelWithPeer(Log& log, std::unique_ptr<RecordingPeer>& peer) {
        // The returned peer owns the panel, so the raw pointer returned below is valid only while
        // the caller's peer lives.
        peer = attachPeer(new ZYQScrollTextPanel({0, 0, 300, 200}, 130), log);
        return static_cast<ZYQScrollTextPanel*>(peer->ZYQEngineTextEdit::control);
    }

    ZYQFontMaker previousMaker = nullptr;
    ZYQFont* previousDefault = nullptr;
};

// Every case gets a fresh panel laid out with 8 points of space before. Only the first entry
// carries the 8 and later entries carry 0. Lines of one style stay in one entry with their line
// feeds kept, even across an empty line, so the fifth case gives the single entry one//two.
TEST_F(ScrollTextPanel, MarkedTextsBecomeRunsOfOneStyle) {
    struct Case {
        const char* text;
        std::vector<std::string> entries;
    } cases[] = {
        {"plain\nlines\n\nstay one", {"0|plain/lines//stay one|8"}},
        {"\x08Title\nbody", {"2|Title|8", "0|body|0"}},
        {"\x08one\n\x08two", {"2|one/two|8"}},
        {"\x08one\nplain\n\x08two", {"2|one|8", "0|plain|0", "2|two|0"}},
        {"\x08one\n\n\x08two", {"2|one//two|8"}},
        {"\x08one\n", {"2|one//|8"}},
        {"\x0B\x08\x0B" "both\n\x08\x0B\nnext", {"6|both|8", "0|/next|0"}},
        {"\x08x\n\x0B" "in\x08side", {"2|x|8", "4|inside|0"}},
    };
    for (const Case& c : cases) {
        ZYQScrollTextPanel panel({0, 0, 300, 200}, 130);
        panel.layoutText(c.text, nullptr, makeZYQColor(1, 2, 3), 0, 8.);
        EXPECT_EQ(describe(panel), c.entries) << c.text;
    }
}

TEST_F(ScrollTextPanel, NullTextAddsOneEmptyEntryInTheDefaultFont) {
    ZYQScrollTextPanel panel({0, 0, 300, 200}, 130);
    // Text and font are both null, so the entry's font can only come from the default installed in
    // SetUp, which the pointer comparison below relies on.
    panel.layoutText(nullptr, nullptr, makeZYQColor(1, 2, 3), 0, -1.);
    ASSERT_EQ(panel.getEntries().size(), 1u);
    EXPECT_EQ(panel.getEntries()[0].text, "");
    EXPECT_EQ(panel.getEntries()[0].font, gFontArial12);
}

TEST_F(ScrollTextPanel, EntriesReachThePeerAndAreReleasedWithThePanel) {
    Log log;
    auto* font = static_cast<FakeFont*>(makeFakeFont("Arial", 0, 14.));
    {
        std::unique_ptr<RecordingPeer> peer;
        ZYQScrollTextPanel* panel = panelWithPeer(log, peer);
        panel->addEntry("a", font, makeZYQColor(1, 2, 3), 0, 0.);
        panel->addStyledEntry("b", kFontStyleBold, font, makeZYQColor(1, 2, 3), 0, 0.);
        // The font starts with the test's one reference and reads 2 while both entries are alive.
        // Once the block destroys the peer, and the panel with it, it is back to 1 before the test
        // releases its own.
        EXPECT_EQ(font->references, 2);
        EXPECT_EQ(log, (Log{"line a", "line b"}));
    }
    EXPECT_EQ(font->references, 1);
    font->release();
}

TEST_F(ScrollTextPanel, ClearingReleasesTheEntriesAndEmptiesThePeer) {
    Log log;
    auto* font = static_cast<FakeFont*>(makeFakeFont("Arial", 0, 14.));
    std::unique_ptr<RecordingPeer> peer;
    ZYQScrollTextPanel* panel = panelWithPeer(log, peer);
    panel->layoutText("\x08Title\nbody", font, makeZYQColor(1, 2, 3), 0, 0.);
    ASSERT_EQ(panel->getEntries().size(), 2u);
    // Clearing gives back each entry's font reference and logs clearLines on the peer. The entry
    // added afterwards is again the first, yet it still gets 0 space because it is added with 0.
    panel->clearEntries();
    EXPECT_TRUE(panel->getEntries().empty());
    EXPECT_EQ(font->references, 1) << "both entries gave their font back";
    panel->addEntry("after", font, makeZYQColor(1, 2, 3), 0, 0.);
    EXPECT_EQ(describe(*panel), (std::vector<std::string>{"0|after|0"}));
    EXPECT_EQ(log, (Log{"line Title", "line body", "clearLines", "line after"}));
    // Destroying the peer first deletes the panel, so the after entry gives back its reference
    // before the test drops its own.
    peer.reset();
    font->release();
}

}  // namespace
