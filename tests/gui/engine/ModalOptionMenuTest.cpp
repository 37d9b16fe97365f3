// Modal option menu: value to item, clicks on items, headings and outside, placement of the
// menu, the layer, and the tag shared by handler, menu and catcher.
#include "ControlFakes.h"
#include "gui/engine/ZYQModalOptionMenu.h"
#include "gui/engine/ZYQModalOptionMenuMouseCatcher.h"
#include "gui/engine/ZYQModalOptionMenuPackageHandler.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace fakes;

namespace {

// Left mouse button flag, or-ed with nothing in every press below.
constexpr int32_t L = kZYQLeftButton;

// Builds a 200x340 menu with tag 81. Item i gets the title "item i" and value i, and the item at
// headingAt gets flag 1, marking it a heading. The caller owns the result.
ZYQModalOptionMenu* menuWithItems(int count, int headingAt = -1) {
    auto* menu = new ZYQModalOptionMenu({0, 0, 200, 340}, 81);
    for (int i = 0; i < count; ++i)
        menu->addItem(("item " + std::to_string(i)).c_str(), i == headingAt ? 1 : 0, i);
    return menu;
}

// The value picks item value*(items-1), rounded to the nearest, so 0.5*4 = 2 and 0.6*4 = 2.4 both
// give 2. Values outside 0..1, NaN, and menus with fewer than two items select nothing (-1).
TEST(ModalOptionMenu, ValueSelectsTheNearestItemOrNone) {
    struct Case {
        int items;
        double value;
        int32_t selected;
    } cases[] = {
        {5, 0.5, 2}, {5, 0., 0}, {5, 1., 4}, {5, 0.6, 2}, {5, 1.3, -1},
        {5, -0.3, -1},  // would truncate to item 0
        {5, NAN, -1},   {1, 0.5, -1}, {1, 0., -1}, {0, 0.5, -1},
    };
    for (const Case& c : cases) {
        std::unique_ptr<ZYQModalOptionMenu> menu(menuWithItems(c.items));
        // Selecting 3 first proves that a -1 result is a reset rather than a leftover.
        menu->setSelectedIndex(3);
        menu->setValue(c.value);
        EXPECT_EQ(menu->getSelectedIndex(), c.selected) << c.items << " items at " << c.value;
    }
}

// A 62-byte run of b plus a two-byte sequence is 64 bytes. Cutting at 63 would split that
// sequence, so both of its bytes go and 62 remain.
TEST(ModalOptionMenu, TitlesAreCutTo63BytesOnACharacterBoundary) {
    ZYQModalOptionMenu menu({0, 0, 200, 340}, 81);
    menu.addItem(std::string(70, 'a').c_str(), 0, 0);
    menu.addItem((std::string(62, 'b') + "\xC3\xA9").c_str(), 0, 1);
    EXPECT_EQ(std::string(menu.getItems()[0].title), std::string(63, 'a'));
    EXPECT_EQ(std::string(menu.getItems()[1].title), std::string(62, 'b'));
}

TEST(ModalOptionMenu, ItemsAreLaidOutDownFromTheMenuCorner) {
    std::unique_ptr<ZYQModalOptionMenu> menu(menuWithItems(3));
    // Items sit 4 points inside the menu's left, top and right edges and are 20 points high. The
    // first spans y 64..84, the third y 104..124.
    menu->setViewSize({50, 60, 250, 132});
    EXPECT_EQ(RecordingPeer::rectText(menu->getItems()[0].rect), "54,64,246,84");
    EXPECT_EQ(RecordingPeer::rectText(menu->getItems()[2].rect), "54,104,246,124");
}

// A handler placed in a container of a recording engine, with its menu open.
class OpenMenu : public ::testing::Test {
protected:
    // The handler joins a container of the recording engine so it can get a layer, and item 1 is a
    // heading. The engine's mouse is set to the press point. The log is cleared before and after
    // the opening press so each test sees only its own calls.
    void SetUp() override {
        panel = std::make_unique<FakeContainer>(&engine, ZYQRect{0, 0, 814, 52}, log);
        handler = new ZYQModalOptionMenuPackageHandler({300, 10, 360, 30}, 81, nullptr);
        panel->addView(handler);
        handler->setupMenu();
        for (int i = 0; i < 5; ++i)
            handler->getMenu()->addItem(("item " + std::to_string(i)).c_str(), i == 1 ? 1 : 0, i);
        engine.mouse = {310, 20};
        log.clear();
        ASSERT_EQ(handler->onMouseDown({310, 20}, L), kZYQMouseHandledNoMoreEvents);
        ASSERT_TRUE(handler->isShown());
        menu = handler->getMenu();
        log.clear();
    }

    // Centre of an item's rect, in the same coordinates the menu's mouse handlers receive.
    ZYQPoint itemCentre(int index) const {
        const ZYQRect& r = menu->getItems()[index].rect;
        return {(r.left + r.right) / 2., (r.top + r.bottom) / 2.};
    }

    Log log;
    RecordingEngine engine{log};
    std::unique_ptr<FakeContainer> panel;
    ZYQModalOptionMenuPackageHandler* handler = nullptr;
    ZYQModalOptionMenu* menu = nullptr;
};

// Item 3 of five maps to 3/4 = 0.75. The menu closes first (endModal, redraw), then the value is
// reported inside one begin and end and redrawn.
TEST_F(OpenMenu, ChoiceIsReportedInOneEditAndClosesTheMenu) {
    EXPECT_EQ(menu->onMouseDown(itemCentre(3), L), kZYQMouseHandledNoMoreEvents);
    EXPECT_EQ(menu->getValue(), 0.75);
    EXPECT_EQ(menu->getSelectedIndex(), 3);
    EXPECT_FALSE(handler->isShown());
    EXPECT_EQ(log, (Log{"endModal", "redraw", "begin", "valueChanged 0.75", "end", "redraw"}));
}

TEST_F(OpenMenu, HeadingOrOutsideClosesAndReportsTheUnchangedValueWithoutAnEdit) {
    // Tries the heading item and a point outside the menu, both pressed through the mouse catcher.
    // The loop reopens the menu when the previous pass closed it.
    for (ZYQPoint where : {itemCentre(1), ZYQPoint{5, 5}}) {
        if (!handler->isShown())
            handler->onMouseDown({310, 20}, L);
        menu->setValue(0.25);
        log.clear();
        EXPECT_EQ(handler->getMouseCatcher()->onMouseDown(where, L), kZYQMouseHandledNoMoreEvents);
        EXPECT_FALSE(handler->isShown());
        EXPECT_EQ(menu->getValue(), 0.25);
        // Closing still reports valueChanged with the unchanged 0.25, but with no begin or end
        // around it.
        EXPECT_EQ(log, (Log{"endModal", "redraw", "valueChanged 0.25", "redraw"})) << where.x << "," << where.y;
    }
}

TEST_F(OpenMenu, PressOnTheHandlerWhileShownHidesTheMenu) {
    handler->onMouseDown({310, 20}, L);
    EXPECT_FALSE(handler->isShown());
    EXPECT_EQ(log.front(), "endModal");
}

TEST_F(OpenMenu, HoverFollowsChoicesOnly) {
    // Moving onto a choice sets the hovered index, and moving onto the heading clears it to -1.
    // Each move logs one invalid.
    menu->onMouseMoved(itemCentre(2), 0);
    EXPECT_EQ(menu->getHoveredIndex(), 2);
    menu->onMouseMoved(itemCentre(1), 0);
    EXPECT_EQ(menu->getHoveredIndex(), -1);
    EXPECT_EQ(log, (Log{"invalid", "invalid"}));
}

// The menu's rect traces as follows: the right edge equals the handler's right 360, the left edge
// is 360-200 = 160, the top is the handler's bottom 30 plus 1, and the height 108 is 5*20 plus 4
// above and below.
TEST_F(OpenMenu, LayerCoversTheDefaultScreenWithoutProductEditorAndLiesUnderNothing) {
    ZYQViewContainer* layer = handler->getLayer();
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(RecordingPeer::rectText(layer->getViewSize()), "0,0,1920,1080");
    EXPECT_EQ(RecordingPeer::rectText(handler->getMouseCatcher()->getViewSize()), "0,0,1920,1080");
    auto* fake = static_cast<FakeContainer*>(layer);
    // Alpha 0 shows the handler made the layer transparent, since FakeContainer starts opaque.
    EXPECT_EQ(fake->background.alpha, 0);
    ASSERT_EQ(fake->controls.size(), 2u);
    EXPECT_EQ(fake->controls[0], handler->getMouseCatcher());
    EXPECT_EQ(fake->controls[1], menu);
    // Default placement: below the handler, right-aligned to a 200-point menu; 5 items of 20.
    EXPECT_EQ(RecordingPeer::rectText(menu->getViewSize()), "160,31,360,139");
}

// A negative tag on either the handler or the menu is dropped, leaving 81. A valid tag set on the
// menu reaches both the handler and the catcher.
TEST_F(OpenMenu, TagIsSharedAndNegativeTagsAreIgnoredEverywhere) {
    handler->setTag(-1);
    menu->setTag(-1);
    EXPECT_EQ(handler->getTag(), 81);
    menu->setTag(90);
    EXPECT_EQ(handler->getTag(), 90);
    EXPECT_EQ(handler->getMouseCatcher()->getTag(), 90);
}

// With the product editor at 814x183, "above" places the bottom at 9, one point above the anchor's
// top 10, and the top at 9-108 = -99. "Below" starts one point under the anchor's bottom 30. The
// extra y offset of 5 moves both edges down by 5, and in each case the menu starts at the anchor's
// left 300.
TEST(ModalOptionMenuPlacement, MenuOpensAboveOrBelowTheAnchor) {
    struct Case {
        int32_t placement;
        double extraY;
        const char* expected;
    } cases[] = {
        {kZYQMenuAbove, 0., "300,-99,500,9"},  // bottom one point above the anchor
        {kZYQMenuBelow, 0., "300,31,500,139"},
        {kZYQMenuBelow, 5., "300,36,500,144"},
    };
    for (const Case& c : cases) {
        Log log;
        RecordingEngine engine(log);
        FakeEditor editor;
        editor.rect = {0, 0, 814, 183};
        engine.productEditor = &editor;
        FakeContainer panel(&engine, {0, 0, 814, 52}, log);
        auto* handler = new ZYQModalOptionMenuPackageHandler({300, 10, 360, 30}, 81, nullptr);
        panel.addView(handler);
        handler->setPlacement(c.placement);
        handler->setExtraOffset(0., c.extraY);
        handler->setupMenu();
        for (int i = 0; i < 5; ++i)
            handler->getMenu()->addItem("x", 0, i);
        engine.mouse = {305, 15};
        handler->onMouseDown({305, 15}, L);
        EXPECT_EQ(RecordingPeer::rectText(handler->getMenu()->getViewSize()), c.expected) << c.placement;
        EXPECT_EQ(RecordingPeer::rectText(handler->getLayer()->getViewSize()), "0,0,814,235");
    }
}

TEST(ModalOptionMenuOwnership, MenuThatNeverReachedALayerIsDeletedWithItsHandler) {
    // Without an engine nothing is shown; the menu made on the press stays the handler's.
    auto* handler = new ZYQModalOptionMenuPackageHandler({0, 0, 60, 20}, 81, nullptr);
    // The press still creates the menu, which is checked before the handler is deleted.
    handler->onMouseDown({1, 1}, L);
    EXPECT_NE(handler->getMenu(), nullptr);
    EXPECT_FALSE(handler->isShown());
    delete handler;  // the sanitizer reports the menu if it leaked
}

}  // namespace
