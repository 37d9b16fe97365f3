// Preset bar: the news panel, the "Product news" group of the configuration overlay: headline,
// scrolling text and link buttons filled from the cached update result. Once built into its
// container it is that container's custom drawer and belongs to it.
#pragma once

#include "gui/engine/IZYQCustomDraw.h"
#include "gui/engine/ZYQGeometry.h"

#include <cstddef>
#include <cstdint>

class ZYQConfigMenuExitButton;
class ZYQFont;
class ZYQNewsMenuLinkButton;
class ZYQPresetBar;
class ZYQScrollTextPanel;
class ZYQViewContainer;
struct ZYQColor;
struct ZYQUpdateManifest;
struct ZYQUpdateStatus;

// Set once any editor of the process has shown the news panel; it removes the configuration
// button's badge for the rest of the process.
extern bool gNewsSeen;

// The link buttons, top to bottom: "Download", "Site", "History" beside the text, "Check it out"
// at its bottom right.
enum : int32_t {
    kNewsLinkDownload = 0,
    kNewsLinkSite = 1,
    kNewsLinkHistory = 2,
    kNewsLinkCheckItOut = 3,
    kNewsLinkCount = 4,
};

constexpr size_t kNewsHeadlineSize = 96;
constexpr size_t kNewsDownloadLinkSize = 1024;
// Links from the manifest hold up to 256 characters.
constexpr size_t kNewsRelatedLinkSize = 257;

class PresetBarNewsMenu : public IZYQCustomDraw {
public:
    explicit PresetBarNewsMenu(ZYQPresetBar* bar);
    // Releases its fonts; the controls belong to the container.
    ~PresetBarNewsMenu() override;
    PresetBarNewsMenu(const PresetBarNewsMenu&) = delete;
    PresetBarNewsMenu& operator=(const PresetBarNewsMenu&) = delete;

    // Lays the panel out for its rectangle (its own coordinates start at 0, 0).
    void layout(const ZYQRect& panelRect);
    // Creates the controls into the news container and becomes its custom drawer.
    void build(ZYQViewContainer* container);
    // Headline, text and link buttons from the cached update result.
    void refreshTexts();
    // Tags 129, 130, 131 and 135: opens the button's link through the system's opener.
    void openLink(int32_t tag);
    // Paints the headline and the footer behind the panel's controls.
    void draw(ZYQDrawContext* context) override;
    // The bold body font (10 points compact, else 12) and the bold headline font (14 points),
    // made again; the fonts held before are released.
    void makeFonts();

    bool isCompact() const { return compact != 0; }
    const char* getHeadline() const { return headline; }
    bool announcesNewVersion() const { return newVersion != 0; }
    const char* getDownloadLink() const { return downloadLink; }
    const char* getRelatedLink() const { return relatedLink; }
    const ZYQRect& getHeadlineRect() const { return headlineRect; }
    const ZYQRect& getTextRect() const { return textRect; }
    const ZYQRect& getFooterRect() const { return footerRect; }
    const ZYQRect& getLinkRect(int32_t link) const { return linkRects[link]; }
    ZYQScrollTextPanel* getTextPanel() const { return textPanel; }
    ZYQNewsMenuLinkButton* getLinkButton(int32_t link) const { return linkButtons[link]; }
    ZYQViewContainer* getContainer() const { return container; }

private:
    // The process-wide "Arial" 10 when compact, else "Arial" 12.
    ZYQFont* textFont() const;
    void clearTexts();
    void addTextLines(const ZYQUpdateStatus& status, const ZYQUpdateManifest& manifest);
    void addLine(const char* text, ZYQFont* font, const ZYQColor& color);
    void updateLinkButtons();

    ZYQRect panelRect;
    ZYQRect exitRect;
    ZYQRect headlineRect;
    ZYQRect textRect;
    ZYQRect linkRects[kNewsLinkCount];
    ZYQRect footerRect;
    uint8_t compact = 1;
    ZYQConfigMenuExitButton* exitButton = nullptr;
    ZYQScrollTextPanel* textPanel = nullptr;
    ZYQNewsMenuLinkButton* linkButtons[kNewsLinkCount] = {};
    ZYQViewContainer* container = nullptr;
    char headline[kNewsHeadlineSize] = {};
    uint8_t newVersion = 0;
    char downloadLink[kNewsDownloadLinkSize] = {};
    char relatedLink[kNewsRelatedLinkSize] = {};
    ZYQFont* bodyFont = nullptr;
    ZYQFont* headlineFont = nullptr;
    ZYQPresetBar* bar;
};
