/*
 * Checks the preset bar's layout, build, resize, click routing, slot texts, drawing and rename
 * box. The layout test calls computeLayout directly on a bar built without an editor, for two
 * product sizes. The fixture tests open a headless editor, then drive it with platform clicks,
 * typed text, key presses and redraws, and read back views, recorded bar events, panel changes and
 * pixels. Tests that need stored presets call useManager and prepare the manager before
 * openHeadless, so the build reads that state.
 */
#include "BarEditorFixture.h"

#include "gui/engine/ZYQViewContainer.h"
#include "presetbar/ABCompPresetBarControl.h"
#include "presetbar/PresetBarConfigMenuButton.h"
#include "presetbar/PresetBarLabelOnOffButton.h"
#include "presetbar/PresetBarNameControl.h"
#include "presetbar/PresetBarTexts.h"
#include "presets/Preferences.h"
#include "vstgui/VstKeyCode.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

using namespace bar_test;

testing::Environment* const fonts = testing::AddGlobalTestEnvironment(new BarFonts);

// Prints the rectangle as left,top,right,bottom with %g, so whole numbers carry no decimals, for
// example "0,52,814,235"; the tests compare these strings.
std::string rectText(const ZYQRect& r) {
    char text[64];
    std::snprintf(text, sizeof text, "%g,%g,%g,%g", r.left, r.top, r.right, r.bottom);
    return text;
}

TEST(PresetBarLayout, FollowsTheProductArea) {
    const struct {
        const char* item;
        // A pointer to a layout member, so one table row checks the same rectangle at both sizes.
        ZYQRect PresetBarLayout::*rect;
        const char* at814x183;
        const char* at900x200;
    } cases[] = {
        {"browser overlay", &PresetBarLayout::browserOverlay, "0,52,814,235", "0,52,900,252"},
        {"config overlay", &PresetBarLayout::configOverlay, "0,52,814,235", "0,52,900,252"},
        {"corner overlay", &PresetBarLayout::cornerOverlay, "0,52,814,235", "0,52,900,252"},
        {"zoom button", &PresetBarLayout::zoomButton, "0,-1,60,27", "0,-1,60,27"},
        {"nudge", &PresetBarLayout::nudge, "62,-1,122,27", "62,-1,122,27"},
        {"name", &PresetBarLayout::name, "128,3,486,23", "128,3,486,23"},
        {"favourites", &PresetBarLayout::favorites, "492,0,664,26", "492,0,664,26"},
        {"config button", &PresetBarLayout::configButton, "785,-1,815,27", "871,-1,901,27"},
        {"save", &PresetBarLayout::save, "0,25,60,53", "0,25,60,53"},
        {"copy", &PresetBarLayout::copy, "62,25,122,53", "62,25,122,53"},
        {"paste", &PresetBarLayout::paste, "124,25,184,53", "124,25,184,53"},
        {"A/B switch", &PresetBarLayout::setupSwitch, "186,25,246,53", "186,25,246,53"},
        {"A/B copy", &PresetBarLayout::setupCopy, "248,25,308,53", "248,25,308,53"},
        {"undo/redo", &PresetBarLayout::undoRedo, "310,25,370,53", "310,25,370,53"},
        {"user default", &PresetBarLayout::userDefaultSlot, "10,0,32,26", "10,0,32,26"},
        {"assign", &PresetBarLayout::assign, "148,0,170,26", "148,0,170,26"},
        {"corner grip", &PresetBarLayout::cornerGrip, "794,163,814,183", "880,180,900,200"},
    };
    // Only the overlays, the config button and the corner grip depend on the size. The overlays
    // span from y 52 down to height plus 52 (183 gives 235), the config button's right edge is
    // width plus 1 (815), and the grip is the 20-by-20 square in the bottom-right corner (794,163
    // to 814,183).
    ZYQPresetBar bar(nullptr);
    bar.computeLayout(814, 183);
    for (const auto& c : cases)
        EXPECT_EQ(rectText(bar.layout.*c.rect), c.at814x183) << c.item;
    // The four favourite slots are 22 wide and start at 40, one every 26.
    const char* slots[] = {"40,0,62,26", "66,0,88,26", "92,0,114,26", "118,0,140,26"};
    for (int i = 0; i < kBarFavoriteSlots; ++i)
        EXPECT_EQ(rectText(bar.layout.favoriteSlots[i]), slots[i]) << "slot " << i;
    bar.computeLayout(900, 200);
    for (const auto& c : cases)
        EXPECT_EQ(rectText(bar.layout.*c.rect), c.at900x200) << c.item;
}

using PresetBarEditor = BarEditorFixture;

// Before the build the layout is all zero and no container exists, so a resize changes neither.
TEST_F(PresetBarEditor, ResizeBeforeTheBuildDoesNothing) {
    ASSERT_NE(bar, nullptr);
    bar->onResize(900, 200);
    EXPECT_FALSE(bar->built);
    EXPECT_EQ(rectText(bar->layout.configButton), "0,0,0,0");
    EXPECT_EQ(bar->views.barContainer, nullptr);
}

TEST_F(PresetBarEditor, BuildPlacesTheStripAndResizeMovesItsRightEnd) {
    ASSERT_TRUE(openHeadless());
    ASSERT_TRUE(bar->built);
    const PresetBarViews& views = bar->views;
    ASSERT_NE(views.barContainer, nullptr);
    // The strip's container is 52 high, which is where the overlays begin.
    EXPECT_EQ(rectText(views.barContainer->getViewSize()), "0,0,814,52");
    EXPECT_EQ(rectText(views.nameControl->getViewSize()), "128,3,486,23");
    EXPECT_EQ(rectText(views.favoriteSlots[3]->getViewSize()), "118,0,140,26");
    EXPECT_EQ(rectText(views.cornerContainer->getViewSize()), "0,52,814,235");
    EXPECT_EQ(editor->requestedZoom, -1.);

    // Resizing moves the config button's right end and stretches the container and the overlays,
    // while the container stays attached.
    editor->setSize(900, 200);
    EXPECT_EQ(rectText(views.barContainer->getViewSize()), "0,0,900,52");
    EXPECT_EQ(rectText(views.configButton->getViewSize()), "871,-1,901,27");
    EXPECT_EQ(rectText(views.configContainer->getViewSize()), "0,52,900,252");
    EXPECT_EQ(rectText(views.cornerContainer->getViewSize()), "0,52,900,252");
    EXPECT_TRUE(views.barContainer->isAttached());
}

// Each click must produce exactly one bar event with the expected tag. Slot clicks add the
// favourites' left edge of 492 to the slot offsets: x 543 falls in the first slot (532 to 554),
// and x 621 falls in the fourth (610 to 632, tag 121). On the nudge (62 to 122), x 80 sends 0 and
// x 104 sends 1.
TEST_F(PresetBarEditor, ClicksReachTheBarWithTagAndValue) {
    ASSERT_TRUE(openHeadless());
    const struct {
        VSTGUI::CPoint where;
        int32_t buttons;
        int32_t tag;
        double value;  // -1 where the value carries no meaning
    } cases[] = {
        {{30, 40}, VSTGUI::kLButton, 57, -1.},
        {{90, 40}, VSTGUI::kLButton, 70, -1.},
        {{150, 40}, VSTGUI::kLButton, 72, -1.},
        {{80, 13}, VSTGUI::kLButton, 53, 0.},
        {{104, 13}, VSTGUI::kLButton, 53, 1.},
        {{300, 13}, VSTGUI::kLButton, 51, 1.},
        {{216, 40}, VSTGUI::kLButton, 103, -1.},
        {{278, 40}, VSTGUI::kLButton, 104, -1.},
        {{360, 40}, VSTGUI::kLButton, 102, 1.},
        {{800, 13}, VSTGUI::kLButton, 84, -1.},
        {{651, 13}, VSTGUI::kLButton, 117, 1.},
        {{543, 13}, VSTGUI::kLButton, 118, 1.},
        {{621, 13}, VSTGUI::kLButton | VSTGUI::kShift, 121, 0.5},
        {{513, 13}, VSTGUI::kLButton, 116, 1.},
    };
    // The final click lands on the user-default slot, which is why the panel's last recorded
    // change carries tag 116.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "click at " << c.where.x << "," << c.where.y);
        bar->events.clear();
        platform()->click(c.where, c.buttons);
        ASSERT_EQ(bar->events.size(), 1u);
        EXPECT_EQ(bar->events[0].first, c.tag);
        // A negative value in the table means the value is not checked.
        if (c.value >= 0.) {
            EXPECT_FLOAT_EQ(static_cast<float>(bar->events[0].second), static_cast<float>(c.value));
        }
    }
    // The product panel hears of every value change after the bar.
    EXPECT_EQ(editor->panel()->changes.back().first, 116);
}

// Without a preset manager, every slot keeps the texts set at build time.
TEST_F(PresetBarEditor, SlotTextsWithoutAPresetManager) {
    ASSERT_TRUE(openHeadless());
    const PresetBarViews& views = bar->views;
    for (PresetBarLabelOnOffButton* slot : views.favoriteSlots) {
        EXPECT_STREQ(slot->getHintText(), kNoPresetAssigned);
        EXPECT_STREQ(slot->getTooltipText(), kFavoriteSlotHelp);
    }
    EXPECT_STREQ(views.userDefaultSlot->getHintText(), kNoPresetAssigned);
    EXPECT_STREQ(views.userDefaultSlot->getTooltipText(), kUserDefaultSlotHelp);
}

TEST_F(PresetBarEditor, SlotTextsNameTheStoredPresets) {
    useManager();
    const std::string longName(250, 'N');
    manager->renameActivePreset("Warm Bass");
    manager->storeFavorite(1);
    manager->renameActivePreset(longName.c_str());
    manager->storeFavorite(3);
    // These bytes are written directly as the stored favourite for slot index 2; the checks below
    // expect that slot to count as assigned while its name cannot be read.
    const unsigned char garbage[64] = {1, 2, 3};
    setPreferenceData(kProductPreferencesDomain, "Favorite_2", garbage, sizeof garbage);
    ASSERT_TRUE(openHeadless());
    const PresetBarViews& views = bar->views;

    // Slot 0 was never stored, so it is dimmed and shows the no-preset hint.
    EXPECT_TRUE(views.favoriteSlots[0]->isDimmed());
    EXPECT_STREQ(views.favoriteSlots[0]->getHintText(), kNoPresetAssigned);
    EXPECT_FALSE(views.favoriteSlots[1]->isDimmed());
    EXPECT_STREQ(views.favoriteSlots[1]->getHintText(), "Preset name: Warm Bass");
    EXPECT_EQ(std::string(views.favoriteSlots[1]->getTooltipText()),
              std::string("Preset name: Warm Bass\n") + kFavoriteSlotHelp);
    // Assigned, but its name cannot be read: the texts of the build stay.
    EXPECT_FALSE(views.favoriteSlots[2]->isDimmed());
    EXPECT_STREQ(views.favoriteSlots[2]->getHintText(), kNoPresetAssigned);
    EXPECT_STREQ(views.favoriteSlots[2]->getTooltipText(), "");
    // 250 characters without spaces: lines of 63, 63, 63 and 61, the hint cut to 255 bytes.
    const std::string hint = views.favoriteSlots[3]->getHintText();
    EXPECT_EQ(hint.size(), 255u);
    EXPECT_EQ(hint.substr(0, 13 + 64), "Preset name: " + std::string(63, 'N') + "\n");
    EXPECT_EQ(std::string(views.favoriteSlots[3]->getTooltipText()).size(), 255u + 1 + std::strlen(kFavoriteSlotHelp));
    // No user default stored.
    EXPECT_FALSE(views.userDefaultSlot->isDimmed());
    EXPECT_STREQ(views.userDefaultSlot->getHintText(), "Preset name: Default");
    EXPECT_EQ(std::string(views.userDefaultSlot->getTooltipText()),
              std::string("Preset name: Default\n") + kUserDefaultSlotHelp);

    manager->renameActivePreset("Night Drive");
    manager->storeFavorite(kFavoriteUserDefault);
    // refreshSlotTexts re-reads the stored favourites, so the user default's hint now names the
    // preset stored after the build.
    bar->refreshSlotTexts();
    EXPECT_STREQ(views.userDefaultSlot->getHintText(), "Preset name: Night Drive");
}

TEST_F(PresetBarEditor, StripAtRestIsDrawn) {
    useManager();
    manager->storeFavorite(0);
    ASSERT_TRUE(openHeadless());
    drawEditor();
    // The strip's background, between the undo arrows and the configuration button.
    EXPECT_EQ(pixel(600, 40), 0x1E1E1Eu);
    // The name field, left of the centred name and right of the "E" box.
    EXPECT_EQ(pixel(160, 19), 0xDFDFDFu);
    EXPECT_EQ(pixel(480, 8), 0xDFDFDFu);
    // The configuration button's three lines, with the strip between them.
    for (int y : {9, 13, 17})
        EXPECT_GT(brightness(795, y - 1, 806, y + 1), 90.) << "line " << y;
    EXPECT_LT(brightness(795, 11, 806, 12), 40.);
    EXPECT_LT(brightness(795, 15, 806, 16), 40.);
    // Slot 1 holds a preset and is drawn in full; slots 2 to 4 are dimmed (their stars lift
    // the strip's grey far less).
    const double strip = 30.;
    const double assigned = brightness(533, 5, 553, 22) - strip;
    for (int slot = 1; slot < kBarFavoriteSlots; ++slot) {
        const int left = 533 + 26 * slot;
        EXPECT_GT(assigned, 2. * (brightness(left, 5, left + 20, 22) - strip)) << "slot " << slot + 1;
    }
    // The labels of the lower row.
    EXPECT_GT(brightness(10, 30, 50, 48), 45.);
}

// A modified preset's name is drawn in a reddish brown that nothing else near the field uses:
// every such pixel of the drawn strip must lie between the "E" box and the triangle.
TEST_F(PresetBarEditor, LongNamesStayInsideTheirTextRect) {
    // The text rectangle lies inside the name field (128 to 486), between the "E" box and the
    // triangle.
    const ZYQRect textRect{143., 3., 471., 23.};
    const struct {
        const char* what;
        std::string name;
    } cases[] = {
        {"short name", "Warm Bass"},
        {"words, 220 bytes", [] {
             std::string words;
             while (words.size() < 220)
                 words += "Deep ends and wide sounds ";
             return words.substr(0, 220);
         }()},
        {"255 narrow-measured letters", std::string(255, 'd')},
        {"255 wide signs", std::string(255, '%')},
        {"254 bytes of two-byte letters", [] {
             std::string text;
             for (int i = 0; i < 127; ++i)
                 text += "\xC3\xA9";  // e acute
             return text;
         }()},
        {"255 bytes of three-byte letters", [] {
             std::string text;
             for (int i = 0; i < 85; ++i)
                 text += "\xE6\xBC\xA2";  // a CJK ideograph
             return text;
         }()},
    };
    useManager();
    // level grows by 0.05 in each case, so every setParameter call changes the value and the
    // preset is modified when drawn.
    double level = 0.1;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        manager->renameActivePreset(c.name.c_str());
        manager->setParameter(6, level += 0.05);
        ASSERT_TRUE(manager->isModified());
        // Each case hands the manager to the editor, opens a fresh headless editor and closes it
        // at the end.
        editor->setPresetManager(manager.get());
        ASSERT_TRUE(openHeadless());
        drawEditor();
        int inside = 0;
        for (int y = 0; y < 27; ++y)
            for (int x = 100; x < 500; ++x) {
                const uint32_t p = pixel(x, y);
                // Shifts bind tighter than &, so these pick out the red and green bytes.
                const int red = p >> 16 & 0xFF;
                const int green = p >> 8 & 0xFF;
                // Pixels whose red exceeds green by less than 8 are not the modified name's colour
                // and are skipped.
                if (red - green < 8)
                    continue;
                const bool within = x >= textRect.left && x < textRect.right && y >= textRect.top && y < textRect.bottom;
                inside += within;
                EXPECT_TRUE(within) << "name ink at " << x << "," << y;
                // Stops scanning the row after the first stray pixel, so a badly placed name
                // cannot flood the output with failures.
                if (!within)
                    break;
            }
        // More than 50 coloured pixels inside the rectangle show that the name was actually drawn.
        EXPECT_GT(inside, 50) << "the name is drawn";
        editor->close();
    }
}

TEST_F(PresetBarEditor, RenameBoxTakesTheBareNameReturnCommitsEscapeCancels) {
    useManager();
    manager->renameActivePreset("Warm Bass");
    manager->setParameter(6, 0.123);
    ASSERT_TRUE(manager->isModified());
    ASSERT_TRUE(openHeadless());
    PresetBarNameControl* name = bar->views.nameControl;
    EXPECT_TRUE(name->isModifiedMarked());
    EXPECT_STREQ(name->getDisplayName(), "Warm Bass");

    // A right-click on the name field opens the rename box, filled with the bare name.
    platform()->click({300, 13}, VSTGUI::kRButton);
    ASSERT_NE(name->getRenameEdit()->getOwner(), nullptr);
    EXPECT_TRUE(name->isRenaming());
    EXPECT_STREQ(name->getRenameEdit()->getText(), "Warm Bass");
    bar->events.clear();
    // The field opens with its text selected: typing replaces it.
    platform()->typeText("Cool Pad");
    // Return commits the edit: the bar receives tag 51, the field closes, and takeEditedName
    // yields the typed text.
    platform()->pressKey(VSTGUI::VKEY_RETURN);
    ASSERT_FALSE(bar->events.empty());
    EXPECT_EQ(bar->events.back().first, 51);
    const char* edited = nullptr;
    ASSERT_TRUE(name->takeEditedName(&edited));
    ASSERT_NE(edited, nullptr);
    EXPECT_STREQ(edited, "Cool Pad");
    EXPECT_EQ(name->getRenameEdit()->getOwner(), nullptr);

    // The preset kept its name (nothing renamed it): the next rename starts from it again.
    bar->updatePresetNameLabel();

    // x 135 lies at the left end of the name field (128 to 486); a left click there also opens the
    // rename box.
    platform()->click({135, 13}, VSTGUI::kLButton);
    ASSERT_TRUE(name->isRenaming());
    bar->events.clear();
    platform()->typeText("zzz");
    // Escape also sends tag 51, but the edited name taken back is the preset's unchanged name, not
    // the typed "zzz".
    platform()->pressKey(VSTGUI::VKEY_ESCAPE);
    ASSERT_FALSE(bar->events.empty());
    EXPECT_EQ(bar->events.back().first, 51);
    ASSERT_TRUE(name->takeEditedName(&edited));
    EXPECT_STREQ(edited, "Warm Bass");
}

}  // namespace
