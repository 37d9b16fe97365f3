// Scroll view with the wheel, a thumb drag and the overlay scrollbar's fading; option menu chosen
// by a click or keys in its pop-up, with a submenu.
#include "HeadlessFixture.h"
#include "ManualRunLoop.h"

#include "vstgui/COptionMenu.h"
#include "vstgui/CScrollView.h"
#include "vstgui/OptionMenuPopup.h"

using namespace VSTGUI;
using namespace ZYQsonics::Testing;

namespace {

class ScrollView : public HeadlessFrameTest {
protected:
    void SetUp() override {
        HeadlessFrameTest::SetUp();
        // 100 x 100 visible, content 84 x 400 (the vertical scrollbar takes 16).
        scroll = new CScrollView(CRect(10, 10, 110, 110), CRect(0, 0, 84, 400),
                                 CScrollView::kVerticalScrollbar | CScrollView::kDontDrawFrame, 16);
        // The item lies at content rows 300..320, below the first 100 visible rows.
        item = new RecordingView(CRect(0, 300, 84, 320), &log, "item");
        scroll->addView(item);
        frame->addView(scroll);
    }
    CScrollView* scroll = nullptr;
    RecordingView* item = nullptr;
};

TEST_F(ScrollView, WheelScrollsAndStopsAtTheEnds) {
    EXPECT_EQ(scroll->getVisibleClientRect(), CRect(0, 0, 84, 100));
    // Offsets accumulate in order: -1 scrolls down one step; -100 stops at 300 (400 content minus
    // 100 visible); +1 goes back one step; +100 stops at 0.
    const std::pair<float, double> cases[] = {
        {-1.f, CScrollView::kWheelStep}, {-100.f, 300.}, {+1.f, 300. - CScrollView::kWheelStep}, {+100.f, 0.}};
    for (auto [distance, expected] : cases) {
        // Point 50,50 is inside the scroll view, which covers 10..110 on both axes.
        platform->wheel(CPoint(50, 50), distance);
        EXPECT_DOUBLE_EQ(scroll->getScrollOffset().y, expected) << "after a wheel of " << distance;
    }
}

TEST_F(ScrollView, ContentClicksArriveInContentCoordinatesAfterScrolling) {
    // Scrolling just far enough to show the item's bottom at 320 gives an offset of 320 - 100 =
    // 220.
    scroll->scrollTo(CRect(0, 300, 84, 320));
    EXPECT_DOUBLE_EQ(scroll->getScrollOffset().y, 220.);
    // Frame y = 10 (the view's top) + 305 (content row) - 220 (offset) = 95, which hits the item.
    EXPECT_EQ(frame->getViewAt(CPoint(20, 10 + 305 - 220), GetViewOptions().deep()), item);
    platform->click(CPoint(20, 10 + 305 - 220));
    ASSERT_FALSE(log.empty());
    ASSERT_EQ(log.front(), "item:down");
    // The item gets the point in content coordinates, 305, not the frame's 95.
    EXPECT_DOUBLE_EQ(item->lastPoint.y, 305.);
}

TEST_F(ScrollView, DraggingTheThumbScrollsInProportion) {
    CScrollbar* bar = scroll->getVerticalScrollbar();
    ASSERT_NE(bar, nullptr);
    const CRect thumb = bar->getScrollerRect();  // in the scroll view's coordinates
    // Thumb height = 100 track x 100 visible / 400 content = 25.
    EXPECT_DOUBLE_EQ(thumb.getHeight(), 25.) << "100 of 400 visible";
    // The thumb's rect is in the scroll view's coordinates, so adding its origin 10,10 gives frame
    // coordinates.
    const CPoint start(10 + thumb.getCenter().x, 10 + thumb.getCenter().y);
    platform->mouseDown(start);
    // Free track = 100 - 25 = 75; moving 37.5 is half of it, so the offset becomes half of the
    // maximum 300 = 150 and the bar's value 0.5.
    platform->mouseMove(CPoint(start.x, start.y + 37.5), kLButton);  // half the free track of 75
    platform->mouseUp(CPoint(start.x, start.y + 37.5));
    EXPECT_NEAR(scroll->getScrollOffset().y, 150., 1e-6);
    EXPECT_NEAR(bar->getValue(), 0.5f, 1e-6);
}

TEST_F(ScrollView, AutoHideHidesTheBarWhileTheContentFits) {
    scroll->setStyle(CScrollView::kVerticalScrollbar | CScrollView::kAutoHideScrollbars);
    // A 100 x 80 content fits the 100 x 100 view, so the bar hides and the content gets the full
    // 100 width.
    scroll->setContainerSize(CRect(0, 0, 100, 80));
    EXPECT_FALSE(scroll->getVerticalScrollbar()->isVisible());
    EXPECT_EQ(scroll->getVisibleClientRect(), CRect(0, 0, 100, 100));
    scroll->setContainerSize(CRect(0, 0, 84, 400));
    EXPECT_TRUE(scroll->getVerticalScrollbar()->isVisible());
    // Point 300,200 is outside the scroll view, so the wheel is not taken and returns false.
    EXPECT_FALSE(platform->wheel(CPoint(300, 200), -1.f)) << "outside the view nothing scrolls";
}

TEST_F(ScrollView, OverlayScrollbarLiesOverTheContentAndShowsOnlyWhileUsed) {
    // The fading runs on timers; with this loop they advance only when fire is called.
    auto loop = makeOwned<ManualRunLoop>();
    RunLoop::init(loop);
    auto fire = [&](int times) {
        for (int i = 0; i < times; ++i)
            loop->fireAll();
    };
    CScrollbar* bar = scroll->getVerticalScrollbar();
    scroll->setStyle(CScrollView::kVerticalScrollbar | CScrollView::kDontDrawFrame |
                     CScrollView::kOverlayScrollbars | CScrollView::kAutoHideScrollbars);
    EXPECT_EQ(scroll->getVerticalScrollbar(), bar) << "a change of look keeps the scrollbar";
    // An overlay bar takes no width, so the client keeps all 100 instead of 84.
    EXPECT_EQ(scroll->getVisibleClientRect(), CRect(0, 0, 100, 100)) << "the content keeps its width";
    EXPECT_EQ(bar->getAlphaValue(), 0.f) << "hidden until used";

    platform->wheel(CPoint(50, 50), -1.f);
    EXPECT_EQ(bar->getAlphaValue(), 1.f) << "shown while it scrolls";
    // Alpha stays 1 through the hold steps; the fade steps then bring it to 0 and the timer is
    // unregistered.
    fire(CScrollbar::kOverlayHoldSteps);
    EXPECT_EQ(bar->getAlphaValue(), 1.f);
    fire(CScrollbar::kOverlayFadeSteps);
    EXPECT_EQ(bar->getAlphaValue(), 0.f) << "faded out";
    EXPECT_TRUE(loop->timers.empty());

    // x = 10 + 100 - 8 = 102 lies in the 16-wide bar strip at the right edge; y 60 is halfway
    // down.
    const CPoint overBar(10 + 100 - 8, 10 + 50);
    platform->mouseMove(overBar);
    EXPECT_EQ(bar->getAlphaValue(), 1.f) << "shown under the mouse";
    platform->wheel(overBar, -1.f);
    fire(CScrollbar::kOverlayHoldSteps + CScrollbar::kOverlayFadeSteps);
    EXPECT_EQ(bar->getAlphaValue(), 1.f) << "no fading while the mouse stays";
    // Moving the mouse far off the bar lets the hold and fade run to the end.
    platform->mouseMove(CPoint(300, 250));
    fire(CScrollbar::kOverlayHoldSteps + CScrollbar::kOverlayFadeSteps);
    EXPECT_EQ(bar->getAlphaValue(), 0.f);

    scroll->setStyle(CScrollView::kVerticalScrollbar | CScrollView::kDontDrawFrame);
    EXPECT_EQ(bar->getAlphaValue(), 1.f) << "without the overlay look it always shows";
    EXPECT_EQ(scroll->getVisibleClientRect(), CRect(0, 0, 84, 100));
    // Only EXPECTs come before this, so the call is reached even when one of them fails.
    RunLoop::exit();
}

class MenuListener : public IControlListener {
public:
    // Records each value the menu reports, so a test can check both what was chosen and how often.
    void valueChanged(CControl* c) override { values.push_back(c->getValue()); }
    void controlBeginEdit(CControl*) override { ++begins; }
    void controlEndEdit(CControl*) override { ++ends; }
    std::vector<float> values;
    int begins = 0;
    int ends = 0;
};

class OptionMenu : public HeadlessFrameTest {
protected:
    void SetUp() override {
        HeadlessFrameTest::SetUp();
        // The menu spans rows 20..40 and uses tag 5.
        menu = new COptionMenu(CRect(20, 20, 120, 40), &listener, 5);
        menu->addEntry("Zero");
        menu->addEntry("One");
        menu->addSeparator();
        // Entries end up as 0 Zero, 1 One, 2 separator, 3 Three (disabled), 4 Four.
        menu->addEntry("Three", -1, CMenuItem::kDisabled);
        menu->addEntry("Four");
        frame->addView(menu);
    }
    // The popup is the frame's modal view while open; this returns null when there is no modal
    // view or it is something else.
    OptionMenuPopup* popup() const { return dynamic_cast<OptionMenuPopup*>(frame->getModalView()); }
    // Item rects are in unzoomed frame coordinates, and the platform takes window coordinates, so
    // both axes are scaled; at zoom 1.5 a centre at y 60 becomes 90.
    CPoint itemCentre(int32_t index) const {
        const CPoint c = popup()->getItemRect(index).getCenter();
        return CPoint(c.x * frame->getZoom(), c.y * frame->getZoom());
    }
    MenuListener listener;
    COptionMenu* menu = nullptr;
};

TEST_F(OptionMenu, ClickOpensThePopupAfterTheEventAndAChoiceIsOneEdit) {
    for (double zoom : {1.0, 1.5}) {
        SCOPED_TRACE(zoom);
        frame->setZoom(zoom);
        // Fresh counts for each zoom, so each pass must show exactly one value and one begin/end
        // pair.
        listener = MenuListener();
        platform->click(CPoint(30 * zoom, 30 * zoom));
        ASSERT_NE(popup(), nullptr);
        EXPECT_TRUE(menu->isPopupOpen());
        // The menu ends at row 40, so the list must start at or below it.
        EXPECT_GE(popup()->getListRect().top, 40.) << "the list opens below the menu";
        platform->click(itemCentre(4));
        EXPECT_EQ(popup(), nullptr);
        EXPECT_FALSE(menu->isPopupOpen());
        EXPECT_EQ(menu->getCurrentIndex(true), 4);
        EXPECT_EQ(menu->getLastResult(), 4);
        EXPECT_EQ(listener.values, (std::vector<float>{4.f}));
        EXPECT_EQ(listener.begins, 1);
        EXPECT_EQ(listener.ends, 1);
    }
}

TEST_F(OptionMenu, DisabledEntriesSeparatorsAndOutsideClicksChooseNothing) {
    const struct {
        const char* description;
        std::function<CPoint()> where;
        bool closes;
    } cases[] = {
        {"disabled entry", [&] { return itemCentre(3); }, false},
        {"separator", [&] { return itemCentre(2); }, false},
        {"outside the list", [] { return CPoint(390, 290); }, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        // Reopens only when the previous case closed the popup; the first case opens it here.
        if (!popup())
            platform->click(CPoint(30, 30));
        ASSERT_NE(popup(), nullptr);
        platform->click(c.where());
        EXPECT_EQ(popup() == nullptr, c.closes);
        EXPECT_TRUE(listener.values.empty());
    }
    EXPECT_EQ(menu->getLastResult(), -1);
}

TEST_F(OptionMenu, MiddleButtonOpensNothingAndKeysChoose) {
    // The middle button opens nothing; the right button opens the popup just as the left does.
    platform->click(CPoint(30, 30), kMButton);
    EXPECT_EQ(popup(), nullptr);
    platform->click(CPoint(30, 30), kRButton);
    ASSERT_NE(popup(), nullptr);
    platform->pressKey(VKEY_DOWN);
    platform->pressKey(VKEY_DOWN);
    // The two down keys land on One, so Return reports value 1.
    platform->pressKey(VKEY_RETURN);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(listener.values, (std::vector<float>{1.f}));
}

TEST(OptionMenuEntries, IndexesCurrentAndSeparators) {
    // Built with no frame and no listener; forget at the end releases it.
    auto* menu = new COptionMenu(CRect(0, 0, 10, 10), nullptr, 0);
    menu->addEntry("A");
    menu->addEntry("B");
    // Index 0 inserts C at the front and index 1 puts the separator after it, giving C, separator,
    // A, B.
    menu->addEntry("C", 0);
    menu->addSeparator(1);
    ASSERT_EQ(menu->getNbEntries(), 4);
    EXPECT_EQ(menu->getEntry(0)->getTitle(), "C");
    EXPECT_TRUE(menu->getEntry(1)->isSeparator());
    EXPECT_FALSE(menu->setCurrent(1)) << "a separator cannot be current";
    EXPECT_TRUE(menu->setCurrent(3));
    EXPECT_EQ(menu->getCurrentIndex(true), 3);
    // Counting with separators B is index 3; without them it is 2 (C 0, A 1, B 2).
    EXPECT_EQ(menu->getCurrentIndex(false), 2);
    // The maximum is the entry count minus one: 4 - 1 = 3.
    EXPECT_FLOAT_EQ(menu->getMax(), 3.f);
    menu->setValue(7.f);
    EXPECT_EQ(menu->getCurrentIndex(true), 3) << "a value naming no entry is ignored";
    EXPECT_TRUE(menu->removeAllEntry());
    EXPECT_EQ(menu->getCurrent(), nullptr);
    menu->forget();
}

// A menu with a submenu; the listeners of both menus and the control listener log in one list.
class Submenu : public HeadlessFrameTest, public IControlListener, public IOptionMenuListener {
protected:
    void SetUp() override {
        HeadlessFrameTest::SetUp();
        menu = new COptionMenu(CRect(20, 20, 120, 40), this, 5);
        // The submenu is held by the test through a SharedPointer; the main menu's "More" entry
        // refers to it.
        submenu = makeOwned<COptionMenu>(CRect(), nullptr, 6);
        for (const char* title : {"X", "Y", "Z"})
            submenu->addEntry(title);
        menu->addEntry("A");
        // "More" is entry 1 of the main menu, between A and B.
        menu->addEntry(submenu.get(), "More");
        menu->addEntry("B");
        menu->registerOptionMenuListener(this);
        submenu->registerOptionMenuListener(this);
        frame->addView(menu);
    }

    void valueChanged(CControl* control) override {
        int32_t index = -1;
        // getLastItemMenu gives the menu whose entry was chosen and writes that entry's index,
        // e.g. "chosen submenu 1" for Y.
        COptionMenu* chosen = static_cast<COptionMenu*>(control)->getLastItemMenu(index);
        log.push_back("chosen " + name(chosen) + " " + std::to_string(index));
    }
    void onOptionMenuPrePopup(COptionMenu* m) override { log.push_back("pre " + name(m)); }
    void onOptionMenuPostPopup(COptionMenu* m) override { log.push_back("post " + name(m)); }
    // Any menu other than these two is logged as "?".
    std::string name(COptionMenu* m) const { return m == menu ? "menu" : m == submenu.get() ? "submenu" : "?"; }

    OptionMenuPopup* popup() const { return dynamic_cast<OptionMenuPopup*>(frame->getModalView()); }
    // Level 0 is the main list and level 1 the submenu; no zoom scaling is applied because these
    // tests keep zoom 1.
    void moveOver(int32_t index, int32_t level = 0) {
        platform->mouseMove(popup()->getItemRect(index, level).getCenter());
    }

    COptionMenu* menu = nullptr;
    SharedPointer<COptionMenu> submenu;
};

TEST_F(Submenu, OpensBesideItsEntryAndReportsAChoiceAfterItsOwnListeners) {
    platform->click(CPoint(30, 30));
    ASSERT_NE(popup(), nullptr);
    // Hovering "More" opens the submenu as a second level of the same popup.
    moveOver(1);
    ASSERT_EQ(popup()->getLevelCount(), 2);
    EXPECT_TRUE(submenu->isPopupOpen());
    const CRect entry = popup()->getItemRect(1);
    EXPECT_EQ(popup()->getListRect(1).left, entry.right + 1.) << "to the right of its entry";
    EXPECT_EQ(popup()->getItemRect(0, 1).top, entry.top) << "first entry level with it";

    moveOver(1, 1);
    EXPECT_EQ(popup()->getLevelCount(), 2) << "moving into the submenu keeps it open";
    // Clicking Y, entry 1 of the submenu, closes the whole popup.
    platform->click(popup()->getItemRect(1, 1).getCenter());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(submenu->isPopupOpen());
    EXPECT_EQ(submenu->getCurrentIndex(true), 1);
    EXPECT_EQ(menu->getCurrentIndex(true), -1) << "the parent's own choice is untouched";
    // Each menu's pre and post listeners report the submenu first, with the choice reported
    // between pre and post.
    EXPECT_EQ(log, (std::vector<std::string>{"pre submenu", "pre menu", "chosen submenu 1", "post submenu",
                                             "post menu"}));
}

TEST_F(Submenu, ClosesWithAnotherEntryAndWithItsParent) {
    platform->click(CPoint(30, 30));
    moveOver(1);
    // Hovering B, another entry, closes the submenu.
    moveOver(2);
    EXPECT_EQ(popup()->getLevelCount(), 1) << "another entry hovered";
    EXPECT_FALSE(submenu->isPopupOpen());

    moveOver(1);
    ASSERT_TRUE(submenu->isPopupOpen());
    // Clicking outside closes both levels, and no choice is logged.
    platform->click(CPoint(390, 290));
    EXPECT_EQ(popup(), nullptr);
    EXPECT_FALSE(submenu->isPopupOpen()) << "closed with its parent";
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(log.back(), "post menu");
    EXPECT_EQ(std::count(log.begin(), log.end(), "chosen submenu 1"), 0);
}

TEST_F(Submenu, ClosingTheFrameLeavesNoSubmenuMarkedOpen) {
    platform->click(CPoint(30, 30));
    moveOver(1);
    ASSERT_TRUE(submenu->isPopupOpen());
    // Nulled so TearDown does not close the frame a second time.
    frame->close();
    frame = nullptr;
    EXPECT_FALSE(submenu->isPopupOpen());
}

TEST_F(Submenu, KeysOpenItAndGoBack) {
    platform->click(CPoint(30, 30));
    platform->pressKey(VKEY_DOWN);
    platform->pressKey(VKEY_DOWN);
    // The two down keys reach "More", and the right key opens its submenu with its first entry
    // hovered.
    platform->pressKey(VKEY_RIGHT);
    ASSERT_EQ(popup()->getLevelCount(), 2);
    EXPECT_EQ(popup()->getHoveredIndex(1), 0) << "its first entry is hovered";
    // The left key closes the submenu and leaves "More", index 1, hovered in the main list.
    platform->pressKey(VKEY_LEFT);
    EXPECT_EQ(popup()->getLevelCount(), 1);
    EXPECT_EQ(popup()->getHoveredIndex(0), 1);
    // Return on "More" opens the submenu again, and the two downs that follow reach Z, index 2.
    platform->pressKey(VKEY_RETURN);
    platform->pressKey(VKEY_DOWN);
    platform->pressKey(VKEY_DOWN);
    platform->pressKey(VKEY_RETURN);
    EXPECT_EQ(popup(), nullptr);
    // The log before this holds the two pre entries, so the choice is the third entry.
    EXPECT_EQ(log.at(2), "chosen submenu 2");
}

}  // namespace
