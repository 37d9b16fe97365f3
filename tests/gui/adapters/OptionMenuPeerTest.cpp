// The option menu peer: where entries go, which presses open the system menu (after the press),
// separators that cannot become current, and a long menu laid out in columns.
#include "PeerFixture.h"

#include "gui/adapters/CZYQOptionMenuWrapper.h"
#include "vstgui/OptionMenuPopup.h"

using namespace peers;
using namespace ZYQsonics;

namespace {

// The menu is a counting control of option-menu kind with tag 12, recording its mouse events in
// events. addMenu can be called again for a fresh menu.
class OptionMenuPeer : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        menu = addMenu();
        ASSERT_NE(menu, nullptr);
    }

    CZYQOptionMenuWrapper* addMenu() {
        auto* control = new CountedControl({10, 10, 60, 30}, 12, deaths, &events, kZYQViewOptionMenu);
        root->addView(control);
        return dynamic_cast<CZYQOptionMenuWrapper*>(control->getEngineView());
    }

    // Titles in index order, as the menu reports them.
    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < menu->getNbEntries(); ++i)
            out.push_back(menu->getEntryTitle(i));
        return out;
    }

    Log events;
    CZYQOptionMenuWrapper* menu = nullptr;
};

// Index 0 inserts at the front, and -1 inserts at the count of earlier appends. Case one: A then B
// make A, B, and C at 0 gives C, A, B. Case two: A and B at 0 give B, A; C is the first append, so
// it goes to position 0, giving C, B, A.
TEST_F(OptionMenuPeer, EntriesGoWhereTheirIndexAndTheAppendCountSay) {
    struct Step {
        const char* title;
        int32_t index;
    };
    struct Case {
        std::vector<Step> steps;
        std::vector<std::string> order;
    } cases[] = {
        {{{"A", -1}, {"B", -1}, {"C", 0}}, {"C", "A", "B"}},
        {{{"A", 0}, {"B", 0}, {"C", -1}}, {"C", "B", "A"}},
    };
    for (const Case& c : cases) {
        menu = addMenu();
        for (const Step& s : c.steps)
            menu->addEntry(s.title, s.index, -1);
        EXPECT_EQ(titles(), c.order);
    }
    // The append count outlives the clearing: the next appended entry goes to the end.
    menu->removeAllEntries();
    // The second case's menu has seen one append, so Y goes to position 1, after X.
    menu->addEntry("X", 0, -1);
    menu->addEntry("Y", -1, -1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"X", "Y"}));
    // Asking past the last entry gives a null title.
    EXPECT_EQ(menu->getEntryTitle(5), nullptr);
}

// A separator has no title and a disabled entry keeps its flag. Making the separator at index 1
// current is refused, so entry 0 stays current.
TEST_F(OptionMenuPeer, SeparatorCannotBecomeCurrent) {
    menu->addEntry("A", -1, -1);
    menu->addEntry(nullptr, -1, kZYQMenuEntrySeparator);
    menu->addEntry("B", -1, kZYQMenuEntryDisabled);
    ZYQEngineOptionMenu* engineMenu = menu;  // the engine's setCurrent, not VSTGUI's
    engineMenu->setCurrent(0);
    engineMenu->setCurrent(1);
    EXPECT_EQ(menu->getCurrentIndex(true), 0);
    EXPECT_TRUE(menu->getEntry(2)->getFlags() & VSTGUI::CMenuItem::kDisabled);
}

// The middle button is left unhandled and opens nothing. The right button opens the popup, and the
// event log shows the control received both presses first.
TEST_F(OptionMenuPeer, RightButtonOpensTheMenuAfterThePressAndMiddleButtonDoesNot) {
    menu->addEntry("A", -1, -1);
    EXPECT_EQ(platform->mouseDown({20, 20}, VSTGUI::kMButton), VSTGUI::kMouseEventNotHandled);
    platform->mouseUp({20, 20}, VSTGUI::kMButton);
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(platform->mouseDown({20, 20}, VSTGUI::kRButton),
              VSTGUI::kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_TRUE(menu->isPopupOpen());
    EXPECT_EQ(events, (Log{"down 20,20 4", "down 20,20 8"}));
}

// 70 entries make three columns of 32, 32 and 6 rows. An 800 by 700 frame leaves room for 32 rows.
TEST_F(OptionMenuPeer, LongMenuGoesOnInColumnsOf32AndIsChosenByMouseAndKeys) {
    frame->setSize(800, 700);
    for (int i = 0; i < 70; ++i)
        menu->addEntry(("Entry " + std::to_string(i)).c_str(), -1, -1);
    auto popup = [&] { return dynamic_cast<VSTGUI::OptionMenuPopup*>(frame->getModalView()); };
    auto open = [&] {
        platform->click({20, 20});
        return popup() != nullptr;
    };
    auto chosen = [&] { return static_cast<ZYQEngineOptionMenu*>(menu)->getCurrent(); };

    ASSERT_TRUE(open());
    EXPECT_EQ(popup()->getColumnCount(), 3);
    struct Place {
        int32_t index;
        double column;
        double row;
    } places[] = {{0, 0, 0}, {31, 0, 31}, {32, 1, 0}, {63, 1, 31}, {64, 2, 0}, {69, 2, 5}};
    const VSTGUI::CRect first = popup()->getItemRect(0);
    for (const Place& p : places) {
        const VSTGUI::CRect r = popup()->getItemRect(p.index);
        EXPECT_EQ(r.left, first.left + p.column * first.getWidth()) << p.index;
        EXPECT_EQ(r.top, first.top + p.row * first.getHeight()) << p.index;
    }
    EXPECT_LE(popup()->getListRect().bottom, 700.) << "32 rows fit where 70 would not";

    // Clicking entry 69 closes the popup and makes it the current entry.
    platform->click(popup()->getItemRect(69).getCenter());
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(chosen(), 69);

    constexpr uint8_t up = VSTGUI::VKEY_UP, down = VSTGUI::VKEY_DOWN;
    constexpr uint8_t left = VSTGUI::VKEY_LEFT, right = VSTGUI::VKEY_RIGHT;
    struct Keys {
        std::vector<uint8_t> keys;
        int32_t index;
    } keyCases[] = {
        {{down, down, down, right, right}, 66},
        {{down, down, right, right, left}, 33},
        // A row the last column does not reach: its last entry.
        {{up, left, down, down, down, right}, 69},
    };
    // The cases run in order on the same menu, each reopening it after the previous case's choice,
    // so the expected indices depend on that order.
    for (const Keys& c : keyCases) {
        SCOPED_TRACE(c.index);
        ASSERT_TRUE(open());
        for (uint8_t key : c.keys)
            platform->pressKey(key);
        platform->pressKey(VSTGUI::VKEY_RETURN);
        EXPECT_EQ(popup(), nullptr);
        EXPECT_EQ(chosen(), c.index);
    }
}

}  // namespace
