/*
 * Tests the news panel of the configuration menu. It checks the panel's layout at two heights, and
 * the headline, text lines and link buttons it builds from the cached update entry. It also checks
 * which links it passes to the URL opener, and that its container is created once and reused. A
 * process-wide environment puts two fake fonts into the bar's font globals before any test runs. A
 * recording draw context notes the font in force at each drawString. Fixture tests store an entry,
 * build the bar and show the panel. After each later cache change they call refreshTexts, or hide
 * and show the panel, so it reads the entry again.
 */
#include "ConfigMenuFixture.h"

#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQScrollTextPanel.h"
#include "presetbar/ConfigMenuColors.h"
#include "presetbar/PresetBarTags.h"
#include "presetbar/ZYQNewsMenuLinkButton.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

using namespace config_test;

// Delegates to the recording peer's formatter, so expected rects are written as their four edges
// joined by commas.
std::string rectText(const ZYQRect& r) { return fakes::RecordingPeer::rectText(r); }

// The two process-wide text fonts the panel switches between.
class PanelFonts : public ::testing::Environment {
public:
    // Runs once before the first test. The globals point at members of this environment, which
    // gtest keeps alive for the whole run.
    void SetUp() override {
        gBarFontArial10 = &small;
        gBarFontArial12 = &normal;
    }
    // Both globals are cleared so they do not point at the environment's members once it is gone.
    void TearDown() override { gBarFontArial10 = gBarFontArial12 = nullptr; }

    // The 10-point font is the one expected in the compact layout, and the 12-point font the one
    // expected otherwise.
    fakes::FakeFont small{"Arial", 0, 10.};
    fakes::FakeFont normal{"Arial", 0, 12.};
};

// Registering at namespace scope lets gtest own the environment and call its SetUp before any
// test. The pointer is kept only so that the call runs during static initialisation.
testing::Environment* const fonts = testing::AddGlobalTestEnvironment(new PanelFonts);

class FontRecorder : public bar_test::BarDrawRecorder {
public:
    void setFont(ZYQFont* f) override { font = f; }
    // The base records the string first, so fonts[i] always belongs to strings[i].
    void drawString(const char* text, const ZYQRect& rect, ZYQTextAlign align) override {
        BarDrawRecorder::drawString(text, rect, align);
        fonts.push_back(font);
    }
    ZYQFont* font = nullptr;
    std::vector<ZYQFont*> fonts;
};

// 260 points is the boundary: 259 is compact and 260 is not. All rects are relative to the panel,
// because the 81-point top never shows in them. Compact links are 22 high with 4-point gaps
// (34-56, 60-82, 86-108). Full-size links are 26 high with 6-point gaps (38-64, 70-96, 102-128).
// In both layouts the last link ends on the text rect's bottom edge.
TEST(NewsPanelLayout, CompactBelow260Points) {
    const struct {
        double height;
        bool compact;
        const char* text;
        const char* footer;
        const char* links[kNewsLinkCount];
    } cases[] = {
        {259., true, "107,34,619,233", "0,239,814,251",
         {"627,34,707,56", "627,60,707,82", "627,86,707,108", "627,211,707,233"}},
        {260., false, "107,38,609,226", "0,236,814,250",
         {"617,38,707,64", "617,70,707,96", "617,102,707,128", "617,200,707,226"}},
    };
    for (const auto& c : cases) {
        // With no parameters there is no cached entry, so draw produces only the footer notice.
        PresetBarNewsMenu menu(nullptr);
        menu.layout({0., 81., 814., 81. + c.height});
        EXPECT_EQ(menu.isCompact(), c.compact) << c.height;
        EXPECT_EQ(rectText(menu.getHeadlineRect()), "107,0,707,28") << c.height;
        EXPECT_EQ(rectText(menu.getTextRect()), c.text) << c.height;
        EXPECT_EQ(rectText(menu.getFooterRect()), c.footer) << c.height;
        for (int32_t i = 0; i < kNewsLinkCount; ++i)
            EXPECT_EQ(rectText(menu.getLinkRect(i)), c.links[i]) << c.height << ", link " << i;

        FontRecorder context;
        menu.draw(&context);
        ASSERT_EQ(context.texts(), std::vector<std::string>{
                                       "This function transmits no data identifying you, your license or your computer."})
            << "without a headline only the footer";
        // The footer's font follows compactness: 10 points when compact, 12 otherwise.
        EXPECT_EQ(context.fonts[0], c.compact ? gBarFontArial10 : gBarFontArial12);
    }
}

class NewsPanel : public ConfigMenuFixture {
protected:
    // Builds the bar with the entry cached and shows the news.
    void show(const ZYQUpdateManifest& cached) {
        // Stores the entry through the fixture before build(), so the bar's first look at the
        // cache already finds it.
        storeCachedEntry(cached);
        build();
        bar.showNewsPanel(true);
        ASSERT_NE(news(), nullptr);
    }
    PresetBarNewsMenu* news() const { return bar.newsMenu; }
    ZYQNewsMenuLinkButton* link(int32_t index) const { return news()->getLinkButton(index); }
    // Keeps only the text of each scroll-panel entry, in order, dropping colours and fonts.
    std::vector<std::string> lines() const {
        std::vector<std::string> out;
        for (const ZYQScrollTextEntry& entry : news()->getTextPanel()->getEntries())
            out.push_back(entry.text);
        return out;
    }
};

TEST_F(NewsPanel, HeadlineAndLinkButtonsFromTheCachedEntry) {
    // Version 1.9.7 is newer than the installed 1.9.0 (seen in the next test), so the headline
    // announces it and the download button is enabled. The check-it-out button is framed but
    // disabled, with no tooltip, because the entry has no related link.
    show(entry(1, 9, 7));
    EXPECT_STREQ(news()->getHeadline(), "New version 1.9.7 available");
    EXPECT_TRUE(news()->announcesNewVersion());
    EXPECT_STREQ(news()->getDownloadLink(), "https://zyqsonics.example/ZYQ_Lumenta/OSX/ZYQ_Lumenta_1.9.7_macOS.dmg");
    EXPECT_TRUE(link(kNewsLinkDownload)->isEnabled());
    EXPECT_STREQ(link(kNewsLinkDownload)->getTooltipText(), "Downloads the new version installer.");
    EXPECT_FALSE(link(kNewsLinkCheckItOut)->isEnabled());
    EXPECT_STREQ(link(kNewsLinkCheckItOut)->getTooltipText(), "");
    EXPECT_TRUE(link(kNewsLinkCheckItOut)->isFramed());

    FontRecorder context;
    news()->draw(&context);
    // Two strings are drawn: the headline first, then the footer.
    ASSERT_EQ(context.strings.size(), 2u);
    EXPECT_EQ(context.strings[0].text, "New version 1.9.7 available");
    EXPECT_TRUE(bar_test::sameColor(context.strings[0].color, kNewsNewVersionColor));
    // The panel is 154 points high (81 to 235), below 260, so the footer uses the 10-point font.
    EXPECT_EQ(context.fonts[1], gBarFontArial10) << "the 154-point panel is compact";
}

TEST_F(NewsPanel, SameVersionOrNoCacheOffersNoDownload) {
    ZYQUpdateManifest same = entry(1, 9, 0, kUpdateInfoNews);
    std::strcpy(same.info, "Tips for this release");
    show(same);
    // For the same version the headline names the installed version and offers no download. The
    // news info becomes the only text line.
    EXPECT_STREQ(news()->getHeadline(), "Installed version: 1.9.0");
    EXPECT_FALSE(news()->announcesNewVersion());
    EXPECT_FALSE(link(kNewsLinkDownload)->isEnabled());
    EXPECT_EQ(lines(), std::vector<std::string>{"Tips for this release"});

    // Removing the cached result leaves the panel with no headline, no lines and both buttons
    // disabled.
    removePreference(kProductPreferencesDomain, kUpdateResultKey);
    news()->refreshTexts();
    EXPECT_STREQ(news()->getHeadline(), "");
    EXPECT_TRUE(lines().empty());
    EXPECT_FALSE(link(kNewsLinkDownload)->isEnabled());
    EXPECT_FALSE(link(kNewsLinkCheckItOut)->isEnabled());
}

TEST_F(NewsPanel, TextLinesInOrderWithTheirColours) {
    // The end-of-support notice comes first, in the emphasis colour. After it the four texts
    // alternate between the secondary and body colours.
    ZYQUpdateManifest m = entry(1, 9, 7, kUpdateInfoEndOfSupport);
    std::strcpy(m.info, "Info");
    std::strcpy(m.summary, "Summary");
    std::strcpy(m.info2, "Second");
    std::strcpy(m.changelog, "Changes");
    show(m);
    const std::vector<ZYQScrollTextEntry>& entries = news()->getTextPanel()->getEntries();
    const struct {
        const char* text;
        ZYQColor color;
    } expected[] = {
        {"Version 1.9.7 will be the last supported release of this product.", kNewsEmphasisColor},
        {"Info", kNewsSecondaryColor},
        {"Summary", kNewsBodyColor},
        {"Second", kNewsSecondaryColor},
        {"Changes", kNewsBodyColor},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].text, expected[i].text) << i;
        EXPECT_TRUE(bar_test::sameColor(entries[i].color, expected[i].color)) << i;
    }
    EXPECT_EQ(entries[2].font, gBarFontArial10) << "body texts in the compact text font";
    // Searches only after the last line is added, so the reset to the top must follow it.
    const auto lastLine = std::find(log.begin(), log.end(), "line Changes");
    const auto scroll = std::find(lastLine, log.end(), "scroll 0");
    EXPECT_NE(scroll, log.end()) << "after the last line the text returns to its top";

    const struct {
        int32_t infoType;
        const char* notice;
    } notices[] = {
        {kUpdateInfoSeriousIssue, "This version contains a serious issue. Updating is strongly recommended."},
        {kUpdateInfoOsCompatibility, "This update addresses operating system compatibility."},
    };
    // Each notice type replaces the first line. Hiding and showing the panel rebuilds the text, so
    // there are still five lines.
    for (const auto& c : notices) {
        m.infoType = c.infoType;
        storeCachedEntry(m);
        parameters.refreshUpdateStatus(false);
        bar.showNewsPanel(false);
        bar.showNewsPanel(true);
        ASSERT_EQ(lines().size(), 5u) << "the text is rebuilt, not added to";
        EXPECT_EQ(lines()[0], c.notice);
    }
    // One clearLines for the first show, plus one for each of the two rebuilds.
    EXPECT_EQ(std::count(log.begin(), log.end(), "clearLines"), 3);

    m = entry(1, 9, 0, kUpdateInfoEndOfSupport);
    storeCachedEntry(m);
    parameters.refreshUpdateStatus(false);
    news()->refreshTexts();
    // When the entry's version equals the installed one, the end-of-support notice uses the
    // wording for support that has already ended.
    EXPECT_EQ(lines()[0], "Support for this product has ended. Version 1.9.0 is the last supported release.");
}

TEST_F(NewsPanel, LinksOpenThroughTheOpenerOnlyWhenAllowed) {
    ZYQUpdateManifest m = entry(1, 9, 7, kUpdateInfoLink);
    const std::string prefix = "https://forum.zyqsonics.example/";
    // The length is prefix + (256 - prefix - 1) + 1 = 256. The final 'z' would be lost if the link
    // were cut short.
    const std::string longLink = prefix + std::string(256 - prefix.size() - 1, 'a') + "z";
    ASSERT_EQ(longLink.size(), 256u);
    std::strcpy(m.info2, longLink.c_str());
    show(m);
    EXPECT_TRUE(lines().empty()) << "the related link is not shown as text";
    EXPECT_EQ(std::string(news()->getRelatedLink()), longLink);
    EXPECT_TRUE(link(kNewsLinkCheckItOut)->isEnabled());

    // Five tags are opened but only four URLs are expected, so the text tag opens nothing.
    for (int32_t tag : {kTagNewsDownload, kTagNewsSite, kTagNewsHistory, kTagNewsCheckItOut, kTagNewsText})
        news()->openLink(tag);
    EXPECT_EQ(opener.urls, (std::vector<std::string>{
                               "https://zyqsonics.example/ZYQ_Lumenta/OSX/ZYQ_Lumenta_1.9.7_macOS.dmg",
                               "https://www.zyqsonics.example/products/zyq-lumenta",
                               "https://www.zyqsonics.example/UserArea/media/changelogs/"
                               "ZYQ%20Lumenta%20Version%20History.txt",
                               longLink,
                           }));

    // A host that only begins with the product site's name is not accepted. The related link stays
    // empty and check-it-out stays disabled and opens nothing.
    std::strcpy(m.info2, "https://zyqsonics.example.attacker.example/page");
    storeCachedEntry(m);
    news()->refreshTexts();
    EXPECT_STREQ(news()->getRelatedLink(), "");
    EXPECT_FALSE(link(kNewsLinkCheckItOut)->isEnabled());
    EXPECT_TRUE(lines().empty());
    opener.urls.clear();
    news()->openLink(kTagNewsCheckItOut);
    EXPECT_TRUE(opener.urls.empty());
}

TEST_F(NewsPanel, ContainerIsMadeOnceAndOwnsTheMenu) {
    show(entry(1, 9, 7));
    // The container is a PanelContainer that draws through the menu and owns it, as the bar's flag
    // records.
    ZYQViewContainer* first = bar.views.newsContainer;
    auto* panel = dynamic_cast<PanelContainer*>(first);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->drawer, news());
    EXPECT_TRUE(bar.newsMenuOwnedByContainer);
    EXPECT_TRUE(bar_test::sameColor(panel->background, kNewsPanelColor));

    bar.showNewsPanel(false);
    // Hiding removes the container at the panel's rect, 154 points high below the 81-point bar.
    EXPECT_EQ(log.back(), "remove 0,81,814,235");
    bar.showNewsPanel(true);
    EXPECT_EQ(bar.views.newsContainer, first);
    // Showing again reuses the first container instead of adding a seventh.
    EXPECT_EQ(engine.containers.size(), 6u) << "bar, favourites, three overlays and one news panel";
}

}  // namespace
