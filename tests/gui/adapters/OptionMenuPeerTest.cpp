// The option menu peer: where entries go, which presses open the system menu (after the press),
// and separators that cannot become current.
#include "PeerFixture.h"

#include "gui/adapters/CZYQOptionMenuWrapper.h"

using namespace peers;
using namespace ZYQsonics;

namespace {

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

    std::vector<std::string> titles() {
        std::vector<std::string> out;
        for (int32_t i = 0; i < menu->getNbEntries(); ++i)
            out.push_back(menu->getEntryTitle(i));
        return out;
    }

    Log events;
    CZYQOptionMenuWrapper* menu = nullptr;
};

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
    menu->addEntry("X", 0, -1);
    menu->addEntry("Y", -1, -1);
    EXPECT_EQ(titles(), (std::vector<std::string>{"X", "Y"}));
    EXPECT_EQ(menu->getEntryTitle(5), nullptr);
}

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

TEST_F(OptionMenuPeer, RightButtonOpensTheMenuAfterThePressAndMiddleButtonDoesNot) {
    menu->addEntry("A", -1, -1);
    EXPECT_EQ(platform->mouseDown({20, 20}, VSTGUI::kMButton), VSTGUI::kMouseEventNotHandled);
    EXPECT_FALSE(menu->isPopupOpen());
    EXPECT_EQ(platform->mouseDown({20, 20}, VSTGUI::kRButton),
              VSTGUI::kMouseDownEventHandledButDontNeedMovedOrUpEvents);
    EXPECT_TRUE(menu->isPopupOpen());
    EXPECT_EQ(events, (Log{"down 20,20 4", "down 20,20 8"}));
}

}  // namespace
