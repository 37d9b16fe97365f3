/*
 * Builds and lays out the config menu's news panel: an exit button spanning the whole panel, a
 * scrolling text panel and four link buttons. It also custom-draws the headline and footer onto
 * the container. build places views at the rects computed by layout, so layout runs first.
 * refreshTexts fills the panel from the controller's update status and the cached update manifest.
 * openLink opens only links that pass the update settings' allow-lists.
 */
#include "presetbar/PresetBarNewsMenu.h"

#include "controller/BaseParametersController.h"
#include "effect/tables/ProductInfo.h"
#include "gui/engine/ZYQFontMaker.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQScrollTextPanel.h"
#include "gui/engine/ZYQTextCopy.h"
#include "gui/engine/ZYQViewContainer.h"
#include "platform/Platform.h"
#include "presetbar/ConfigMenuColors.h"
#include "presetbar/ConfigMenuTexts.h"
#include "presetbar/PresetBarTags.h"
#include "presetbar/ZYQConfigMenuExitButton.h"
#include "presetbar/ZYQNewsMenuLinkButton.h"
#include "presetbar/ZYQPresetBar.h"
#include "update/LinkChecks.h"
#include "update/UpdatePreferences.h"
#include "update/UpdateProduct.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

bool gNewsSeen = false;

namespace {

// Panels lower than this use the compact measures.
constexpr double kCompactBelowHeight = 260.;
constexpr double kHeadlineHeight = 28.;
constexpr double kMaximumTextWidth = 600.;
constexpr double kSideMargin = 20.;
constexpr double kButtonGap = 8.;
constexpr double kTextMarginX = 8.;
constexpr double kTextMarginY = 6.;
// Entries take the panel's line spacing between them.
constexpr double kPanelSpacing = -1.;
constexpr int32_t kFontBold = 2;
constexpr int32_t kTextLineSize = 128;
constexpr char kHttps[] = "https://";

// Vertical margins and link-button sizes for one of the two panel modes.
struct NewsMeasures {
    double topMargin;
    double bottomMargin;
    double footerHeight;
    double buttonPitch;
    double buttonWidth;
    double buttonHeight;
};

// In normal mode the buttons are 90 x 26, spaced every 32 points.
constexpr NewsMeasures kNormalMeasures{10., 10., 14., 32., 90., 26.};
constexpr NewsMeasures kCompactMeasures{6., 8., 12., 26., 80., 22.};

struct LinkButtonSpec {
    int32_t tag;
    const char* caption;
    const char* hint;
};

// The order must match the kNewsLink indexes, because build pairs entry i with linkRects[i], and
// layout and updateLinkButtons pick buttons by index.
constexpr LinkButtonSpec kLinkButtons[kNewsLinkCount] = {
    {kTagNewsDownload, kDownloadCaption, kDownloadHint},
    {kTagNewsSite, kSiteCaption, kSiteHint},
    {kTagNewsHistory, kHistoryCaption, kHistoryHint},
    {kTagNewsCheckItOut, kCheckItOutCaption, kCheckItOutHint},
};

// The host of the maker's web address ("www.zyqsonics.example").
std::string makerHost() {
    std::string host = ZYQsonics::kVendorUrl;
    if (host.compare(0, sizeof kHttps - 1, kHttps) == 0)
        host.erase(0, sizeof kHttps - 1);
    return host.substr(0, host.find('/'));
}

// Only links that pass the allow-list reach the opener.
void openChecked(const std::string& link, const ZYQHostList& allowed) {
    // An empty link is skipped before the allow-list check.
    if (!link.empty() && isAllowedLinkUrl(link.c_str(), allowed))
        ZYQsonics::platformOpener().openUrl(link);
}

// The held font is released before its replacement is made, so each layout swaps rather than piles
// up fonts.
ZYQFont* remake(ZYQFont* held, double size) {
    if (held)
        held->release();
    return makeFont("Arial", kFontBold, size);
}

}  // namespace

PresetBarNewsMenu::PresetBarNewsMenu(ZYQPresetBar* bar) : bar(bar) {}

PresetBarNewsMenu::~PresetBarNewsMenu() {
    if (bodyFont)
        bodyFont->release();
    if (headlineFont)
        headlineFont->release();
}

// These shared bar fonts are not owned; bodyFont and headlineFont are owned and released in the
// destructor.
ZYQFont* PresetBarNewsMenu::textFont() const { return compact ? gBarFontArial10 : gBarFontArial12; }

void PresetBarNewsMenu::makeFonts() {
    bodyFont = remake(bodyFont, compact ? 10. : 12.);
    headlineFont = remake(headlineFont, 14.);
}

void PresetBarNewsMenu::layout(const ZYQRect& r) {
    const double width = r.right - r.left;
    const double height = r.bottom - r.top;
    panelRect = {0., 0., width, height};
    // A panel 240 points high uses the compact measures.
    compact = height < kCompactBelowHeight ? 1 : 0;
    const NewsMeasures& m = compact ? kCompactMeasures : kNormalMeasures;
    exitRect = panelRect;
    // The text column is at most 600 wide and centred, leaving at least 10 points on each side.
    // Width 800 gives left 100 and right 700; width 400 gives left 10 and right 390.
    const double textWidth = std::min(kMaximumTextWidth, width - kSideMargin);
    const double left = std::floor((width - textWidth) * 0.5);
    const double right = left + textWidth;
    headlineRect = {left, 0., right, kHeadlineHeight};
    const double footerBottom = height - m.bottomMargin;
    const double footerTop = footerBottom - m.footerHeight;
    footerRect = {0., footerTop, width, footerBottom};
    const double top = kHeadlineHeight + m.topMargin;
    const double textBottom = footerTop - m.topMargin;
    // Download, Site and History stack down from the body's top. With normal measures the top is
    // 38, so the buttons start at 38, 70 and 102.
    for (int32_t i = kNewsLinkDownload; i <= kNewsLinkHistory; ++i) {
        const double buttonTop = top + i * m.buttonPitch;
        linkRects[i] = {right - m.buttonWidth, buttonTop, right, buttonTop + m.buttonHeight};
    }
    // The text runs to the left of the buttons with an 8-point gap.
    textRect = {left, top, right - m.buttonWidth - kButtonGap, textBottom};
    // Check It Out is pinned to the bottom of the text area.
    linkRects[kNewsLinkCheckItOut] = {right - m.buttonWidth, textBottom - m.buttonHeight, right, textBottom};
    makeFonts();

    // Null checks let layout run both before and after build.
    if (exitButton) {
        exitButton->setViewSize(exitRect);
        exitButton->setDirty(true);
    }
    if (textPanel) {
        textPanel->setViewSize(textRect);
        textPanel->setDirty(true);
    }
    for (int32_t i = 0; i < kNewsLinkCount; ++i) {
        if (!linkButtons[i])
            continue;
        linkButtons[i]->setViewSize(linkRects[i]);
        linkButtons[i]->setDirty(true);
    }
}

void PresetBarNewsMenu::build(ZYQViewContainer* target) {
    if (!target)
        return;
    // exitRect equals panelRect, so the exit button spans the whole panel.
    exitButton = new ZYQConfigMenuExitButton(exitRect, kTagConfigMenu);
    target->addView(exitButton);
    textPanel = new ZYQScrollTextPanel(textRect, kTagNewsText);
    textPanel->setMargins(kTextMarginX, kTextMarginY);
    target->addView(textPanel);
    for (int32_t i = 0; i < kNewsLinkCount; ++i) {
        const LinkButtonSpec& spec = kLinkButtons[i];
        auto* button = new ZYQNewsMenuLinkButton(linkRects[i], spec.tag, spec.caption, gBarFontArial12);
        button->setValue(0.);
        button->setHint(spec.hint);
        // Only the Check It Out button is framed.
        button->setFramed(spec.tag == kTagNewsCheckItOut);
        target->addView(button);
        linkButtons[i] = button;
    }
    // The container calls this object's draw for the headline and footer.
    target->setCustomDraw(this);
    container = target;
}

void PresetBarNewsMenu::clearTexts() {
    headline[0] = '\0';
    newVersion = 0;
    downloadLink[0] = '\0';
    relatedLink[0] = '\0';
    if (textPanel)
        textPanel->clearEntries();
}

void PresetBarNewsMenu::refreshTexts() {
    clearTexts();
    // The status stays zeroed when there is no engine or controller.
    ZYQUpdateStatus status{};
    ZYQMasterGraphicalEngine* engine = bar ? bar->engine() : nullptr;
    if (ZYQBaseParametersController* parameters = engine ? engine->getParametersController() : nullptr) {
        // The status is evaluated lazily, once per controller.
        if (!parameters->updateStatusEvaluated)
            parameters->refreshUpdateStatus(false);
        status = parameters->updateStatus;
    }
    ZYQUpdateManifest manifest;
    // Without a cached manifest the headline and text stay empty, and the Download and Check It
    // Out buttons end up disabled.
    if (readCachedUpdateManifest(&manifest)) {
        if (status.updateAvailable && manifest.valid) {
            // The new-version headline needs both an available update and a valid manifest;
            // otherwise the running version is shown.
            std::snprintf(headline, sizeof headline, kNewVersionHeadline, manifest.major, manifest.minor,
                          manifest.revision);
            newVersion = 1;
        } else {
            std::snprintf(headline, sizeof headline, kInstalledVersionHeadline, kRunningMajor, kRunningMinor,
                          kRunningRevision);
        }
        copyTextTruncated(downloadLink, sizeof downloadLink, status.downloadUrl);
        addTextLines(status, manifest);
    }
    updateLinkButtons();
}

void PresetBarNewsMenu::addLine(const char* text, ZYQFont* font, const ZYQColor& color) {
    // Empty strings add no entry, so missing manifest fields leave no blank lines.
    if (textPanel && text[0])
        textPanel->layoutText(text, font, color, 0, kPanelSpacing);
}

void PresetBarNewsMenu::addTextLines(const ZYQUpdateStatus& status, const ZYQUpdateManifest& manifest) {
    char notice[kTextLineSize] = {};
    // The notice is chosen by info type; for any other type it stays empty and addLine skips it.
    if (status.infoType == kUpdateInfoEndOfSupport && manifest.valid)
        std::snprintf(notice, sizeof notice, status.updateAvailable ? kLastReleaseAhead : kSupportEnded,
                      manifest.major, manifest.minor, manifest.revision);
    else if (status.infoType == kUpdateInfoSeriousIssue)
        copyTextTruncated(notice, sizeof notice, kSeriousIssue);
    else if (status.infoType == kUpdateInfoOsCompatibility)
        copyTextTruncated(notice, sizeof notice, kOsCompatibility);
    addLine(notice, bodyFont, kNewsEmphasisColor);
    if (status.osTooOld)
        addLine(kSystemTooOld, bodyFont, kNewsEmphasisColor);
    addLine(manifest.info, bodyFont, kNewsSecondaryColor);
    addLine(manifest.summary, textFont(), kNewsBodyColor);
    // For the link type, info2 is an address: it is stored for Check It Out only when allowed, and
    // never shown as text.
    if (status.infoType == kUpdateInfoLink) {
        if (isAllowedLinkUrl(manifest.info2))
            copyTextTruncated(relatedLink, sizeof relatedLink, manifest.info2);
    } else {
        addLine(manifest.info2, bodyFont, kNewsSecondaryColor);
    }
    addLine(manifest.changelog, textFont(), kNewsBodyColor);
    // After a refill the panel scrolls back to the top.
    if (textPanel)
        textPanel->scrollTo(0.);
}

void PresetBarNewsMenu::updateLinkButtons() {
    for (int32_t i = 0; i < kNewsLinkCount; ++i) {
        ZYQNewsMenuLinkButton* button = linkButtons[i];
        if (!button)
            continue;
        // Download and Check It Out are enabled only when they have a stored link; Site and
        // History keep their enabled state.
        if (i == kNewsLinkDownload)
            button->setEnabled(downloadLink[0] != '\0');
        else if (i == kNewsLinkCheckItOut)
            button->setEnabled(relatedLink[0] != '\0');
        button->setFont(textFont());
        button->setDirty(true);
    }
}

void PresetBarNewsMenu::openLink(int32_t tag) {
    // Download links are checked against the download hosts; all other links against the link
    // domains.
    const ZYQUpdateSettings& settings = defaultUpdateSettings();
    switch (tag) {
    case kTagNewsDownload:
        openChecked(downloadLink, settings.downloadHosts);
        break;
    case kTagNewsSite:
        // Built from the vendor host and the product page path.
        openChecked(kHttps + makerHost() + kProductPagePath, settings.linkDomains);
        break;
    case kTagNewsHistory:
        openChecked(kHttps + makerHost() + kVersionHistoryPath, settings.linkDomains);
        break;
    case kTagNewsCheckItOut:
        openChecked(relatedLink, settings.linkDomains);
        break;
    default:
        break;
    }
}

void PresetBarNewsMenu::draw(ZYQDrawContext* context) {
    if (!context)
        return;
    ZYQFont* body = textFont();
    if (headline[0]) {
        // A new-version headline uses the bold 14-point font and its own colour; otherwise the
        // body font and headline colour apply.
        context->setFont(newVersion ? headlineFont : body);
        context->setFontColor(newVersion ? kNewsNewVersionColor : kNewsHeadlineColor);
        context->drawString(headline, headlineRect, kZYQAlignLeft);
    }
    context->setFont(body);
    context->setFontColor(kNewsFooterColor);
    // The footer is drawn on every draw, whether or not any texts were loaded.
    context->drawString(kNewsFooter, footerRect, kZYQAlignCenter);
}
