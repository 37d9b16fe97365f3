// The preset browser's controls on their own: list geometry and scrolling, clicks and the wheel,
// the group switch, the designer photo and the category column's designer.
#include "BarDrawRecorder.h"
#include "PresetTestSupport.h"

#include "gui/engine/ZYQMouseState.h"
#include "platform/Platform.h"
#include "presetbar/ZYQCategoryColumn.h"
#include "presetbar/ZYQDesignerLogo.h"
#include "presetbar/ZYQPresetColumns.h"
#include "presetbar/ZYQPresetCustomMenu.h"
#include "presetbar/ZYQPresetMenuGroupSwitch.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

using namespace bar_test;

// A list of a given number of entries.
class SizedList : public ZYQPresetCustomMenu {
public:
    // The cells are filled in the body rather than by the base constructor, because `entries` is
    // only set once the base is built; every geometry query below relies on them already being
    // there.
    SizedList(const ZYQRect& rect, int32_t entries) : ZYQPresetCustomMenu(rect, 98), entries(entries) { fillCells(); }
    // Any refill the base class asks for lays out the same count again, so the geometry does not
    // change between calls.
    void fillCells() override { fillWithCount(entries); }

    int32_t entries;
};

// Catches NaN or infinity that would come from dividing by zero rows or zero thumb travel in the
// degenerate layouts, and returns false at the first bad value.
bool allFinite(const ZYQPresetCustomMenu& list) {
    const ZYQRect& t = list.thumbRect();
    for (double v : {t.left, t.top, t.right, t.bottom, list.scrollPositionValue(), list.cellShiftY(),
                     list.scrollRangePoints(), list.thumbTravel()})
        if (!std::isfinite(v))
            return false;
    return true;
}

// Uses the recording peer's format, so expected strings read the same as the rects in the log.
std::string rectText(const ZYQRect& r) { return fakes::RecordingPeer::rectText(r); }

// Controls in a container that gives each a recording peer; what reaches the editor shows in
// the log as "valueChanged <value>".
class BrowserControls : public ::testing::Test {
protected:
    // Hands back the typed pointer so a test can keep calling control-specific methods after the
    // container has taken the view.
    template <typename Control>
    Control* add(Control* control) {
        container.addView(control);
        return control;
    }
    // `rfind(prefix, 0) == 0` is a prefix test, so only entries that start with "valueChanged" are
    // counted.
    size_t notifications() const {
        return static_cast<size_t>(std::count_if(log.begin(), log.end(), [](const std::string& entry) {
            return entry.rfind("valueChanged", 0) == 0;
        }));
    }

    // Declaration order matters: the engine and the container take the log, and the container also
    // takes the engine, so these three members must stay in this order.
    fakes::Log log;
    fakes::RecordingEngine engine{log};
    fakes::FakeContainer container{&engine, {0., 0., 814., 366.}, log};
};

TEST(PresetBrowserList, RowsColumnsAndScrollbarFollowTheEntries) {
    // Worked numbers for the first case: rows are 20 high, so 200 points show 10 rows; 200 entries
    // split into 2 columns of 100; the thumb is 10/100 of 200 = 20 high; the range is -(100 - 10)
    // * 20 = -1800.
    const struct {
        ZYQRect rect;
        int32_t entries;
        int32_t visibleRows;
        int32_t columns;
        int32_t rowsPerColumn;
        double thumbHeight;
        double range;
        int32_t probeCell;
        const char* probeRect;
    } cases[] = {
        // Two columns of 100 rows, ten of them visible.
        {{0., 0., 450., 200.}, 200, 10, 2, 100, 20., -1800., 100, "217,4,430,24"},
        // Three entries fit: they take the first rows and nothing scrolls.
        {{0., 0., 200., 100.}, 3, 5, 1, 4, 100., 0., 2, "4,44,181,64"},
        {{0., 0., 200., 100.}, 0, 5, 1, 4, 100., 0., 0, "0,0,0,0"},
        // Not even one whole row and no entries: a full thumb, no division by zero rows.
        {{0., 0., 200., 10.}, 0, 1, 1, 0, 10., 0., 0, "0,0,0,0"},
        // The browser's preset columns with more entries than cells.
        {{201., 31., 815., 337.}, 600, 15, 2, 256, 15. / 256. * 306., -4820., 511, "500,5135,795,5155"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.entries << " entries in " << rectText(c.rect));
        SizedList list(c.rect, c.entries);
        // The count is capped at kPresetMenuCells, so the 600-entry case checks the cap.
        EXPECT_EQ(list.cellCount(), std::min(c.entries, kPresetMenuCells));
        EXPECT_EQ(list.visibleRowCount(), c.visibleRows);
        EXPECT_EQ(list.columnCount(), c.columns);
        EXPECT_EQ(list.rowsInColumn(), c.rowsPerColumn);
        EXPECT_DOUBLE_EQ(list.thumbRect().getHeight(), c.thumbHeight);
        EXPECT_DOUBLE_EQ(list.scrollRangePoints(), c.range);
        // Cells are compared as text, so a cell with no entry shows as "0,0,0,0".
        EXPECT_EQ(rectText(list.cell(c.probeCell).rect), c.probeRect);
        EXPECT_TRUE(allFinite(list));
    }
}

TEST_F(BrowserControls, TheThumbScrollsTheCellsButNotWhenAllRowsFit) {
    // Track (434, 0, 450, 200), thumb 20 high, travel 180, range -1800.
    auto* list = add(new SizedList({0., 0., 450., 200.}, 200));
    EXPECT_EQ(list->onMouseDown({440., 5.}, kZYQLeftButton), kZYQMouseHandled);
    // A drag of 18 points over 180 points of travel gives 0.1; the cells then shift by 0.1 * -1800
    // = -180, and the thumb moves to 0.1 * 180 = 18.
    list->onMouseMoved({440., 23.}, kZYQLeftButton);
    EXPECT_DOUBLE_EQ(list->scrollPositionValue(), 0.1);
    EXPECT_DOUBLE_EQ(list->cellShiftY(), -180.);
    EXPECT_DOUBLE_EQ(list->thumbRect().top, 18.);
    // Past the end the thumb stays there, also while the pointer comes back a little.
    list->onMouseMoved({440., 900.}, kZYQLeftButton);
    EXPECT_DOUBLE_EQ(list->scrollPositionValue(), 1.);
    list->onMouseMoved({440., 890.}, kZYQLeftButton);
    EXPECT_DOUBLE_EQ(list->scrollPositionValue(), 1.);
    list->onMouseUp({440., 890.}, kZYQLeftButton);
    // Shift drags a tenth as far.
    list->onMouseDown({440., 190.}, kZYQLeftButton);
    // Dragging 18 points up with Shift moves the thumb by only 1.8 of 180 points: 1 - 0.01 = 0.99.
    list->onMouseMoved({440., 172.}, kZYQLeftButton | kZYQShift);
    EXPECT_DOUBLE_EQ(list->scrollPositionValue(), 0.99);
    list->onMouseUp({440., 172.}, kZYQLeftButton);
    // Control puts the thumb's centre where the track is clicked.
    list->onMouseDown({440., 100.}, kZYQLeftButton | kZYQControl);
    EXPECT_DOUBLE_EQ(list->scrollPositionValue(), 0.5);
    EXPECT_DOUBLE_EQ(list->cellShiftY(), -900.);
    list->onMouseUp({440., 100.}, kZYQLeftButton);

    // Three entries fit in five visible rows, so the travel is zero. Every drag, Shift drag,
    // Control click and wheel turn below must leave the position at 0 and produce no non-finite
    // value.
    auto* fits = add(new SizedList({0., 0., 200., 100.}, 3));
    ASSERT_DOUBLE_EQ(fits->thumbTravel(), 0.);
    fits->onMouseDown({190., 5.}, kZYQLeftButton);
    fits->onMouseMoved({190., 60.}, kZYQLeftButton);
    fits->onMouseMoved({190., 60.}, kZYQLeftButton | kZYQShift);
    fits->onMouseUp({190., 60.}, kZYQLeftButton);
    fits->onMouseDown({190., 80.}, kZYQLeftButton | kZYQControl);
    fits->onWheel({100., 50.}, -1.f, 0);
    EXPECT_EQ(fits->scrollPositionValue(), 0.);
    EXPECT_EQ(fits->cellShiftY(), 0.);
    EXPECT_EQ(fits->thumbRect().top, 0.);
    EXPECT_TRUE(allFinite(*fits));
    // Scrolling alone never sends a value to the editor.
    EXPECT_EQ(notifications(), 0u);
}

TEST_F(BrowserControls, ClicksSelectACellOrAskTheBrowserToClose) {
    auto* list = add(new SizedList({0., 0., 200., 100.}, 3));
    // Rows are 20 high from a top inset of 4, so y 30 lies in row 1 and y 10 in row 0. The three
    // entries end at 64, and the cells end at x 181.
    const struct {
        ZYQPoint where;
        int32_t buttons;
        int32_t result;
        bool notified;
        bool outside;
        int32_t selected;
    } cases[] = {
        {{50., 30.}, kZYQLeftButton, kZYQMouseHandled, true, false, 1},
        // Below the last entry, still in the list.
        {{50., 90.}, kZYQLeftButton, kZYQMouseHandledNoMoreEvents, true, true, 1},
        // Between the cells and the scrollbar.
        {{182., 30.}, kZYQLeftButton, kZYQMouseHandled, true, true, 1},
        {{50., 10.}, kZYQRightButton, kZYQMouseHandledNoMoreEvents, false, true, 1},
        {{50., 10.}, kZYQLeftButton, kZYQMouseHandled, true, false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "press at " << c.where.x << "," << c.where.y);
        // The log is cleared before each press, so the notification count covers that press alone.
        log.clear();
        EXPECT_EQ(list->onMouseDown(c.where, c.buttons), c.result);
        EXPECT_EQ(notifications(), c.notified ? 1u : 0u);
        EXPECT_EQ(list->clickedOutside(), c.outside);
        EXPECT_EQ(list->selectedItem(), c.selected);
    }
}

TEST_F(BrowserControls, ShiftWheelStepsThroughTheEntriesAndKeepsTheChoiceInView) {
    auto* empty = add(new SizedList({0., 0., 200., 100.}, 0));
    // The empty list still takes the Shift wheel (true), but it selects no cell and notifies
    // nothing.
    EXPECT_TRUE(empty->onWheel({50., 30.}, -1.f, kZYQShift));
    EXPECT_TRUE(empty->onWheel({50., 30.}, 1.f, kZYQShift));
    EXPECT_EQ(empty->selectedCell(), -1);
    EXPECT_EQ(notifications(), 0u);

    auto* list = add(new SizedList({0., 0., 450., 200.}, 200));
    // Fifteen downward steps from no selection end on item 14, so the first step selects item 0.
    // Each step notifies once.
    for (int step = 0; step < 15; ++step)
        list->onWheel({50., 30.}, -1.f, kZYQShift);
    EXPECT_EQ(list->selectedItem(), 14);
    EXPECT_EQ(notifications(), 15u);
    EXPECT_FALSE(list->clickedOutside());
    // Row 14 ends at 304: the cells move up until it ends at the list's bottom.
    EXPECT_DOUBLE_EQ(list->cellShiftY(), -104.);
    EXPECT_DOUBLE_EQ(list->scrollPositionValue(), 104. / 1800.);
    // Twenty upward steps are more than needed, so the selection stops at 0 and row 0 comes back
    // into view.
    for (int step = 0; step < 20; ++step)
        list->onWheel({50., 30.}, 1.f, kZYQShift);
    EXPECT_EQ(list->selectedItem(), 0);
    EXPECT_GE(list->cell(0).rect.top + list->cellShiftY(), 0.);
    // A small turn does nothing; the plain wheel scrolls by steps of 0.08.
    log.clear();
    // A 0.05 turn is too small to make a step, so nothing is notified.
    list->onWheel({50., 30.}, 0.05f, kZYQShift);
    EXPECT_EQ(notifications(), 0u);
    const double before = list->scrollPositionValue();
    // Here the mouse is over the scrollbar (x 440) and no modifier is held; a downward turn moves
    // the position rather than the selection.
    list->onWheel({440., 30.}, -1.f, 0);
    EXPECT_DOUBLE_EQ(list->scrollPositionValue(), before + 0.08);
}

TEST_F(BrowserControls, DoubleClickOnAPresetIsMarkedUntilTheBrowserReadsIt) {
    auto* columns = add(new ZYQPresetColumns({201., 31., 815., 337.}, 98));
    // A double click on a preset ends the event. The mark it sets is read once: the first
    // `takeDoubleClick` returns true and clears it.
    EXPECT_EQ(columns->onMouseDown({300., 100.}, kZYQLeftButton | kZYQDoubleClick), kZYQMouseHandledNoMoreEvents);
    EXPECT_TRUE(columns->takeDoubleClick());
    EXPECT_FALSE(columns->takeDoubleClick());
    // A double click on the scrollbar is no choice.
    columns->onMouseDown({805., 100.}, kZYQLeftButton | kZYQDoubleClick);
    columns->onMouseUp({805., 100.}, kZYQLeftButton);
    EXPECT_FALSE(columns->takeDoubleClick());
}

TEST_F(BrowserControls, GroupSwitchSegmentsAndClicks) {
    auto* groups = add(new ZYQPresetMenuGroupSwitch({0., 1., 814., 29.}, 96));
    // Three segments, each 268 wide, with a one-point gap between them and a 4-point inset at each
    // end.
    const char* segments[] = {"4,5,272,25", "273,5,541,25", "542,5,810,25"};
    for (int i = 0; i < kBrowserSegments; ++i)
        EXPECT_EQ(rectText(groups->segment(i)), segments[i]) << "segment " << i;
    const struct {
        double x;
        int32_t buttons;
        int32_t result;
        bool notified;
        int32_t group;
    } cases[] = {
        {600., kZYQLeftButton, kZYQMouseHandled, true, 2},
        {272.5, kZYQLeftButton, kZYQMouseHandled, false, 2},
        {100., kZYQRightButton, kZYQMouseNotHandled, false, 2},
        {400., kZYQLeftButton, kZYQMouseHandled, true, 1},
        {10., kZYQLeftButton, kZYQMouseHandled, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "press at x " << c.x);
        log.clear();
        EXPECT_EQ(groups->onMouseDown({c.x, 15.}, c.buttons), c.result);
        groups->onMouseUp({c.x, 15.}, c.buttons);
        EXPECT_EQ(notifications(), c.notified ? 1u : 0u);
        EXPECT_EQ(groups->group(), c.group);
    }
    // Hovering needs no button. Exiting, even at a point beyond the switch, clears the hover to
    // -1.
    groups->onMouseMoved({300., 15.}, 0);
    EXPECT_EQ(groups->hoveredSegment(), 1);
    groups->onMouseExited({900., 15.}, 0);
    EXPECT_EQ(groups->hoveredSegment(), -1);
}

TEST_F(BrowserControls, DesignerPhotoOpensTheDesignersPageAndAlwaysAsksToClose) {
    ZYQsonics::RecordingOpener opener;
    ZYQsonics::ScopedOpener scopedOpener(&opener);
    auto* logo = add(new ZYQDesignerLogo({0., 197., 200., 337.}, 109));
    // The photo is a 120-point square, centred across the 200-wide area and 10 below its top.
    EXPECT_EQ(rectText(logo->logoRect()), "40,207,160,327");
    // No designer: nothing to open.
    EXPECT_EQ(logo->onMouseDown({100., 250.}, kZYQLeftButton), kZYQMouseHandledNoMoreEvents);
    EXPECT_TRUE(opener.urls.empty());

    logo->setDesignerIndex(0);
    EXPECT_STREQ(logo->link(), "https://www.zyqsonics.example/");
    log.clear();
    const struct {
        ZYQPoint where;
        int32_t buttons;
        size_t opened;
    } cases[] = {
        {{100., 250.}, kZYQLeftButton, 1},
        {{100., 250.}, kZYQRightButton, 1},
        {{10., 200.}, kZYQLeftButton, 1},
        {{40., 327.}, kZYQLeftButton, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "press at " << c.where.x << "," << c.where.y);
        // Every press, whichever button or place, ends the event and is not treated as outside.
        EXPECT_EQ(logo->onMouseDown(c.where, c.buttons), kZYQMouseHandledNoMoreEvents);
        EXPECT_EQ(opener.urls.size(), c.opened);
        EXPECT_FALSE(logo->clickedOutside());
    }
    // One notification for each of the four presses, whether or not anything was opened.
    EXPECT_EQ(notifications(), 4u);
    for (const std::string& url : opener.urls)
        EXPECT_EQ(url, "https://www.zyqsonics.example/");

    // Without a logo picture the initials stand in the photo's place, lit under the mouse.
    logo->onMouseMoved({100., 250.}, 0);
    BarDrawRecorder context;
    logo->draw(&context);
    ASSERT_EQ(context.strings.size(), 1u);
    // Exactly one string is drawn, the initials, and it fills the photo's rect.
    EXPECT_EQ(context.strings[0].text, "Z.");
    EXPECT_EQ(rectText(context.strings[0].rect), "40,207,160,327");
    EXPECT_TRUE(sameColor(context.strings[0].color, makeZYQColor(245, 242, 219, 255)));
    // The hover shows as a translucent fill (alpha 50) among the drawn rects.
    EXPECT_TRUE(std::any_of(context.rects.begin(), context.rects.end(), [](const DrawnRect& r) {
        return sameColor(r.fill, makeZYQColor(156, 203, 255, 50));
    }));
}

// The browser's lists over the process-wide library of a preset manager with its own user folder.
class BrowserLists : public BrowserControls {
protected:
    // Each test gets a fresh environment before any manager exists, so a test can put files in the
    // user folder first and only then call makeManager.
    void SetUp() override { environment = std::make_unique<presets_test::PresetEnvironment>(); }
    void makeManager() { manager = std::make_unique<ZYQPresetManager>(&sink); }

    // Members are destroyed in reverse order, so the manager goes before the sink it was given and
    // before the environment.
    std::unique_ptr<presets_test::PresetEnvironment> environment;
    presets_test::RecordingController sink;
    std::unique_ptr<ZYQPresetManager> manager;
};

// The category column is given the logo and sets the logo's designer whenever it fills its cells.
TEST_F(BrowserLists, ThePhotoShowsTheDesignerOfTheChosenCategoryOrPreset) {
    makeManager();
    auto* logo = add(new ZYQDesignerLogo({0., 197., 200., 337.}, 109));
    auto* column = add(new ZYQCategoryColumn({0., 31., 200., 197.}, 97, logo));
    const struct {
        int32_t group;
        int32_t category;
        int32_t preset;
        int32_t designer;
    } cases[] = {
        {0, 0, 0, 0},
        {0, 0, -1, -1},
        {0, 1, 4, 0},
        {0, 1, 700, -1},
        // "All" of the designers before any preset was chosen (after a category click or a
        // project load): no designer rather than the entry before the first.
        {1, 0, -1, -1},
        {1, 0, 3, 0},
        {1, 1, -1, 0},
        {2, 0, 0, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "group " << c.group << " category " << c.category << " preset "
                                        << c.preset);
        // The index is set to 5 before each case, so every expected value, -1 included, must come
        // from fillCells.
        logo->setDesignerIndex(5);
        column->setGroup(c.group);
        column->setSelectedCategory(c.category);
        column->setSelectedPreset(c.preset);
        column->fillCells();
        EXPECT_EQ(logo->designerIndex(), c.designer);
    }
}

TEST_F(BrowserLists, ACategoryOfMoreEntriesThanCellsShows511) {
    const std::string folder = environment->userFolder();
    std::filesystem::create_directories(folder);
    // Constructing and destroying a stream creates an empty file; the 600 files are named p1000 to
    // p1599.
    for (int i = 0; i < 600; ++i)
        std::ofstream(folder + "/p" + std::to_string(1000 + i) + ".zyq");
    makeManager();
    // The library keeps at most kMaxPresetsPerCategory entries of a category.
    ASSERT_EQ(ZYQPresetLibrary::presetCount(kUserGroup, 0), kMaxPresetsPerCategory);
    auto* columns = add(new ZYQPresetColumns({201., 31., 815., 337.}, 98));
    columns->setGroup(kUserGroup);
    columns->setCategory(0);
    columns->fillCells();
    EXPECT_EQ(columns->cellCount(), 511);
    // The cell after the last shown one has no entry (-1).
    EXPECT_EQ(columns->cell(511).item, -1);
    char text[kPresetMenuCellTextSize];
    columns->cellText(510, text);
    // Indices below 100 are padded to two digits, as "07." shows.
    EXPECT_EQ(std::string(text).substr(0, 7), "510. p1");
    columns->cellText(7, text);
    EXPECT_EQ(std::string(text).substr(0, 6), "07. p1");
    // The entry after the last shown one is still reached with the bar's arrows.
    manager->selectGroup(kUserGroup);
    // Starts from the last shown entry so that the next step goes to 511, an entry with no cell.
    manager->selectPreset(510);
    manager->nextPreset();
    EXPECT_EQ(manager->currentPresetIndex(), 511);
}

}  // namespace
