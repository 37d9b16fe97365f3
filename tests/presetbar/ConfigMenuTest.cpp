/*
 * Tests the configuration overlay of the preset bar on the recording shell of ConfigMenuFixture.
 * The layout test places the five rows for several overlay heights. The other tests build the bar
 * for the 814 x 183 area and drive the menu through onControlEvent, onOverlayOpened,
 * takeRearPanelEcho and finishUpdateCheck. They then read back GUI messages, the overlay size,
 * preferences and the text of the check button. Update results come from entries cached in
 * preferences or from MemoryHttpsClient, and the asynchronous check is only finished after
 * waitUntilIdle reports that gUpdateCheckBusy is clear.
 */
#include "ConfigMenuFixture.h"

#include "effect/tables/ParameterIds.h"
#include "presetbar/ConfigMenuTexts.h"
#include "presetbar/PresetBarConfigMenuButton.h"
#include "presetbar/PresetBarTags.h"
#include "presetbar/ZYQConfigMenu2waySwitch.h"
#include "presetbar/ZYQConfigMenuGroupSwitch.h"
#include "presetbar/ZYQConfigMenuKickButton.h"
#include "presetbar/ZYQConfigPluginInfoText.h"

#include <string>
#include <vector>

namespace {

using namespace config_test;

std::string rectText(const ZYQRect& r) { return fakes::RecordingPeer::rectText(r); }

// Lists this product at 1.9.7, which is newer than the 1.9.0 that the built bar reports as its own
// version.
const std::string kManifestUpdate =
    R"({"schema":1,"downloadHost":"zyqsonics.example","plugins":{"ZYQ Lumenta":{"major":1,"minor":9,"revision":7}}})";
const std::string kManifestSameVersion =
    R"({"schema":1,"downloadHost":"zyqsonics.example","plugins":{"ZYQ Lumenta":{"major":1,"minor":9,"revision":0}}})";
// Parses, but does not list this product, so the check finds nothing newer for it.
const std::string kManifestWithoutProduct = R"({"schema":1,"plugins":{"ZYQ Other":{"major":2}}})";

// Rows keep a left edge of 207 and a right edge of 607 whatever the height, and spacing and row
// height grow with it. At 183, rows are 25 tall with 4 between them: 35, 64, 93, 122, 151, ending
// at 176. At 260, rows are 28 tall with 15 between them: 46, then 46 + 28 + 15 = 89. At 150, rows
// shrink to 22 tall.
TEST(ConfigMenuLayout, RowsFollowTheOverlayHeight) {
    const struct {
        double height;
        double spacing;
        const char* rows[kConfigRowCount];
    } cases[] = {
        {183., 4., {"207,35,607,60", "207,64,607,89", "207,93,607,118", "207,122,607,147", "207,151,607,176"}},
        {260., 15., {"207,46,607,74", "207,89,607,117", "207,132,607,160", "207,175,607,203", "207,218,607,246"}},
        {400., 20., {"207,51,607,79", "207,99,607,127", "207,147,607,175", "207,195,607,223", "207,243,607,271"}},
        {150., 4., {"207,35,607,57", "207,61,607,83", "207,87,607,109", "207,113,607,135", "207,139,607,161"}},
    };
    for (const auto& c : cases) {
        PresetBarConfigMenu menu(nullptr, 20., kConfigGroupGlobalSettings);
        menu.layout({0., 52., 814., 52. + c.height});
        EXPECT_EQ(menu.getRowSpacing(), c.spacing) << "height " << c.height;
        for (int32_t row = 0; row < kConfigRowCount; ++row)
            EXPECT_EQ(rectText(menu.getRowRect(row)), c.rows[row]) << "height " << c.height << ", row " << row;
        // The tab strip stays 29 points high at the top of the layout rect, and the news area
        // takes everything below it down to the layout bottom.
        EXPECT_EQ(rectText(menu.getTabStripRect()), "0,52,814,81");
        EXPECT_EQ(menu.getNewsRect().top, 81.);
        EXPECT_EQ(menu.getNewsRect().bottom, 52. + c.height);
    }
}

using ConfigMenu = ConfigMenuFixture;

TEST_F(ConfigMenu, BuildPlacesTheRowsAndTwoOrThreeTabs) {
    build();
    auto* container = dynamic_cast<fakes::FakeContainer*>(bar.views.configContainer);
    ASSERT_NE(container, nullptr);
    std::vector<std::string> rows;
    for (ZYQBaseControl* control : container->controls) {
        if (auto* text = dynamic_cast<ZYQConfigPluginInfoText*>(control))
            rows.push_back(std::string("version ") + text->getButtonText() + "@" + rectText(text->getViewSize()));
        else if (auto* kick = dynamic_cast<ZYQConfigMenuKickButton*>(control))
            rows.push_back(std::string(kick->getCaption()) + kick->getButtonText() + "@" + rectText(kick->getViewSize()));
        else if (auto* choice = dynamic_cast<ZYQConfigMenu2waySwitch*>(control))
            rows.push_back(std::to_string(choice->getTag()) + "@" + rectText(choice->getViewSize()));
        else
            rows.push_back(std::to_string(control->getTag()) + "@" + rectText(control->getViewSize()));
    }
    // Controls are listed in the order they were added, not the order of their rows, so the check
    // row at 122 comes after row 133 at 151. The exit area covers the overlay from 31 down to 235,
    // below the tab strip.
    EXPECT_EQ(rows, (std::vector<std::string>{
                        "83@0,1,814,29",
                        "84@0,31,814,235",
                        "Manual:Open@207,35,607,60",
                        "78@207,64,607,89",
                        "version 1.9.0 (sh.8.17.1) build:2610281330au.i64 @207,93,607,118",
                        "133@207,151,607,176",
                        "Check for update:Check now@207,122,607,147",
                    }));

    ZYQConfigMenuGroupSwitch* tabs = menu()->getGroupSwitch();
    EXPECT_EQ(tabs->getSegmentCount(), 2);
    EXPECT_EQ(rectText(tabs->getSegmentRect(1)), "408,5,811,25");
    EXPECT_FALSE(menu()->hasNewsGroup());

    // A cached 1.9.7 entry gives the menu a third tab only after refreshUpdateStatus has evaluated
    // it and refreshState has re-read the status. Calling only one of the two leaves the tab count
    // at 2.
    storeCachedEntry(entry(1, 9, 7));
    parameters.refreshUpdateStatus(false);
    menu()->refreshState();
    EXPECT_EQ(tabs->getSegmentCount(), 3);
    EXPECT_EQ(rectText(tabs->getSegmentRect(0)), "4,5,272,25");
    EXPECT_EQ(rectText(tabs->getSegmentRect(2)), "542,5,810,25");
    EXPECT_TRUE(menu()->hasNewsGroup());
}

TEST_F(ConfigMenu, GroupsSendRearPanelMessagesAndSizeTheOverlay) {
    storeCachedEntry(entry(1, 9, 7));
    build();
    menu()->onOverlayOpened();
    ZYQConfigMenuGroupSwitch* tabs = menu()->getGroupSwitch();
    ZYQViewContainer* overlay = bar.views.configContainer;

    // The switch is set first, as a real click would do, then its event is dispatched. Choosing
    // plugin information sends the rear-panel-open message, records it as an echo for
    // takeRearPanelEcho to consume, and shrinks the overlay to the tab strip.
    tabs->setValue(1.);
    menu()->onControlEvent(kTagConfigGroup, 1.);
    EXPECT_EQ(engine.messages, std::vector<int32_t>{kGuiMessageRearPanelOpen});
    EXPECT_TRUE(menu()->takeRearPanelEcho(kGuiMessageRearPanelOpen)) << "the switch itself sent it";
    EXPECT_EQ(menu()->getGroup(), kConfigGroupPluginInformation);
    EXPECT_EQ(rectText(overlay->getViewSize()), "0,52,814,81") << "only the tab strip stays";

    tabs->setValue(0.);
    menu()->onControlEvent(kTagConfigGroup, 0.);
    EXPECT_EQ(engine.messages.back(), kGuiMessageRearPanelClose);
    EXPECT_TRUE(menu()->takeRearPanelEcho(kGuiMessageRearPanelClose));
    EXPECT_EQ(rectText(overlay->getViewSize()), "0,52,814,235");
    // The echo is consumed once: a second close message no longer matches one the switch sent.
    EXPECT_FALSE(menu()->takeRearPanelEcho(kGuiMessageRearPanelClose)) << "a 115 from the product panel";

    engine.messages.clear();
    log.clear();
    // Opening the news group closes the rear panel and moves the switch to tab 2. It also shrinks
    // the overlay, attaches the news container under the strip and marks the news as seen.
    menu()->showNewsGroup();
    EXPECT_EQ(engine.messages, std::vector<int32_t>{kGuiMessageRearPanelClose});
    EXPECT_EQ(menu()->getGroup(), kConfigGroupProductNews);
    EXPECT_EQ(tabs->getValue(), 2.);
    EXPECT_EQ(rectText(overlay->getViewSize()), "0,52,814,81");
    EXPECT_TRUE(bar.newsShown);
    EXPECT_TRUE(gNewsSeen);
    EXPECT_EQ(log.back(), "add 0,81,814,235") << "the news panel below the tab strip";

    // An open message that the menu did not send hides the news and moves the switch to plugin
    // information.
    menu()->takeRearPanelEcho(kGuiMessageRearPanelOpen);
    EXPECT_FALSE(bar.newsShown);
    EXPECT_EQ(tabs->getValue(), 1.);
}

TEST_F(ConfigMenu, CheckNowReportsWhatTheCheckFound) {
    const struct {
        const char* name;
        std::string body;
        bool fail;
        bool olderNews;
        const char* text;
        ZYQConfigMenuGroup group;
    } cases[] = {
        {"newer version", kManifestUpdate, false, false, "Update found", kConfigGroupProductNews},
        {"same version", kManifestSameVersion, false, false, "Up to date", kConfigGroupGlobalSettings},
        {"product not listed", kManifestWithoutProduct, false, true, "Up to date", kConfigGroupGlobalSettings},
        {"fetch failed", kManifestUpdate, true, false, "Check failed", kConfigGroupGlobalSettings},
        {"fetch failed over older news", kManifestUpdate, true, true, "Check failed", kConfigGroupGlobalSettings},
        {"malformed manifest", "{", false, false, "Check failed", kConfigGroupGlobalSettings},
    };
    build();
    useMemoryChecker();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from no cached result and an old timestamp. Hiding the news and
        // consuming the close echo return the menu to global settings with "Check now" showing.
        removePreference(kProductPreferencesDomain, kUpdateResultKey);
        setPreferenceNumber(kProductPreferencesDomain, kUpdateTimestampKey, 1.0e9);
        if (c.olderNews)
            storeCachedEntry(entry(1, 9, 5));
        client.body = c.body;
        client.fail = c.fail;
        bar.showNewsPanel(false);
        menu()->onOverlayOpened();
        menu()->takeRearPanelEcho(kGuiMessageRearPanelClose);
        EXPECT_STREQ(menu()->getCheckButton()->getButtonText(), "Check now");

        // The button shows "Checking..." at once. The result only reaches the menu through
        // finishUpdateCheck, and that is called after the worker has cleared gUpdateCheckBusy.
        menu()->onControlEvent(kTagCheckNow, 1.);
        EXPECT_STREQ(menu()->getCheckButton()->getButtonText(), "Checking...");
        EXPECT_EQ(menu()->getCheckState(), kCheckRunning);
        ASSERT_TRUE(waitUntilIdle());
        menu()->finishUpdateCheck();
        EXPECT_EQ(menu()->getCheckState(), kCheckFinished);
        // Only a newer version switches to the news group. A cached 1.9.5 entry does not change
        // the result of a check that finds nothing or fails.
        EXPECT_STREQ(menu()->getCheckButton()->getButtonText(), c.text);
        EXPECT_EQ(menu()->getGroup(), c.group);
    }
}

TEST_F(ConfigMenu, CheckNowWhileAnotherCheckRunsDoesNothing) {
    build();
    useMemoryChecker();
    menu()->onOverlayOpened();
    // A check counted as busy makes "Check now" a no-op: the state stays idle and the client is
    // never asked.
    gUpdateCheckBusy = true;
    menu()->onControlEvent(kTagCheckNow, 1.);
    menu()->finishUpdateCheck();
    gUpdateCheckBusy = false;
    EXPECT_STREQ(menu()->getCheckButton()->getButtonText(), "Check now");
    EXPECT_EQ(menu()->getCheckState(), kCheckIdle);
    EXPECT_EQ(client.calls, 0);
}

TEST_F(ConfigMenu, AutomaticCheckSwitchWritesTheMakerWideSetting) {
    storeCachedEntry(entry(1, 9, 7));
    build();
    menu()->onOverlayOpened();
    ASSERT_TRUE(menu()->hasNewsGroup());
    EXPECT_EQ(menu()->getAutomaticCheckSwitch()->getValue(), 1.);

    double stored = 0.;
    // Turning automatic checks off stores "updoff" in the maker-wide domain only, hides the news
    // tab and invalidates the editor once. Turning them back on removes the entry again.
    menu()->onControlEvent(kTagAutomaticCheck, 0.);
    EXPECT_TRUE(getPreferenceNumber(kMakerPreferencesDomain, "updoff", &stored));
    EXPECT_FALSE(getPreferenceNumber(kProductPreferencesDomain, "updoff", &stored));
    EXPECT_EQ(menu()->getAutomaticCheckSwitch()->getValue(), 0.);
    EXPECT_FALSE(menu()->hasNewsGroup()) << "automatic checks off hide the cached news";
    EXPECT_EQ(engine.invalidations, 1);

    menu()->onControlEvent(kTagAutomaticCheck, 1.);
    EXPECT_FALSE(getPreferenceNumber(kMakerPreferencesDomain, "updoff", &stored));
    EXPECT_EQ(menu()->getAutomaticCheckSwitch()->getValue(), 1.);
    EXPECT_TRUE(menu()->hasNewsGroup());
}

TEST_F(ConfigMenu, HintsSwitchReachesTheEditor) {
    build();
    // Both switch events reach the editor in order. setHintsSwitch afterwards sets the switch's
    // value to 0.
    menu()->onControlEvent(kTagHintsSwitch, 0.);
    menu()->onControlEvent(kTagHintsSwitch, 1.);
    EXPECT_EQ(editor.hints, (std::vector<int32_t>{0, 1}));
    menu()->setHintsSwitch(0.);
    EXPECT_EQ(menu()->getHintsSwitch()->getValue(), 0.);
}

TEST_F(ConfigMenu, BadgeAndTooltipFollowTheUpdateStatus) {
    build();
    PresetBarConfigMenuButton* button = bar.views.configButton;
    ASSERT_NE(button, nullptr);
    const struct {
        const char* name;
        bool notify;
        bool updateAvailable;
        bool newsSeen;
        ZYQConfigBadge badge;
        const char* tooltip;
    } cases[] = {
        {"new version", true, true, false, kConfigBadgeNewVersion, kConfigTooltipNewVersion},
        {"information", true, false, false, kConfigBadgeInformation, kConfigTooltipInformation},
        {"news seen", true, true, true, kConfigBadgeNone, kConfigTooltipNewVersion},
        {"nothing to show", false, false, false, kConfigBadgeNone, "Click to open configuration menu."},
    };
    for (const auto& c : cases) {
        parameters.updateStatus.notify = c.notify;
        parameters.updateStatus.updateAvailable = c.updateAvailable;
        gNewsSeen = c.newsSeen;
        button->updateBadge();
        EXPECT_EQ(button->getBadge(), c.badge) << c.name;
        EXPECT_STREQ(button->getTooltipText(), c.tooltip) << c.name;
    }
}

}  // namespace
