// "Check now" in an open editor against the HTTPS test server of tests/update: the check finds
// the newer version the server lists, the overlay shows the news, and the next session's
// configuration button carries the new-version badge.
#include "BarEditorFixture.h"
#include "FakeParameters.h"
#include "HttpsTestServer.h"

#include "controller/BaseParametersController.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQViewContainer.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/Platform.h"
#include "presets/Preferences.h"
#include "presetbar/PresetBarConfigMenu.h"
#include "presetbar/PresetBarConfigMenuButton.h"
#include "presetbar/PresetBarNewsMenu.h"
#include "presetbar/PresetBarTags.h"
#include "presetbar/ZYQConfigMenuGroupSwitch.h"
#include "presetbar/ZYQConfigMenuKickButton.h"
#include "presetbar/ZYQPresetBar.h"
#include "update/CurlHttpsClient.h"
#include "update/UpdateChecker.h"
#include "update/UpdatePreferences.h"
#include "update/WallClock.h"

#include <chrono>
#include <cstring>
#include <thread>

namespace {

using config_test::FakeParameters;
using namespace std::chrono_literals;

update_test::TestServer* gServer = nullptr;

testing::Environment* const fonts = testing::AddGlobalTestEnvironment(new bar_test::BarFonts);

// Red, green, blue of a pixel of the drawn editor.
uint32_t pixelAt(cairo_surface_t* surface, int x, int y) {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
}

// The bar with the part of the dispatcher and the idle tick that concern the configuration
// overlay: its tags reach the menu, and each tick completes a check and updates the badge.
class OverlayBar : public ZYQPresetBar {
public:
    using ZYQPresetBar::ZYQPresetBar;
    void onControlEvent(int32_t tag, double value) override {
        if (configMenu && (tag == kTagHintsSwitch || tag == kTagConfigGroup || tag == kTagAutomaticCheck ||
                           tag == kTagCheckNow))
            configMenu->onControlEvent(tag, value);
    }
    void onIdle() override {
        if (configOpen && configMenu)
            configMenu->finishUpdateCheck();
        if (views.configButton)
            views.configButton->updateBadge();
    }
    void openConfigMenu() {
        engine()->addView(views.configContainer);
        configOpen = true;
        configMenu->onOverlayOpened();
    }
};

OverlayBar* gLastBar = nullptr;

ZYQsonics::IZYQPresetBar* makeOverlayBar(ZYQsonics::ZYQPresetBarEditor* editor) {
    gLastBar = new OverlayBar(editor);
    return gLastBar;
}

class CheckNowNetwork : public ZYQsonics::test::EditorFixture {
protected:
    static void SetUpTestSuite() {
        gServer = new update_test::TestServer;
        ASSERT_TRUE(gServer->start()) << "the test server did not start";
    }
    static void TearDownTestSuite() {
        gServer->stop();
        delete gServer;
        gServer = nullptr;
    }
    void SetUp() override {
        gNewsSeen = false;
        ZYQsonics::setPresetBarMaker(&makeOverlayBar);
        EditorFixture::SetUp();
        editor->setParametersController(&parameters);
    }
    void TearDown() override {
        EditorFixture::TearDown();
        ZYQsonics::setPresetBarMaker(nullptr);
    }
    // Ticks the editor until `done` holds or ten seconds pass.
    template <typename Condition>
    bool tickUntil(Condition done) {
        const auto deadline = std::chrono::steady_clock::now() + 10s;
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            editor->idle();
            std::this_thread::sleep_for(5ms);
        }
        return done();
    }

    ZYQsonics::MemoryPreferencesProvider preferences;
    ZYQsonics::ScopedPreferences scopedPreferences{&preferences};
    ZYQCurlHttpsClient client{gServer->certificate()};
    FakeParameters parameters;
};

TEST_F(CheckNowNetwork, FindsTheUpdateAndShowsItsNews) {
    // The last check an hour ago: opening the editor starts no automatic check.
    ASSERT_TRUE(setPreferenceNumber(kProductPreferencesDomain, kUpdateTimestampKey,
                                    systemWallClock().secondsSince1970() - 3600.));
    parameters.updateChecker =
        new ZYQUpdateChecker(client, systemWallClock(), gServer->url("/updates/zyq_updates.json"));
    ASSERT_TRUE(openHeadless());
    OverlayBar* bar = gLastBar;
    ASSERT_NE(bar, nullptr);
    bar->openConfigMenu();
    PresetBarConfigMenu* menu = bar->configMenu;
    EXPECT_FALSE(menu->hasNewsGroup());
    editor->idle();
    EXPECT_EQ(bar->views.configButton->getBadge(), kConfigBadgeNone);

    // "Check now": the button part of the fourth row, in the overlay below the 52-point strip.
    const ZYQRect& row = menu->getRowRect(kConfigRowCheck);
    platform()->click({row.right - 50., 52. + row.top + 10.}, VSTGUI::kLButton);
    EXPECT_EQ(menu->getCheckState(), kCheckRunning);
    ASSERT_TRUE(tickUntil([&] { return menu->getCheckState() == kCheckFinished; }));

    EXPECT_STREQ(menu->getCheckButton()->getButtonText(), "Update found");
    EXPECT_TRUE(parameters.updateStatus.updateAvailable);
    EXPECT_EQ(menu->getGroup(), kConfigGroupProductNews);
    ASSERT_TRUE(bar->newsShown);
    EXPECT_STREQ(bar->newsMenu->getHeadline(), "New version 1.9.7 available");
    EXPECT_STREQ(bar->newsMenu->getDownloadLink(),
                 "https://zyqsonics.example/ZYQ_Lumenta/OSX/ZYQ_Lumenta_1.9.7_macOS.dmg");
    EXPECT_TRUE(bar->views.newsContainer->isAttached());
    EXPECT_EQ(bar->views.configButton->getBadge(), kConfigBadgeNone) << "the news has been seen";

    // Drawn: the selected "Product news" tab with its underline, and the "Download" button.
    cairo_surface_t* picture = platform()->render();
    ASSERT_NE(picture, nullptr);
    const ZYQRect& tab = menu->getGroupSwitch()->getSegmentRect(kConfigGroupProductNews);
    EXPECT_EQ(pixelAt(picture, static_cast<int>(tab.left) + 10, 52 + static_cast<int>(tab.top) + 4), 0x65656Bu);
    EXPECT_EQ(pixelAt(picture, static_cast<int>(tab.left) + 10, 52 + static_cast<int>(tab.bottom) - 2), 0x32588Du);
    const ZYQRect& download = bar->newsMenu->getLinkRect(kNewsLinkDownload);
    const ZYQRect& news = menu->getNewsRect();
    EXPECT_EQ(pixelAt(picture, static_cast<int>(news.left + download.left) + 5,
                      static_cast<int>(news.top + download.top) + 4),
              0x2C2C2Fu);

    // A later session, which has not seen the news yet, shows the badge from the cached result.
    editor->close();
    gNewsSeen = false;
    parameters.updateStatusEvaluated = false;
    ASSERT_TRUE(openHeadless());
    editor->idle();
    EXPECT_EQ(gLastBar->views.configButton->getBadge(), kConfigBadgeNewVersion);
    EXPECT_STREQ(gLastBar->views.configButton->getTooltipText(),
                 "Click to open configuration menu.\nNew version available.");
}

}  // namespace
