// Building and laying out the strip and its overlay containers.
#include "presetbar/ZYQPresetBar.h"

#include "controller/BaseParametersController.h"
#include "effect/tables/ParameterIds.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQViewContainer.h"
#include "platform/Platform.h"
#include "presetbar/ABCompPresetBarControl.h"
#include "presetbar/ABCopyPresetBarControl.h"
#include "presetbar/PresetBarColors.h"
#include "presetbar/PresetBarConfigMenu.h"
#include "presetbar/PresetBarConfigMenuButton.h"
#include "presetbar/PresetBarLabelOnOffButton.h"
#include "presetbar/PresetBarNameControl.h"
#include "presetbar/PresetBarNewsMenu.h"
#include "presetbar/PresetBarNudgeControl.h"
#include "presetbar/PresetBarPresetMenu.h"
#include "presetbar/PresetBarScaleMenu.h"
#include "presetbar/PresetBarScaleMenuButton.h"
#include "presetbar/PresetBarTags.h"
#include "presetbar/PresetBarTexts.h"
#include "presetbar/PresetBarUndoRedoControl.h"

#include <algorithm>
#include <string>

namespace {

// The strip is always this high, both on build and on resize, and the overlays start right below
// it.
constexpr double kStripHeight = 52.;
// Corner radii of the favourites group's buttons: square sides, round top and bottom.
constexpr double kSlotRadiusX = 0.;
constexpr double kSlotRadiusY = 4.;

// Truncated to 32 bits, so the count wraps after 2^32 ms, about 49.7 days.
uint32_t nowMilliseconds() {
    return static_cast<uint32_t>(ZYQsonics::platformClock().monotonicMilliseconds());
}

// Sets the tooltip only when one is given, then adds the control and returns it with its own type,
// so callers can keep a typed pointer in one expression.
template <typename Control>
Control* addControl(ZYQViewContainer* container, Control* control, const char* tooltip) {
    if (tooltip)
        control->setTooltip(tooltip);
    container->addView(control);
    return control;
}

// The favourite slots and the user default slot share this setup: momentary, shift gives half,
// square sides, value 0, and the no-preset hint to start with.
PresetBarLabelOnOffButton* makeSlotButton(const ZYQRect& rect, int32_t tag, const char* label,
                                          ZYQPresetBarIconKind icon) {
    auto* slot = new PresetBarLabelOnOffButton(rect, tag, label, icon);
    slot->setMomentary(true);
    slot->setShiftGivesHalf(true);
    slot->setCornerRadii(kSlotRadiusX, kSlotRadiusY);
    slot->setValue(0.);
    slot->setHint(kNoPresetAssigned);
    return slot;
}

}  // namespace

// Gives fixed positions in points, and only the config button and corner grip depend on w and h.
// productArea covers the view below the strip. For w 800 and h 600 it runs from (0, 52) to (800,
// 652), so its height is h, not h minus the strip. min and max keep it ordered if a size is
// negative.
void ZYQPresetBar::computeLayout(int32_t w, int32_t h) {
    const double width = w;
    const double height = h;
    const ZYQRect productArea{std::min(width, 0.), std::min(height, 0.) + kStripHeight, std::max(width, 0.),
                              std::max(height, 0.) + kStripHeight};
    layout.browserOverlay = productArea;
    layout.configOverlay = productArea;
    layout.cornerOverlay = productArea;
    // The upper row starts one point above the strip, the lower row ends one point below it.
    layout.zoomButton = {0., -1., 60., 27.};
    layout.nudge = {62., -1., 122., 27.};
    layout.name = {128., 3., 486., 23.};
    layout.favorites = {492., 0., 664., 26.};
    // The config button hangs one point past the right edge: for w 800 it spans 771 to 801.
    layout.configButton = {width - 29., -1., width + 1., 27.};
    layout.save = {0., 25., 60., 53.};
    layout.copy = {62., 25., 122., 53.};
    layout.paste = {124., 25., 184., 53.};
    layout.setupSwitch = {186., 25., 246., 53.};
    layout.setupCopy = {248., 25., 308., 53.};
    layout.undoRedo = {310., 25., 370., 53.};
    layout.userDefaultSlot = {10., 0., 32., 26.};
    // Slot i starts at 40 + 26 i and is 22 wide, which leaves 4 points between slots. Slot 0 spans
    // 40 to 62 and slot 3 spans 118 to 140.
    for (int32_t i = 0; i < kBarFavoriteSlots; ++i)
        layout.favoriteSlots[i] = {40. + 26. * i, 0., 62. + 26. * i, 26.};
    layout.assign = {148., 0., 170., 26.};
    layout.cornerGrip = {width - 20., height - 20., width, height};
}

// addOverlayMenus builds into the containers that addOverlayContainers made, so the two run in
// that order. Without a bar container, the strip's controls are skipped but the overlays are still
// made. built is set before refreshAll runs.
void ZYQPresetBar::buildPresetBar(int32_t w, int32_t h) {
    ZYQMasterGraphicalEngine* shell = engine();
    if (!shell)
        return;
    lastStatusRefreshMs = nowMilliseconds();
    if (ZYQBaseParametersController* parameters = shell->getParametersController())
        parameters->refreshUpdateStatus(false);
    views.barContainer = editor->createBarContainer({0., 0., static_cast<double>(w), kStripHeight});
    if (views.barContainer) {
        views.barContainer->setBackgroundColor(&kBarBackgroundColor);
        shell->addView(views.barContainer);
    }
    computeLayout(w, h);
    if (views.barContainer)
        addBarControls();
    addOverlayContainers();
    addOverlayMenus();
    built = true;
    refreshAll();
    editor->requestedZoom = -1.;
    browserOpen = false;
}

void ZYQPresetBar::addBarControls() {
    ZYQViewContainer* bar = views.barContainer;
    if (views.attachedBackground)
        bar->addChildContainer(views.attachedBackground);
    addZoomControls();
    views.saveButton = addControl(bar, new PresetBarLabelKickButton(layout.save, kTagSave, "Save"), kSaveTooltip);
    views.nameControl = addControl(bar, new PresetBarNameControl(layout.name, kTagPresetName), kNameTooltip);
    views.nameControl->setValue(0.);
    addFavorites();
    views.nudge = addControl(bar, new PresetBarNudgeControl(layout.nudge, kTagNudge), kNudgeTooltip);
    views.undoRedo = addControl(bar, new PresetBarUndoRedoControl(layout.undoRedo, kTagUndoRedo), kUndoRedoTooltip);
    views.copyButton = addControl(bar, new PresetBarLabelButton(layout.copy, kTagCopy, "Copy"), kCopyTooltip);
    views.pasteButton = addControl(bar, new PresetBarLabelButton(layout.paste, kTagPaste, "Paste"), kPasteTooltip);
    views.setupSwitch =
        addControl(bar, new ABCompPresetBarControl(layout.setupSwitch, kTagSetupSwitch), kSetupSwitchTooltip);
    views.setupCopy = addControl(bar, new ABCopyPresetBarControl(layout.setupCopy, kTagSetupCopy), kSetupCopyTooltip);
    views.configButton = new PresetBarConfigMenuButton(layout.configButton, kTagConfigMenu);
    views.configButton->setValue(0.);
    addControl(bar, views.configButton, kConfigTooltip);
}

// The zoom menu's items with their ids: percentages, then the 5 % steps and "Close".
constexpr struct {
    const char* title;
    int32_t id;
} kZoomMenuItems[] = {
    {"70%", 70},   {"85%", 85},   {"100%", 100}, {"125%", 125},
    {"150%", 150}, {"175%", 175}, {"200%", 200}, {"250%", 250},
    {"Increase 5%", kZoomMenuIncrease}, {"Decrease 5%", kZoomMenuDecrease}, {"Close", kZoomMenuClose},
};
// The opener is the one-point column right of the percentage button; its menu opens below the
// strip, aligned to the button's left edge.
constexpr ZYQRect kZoomMenuOpenerRect{61., -1., 62., 27.};
// The opener's left edge is 61, so -60 moves the menu to x = 1, one point from the zoom button's
// left edge at 0. The y offset of kStripHeight drops the menu below the strip.
constexpr double kZoomMenuOffsetX = -60.;

// The handler and the button point to each other, and the handler also points to the bar. The
// handler is added last, after its menu holds all eleven items.
void ZYQPresetBar::addZoomControls() {
    ZYQViewContainer* bar = views.barContainer;
    auto* button = new PresetBarScaleMenuButton(layout.zoomButton, kTagZoom);
    button->setValue(0.);
    views.zoomButton = addControl(bar, button, kZoomTooltip);
    auto* handler = new PresetBarScaleModalOptionMenuHandler(kZoomMenuOpenerRect, kTagZoom);
    handler->setPlacement(kZYQMenuBelow);
    handler->setExtraOffset(kZoomMenuOffsetX, kStripHeight);
    handler->setMenuRect({0., 0., 200., 340.});
    handler->setupMenu();
    // Items are added only if setupMenu produced a menu; otherwise the handler is added with no
    // items.
    if (ZYQModalOptionMenu* menu = handler->getMenu())
        for (const auto& item : kZoomMenuItems)
            menu->addItem(item.title, 0, item.id);
    handler->scaleButton = button;
    handler->presetBar = this;
    button->menuHandler = handler;
    views.zoomMenuHandler = addControl(bar, handler, nullptr);
}

void ZYQPresetBar::addFavorites() {
    views.favoritesContainer = editor->createBarContainer(layout.favorites);
    ZYQViewContainer* favorites = views.favoritesContainer;
    // With no favourites container, the assign button and the slots are never created and their
    // view pointers stay as they were.
    if (!favorites)
        return;
    favorites->setBackgroundColor(&kBarBackgroundColor);
    auto* assign = new PresetBarLabelOnOffButton(layout.assign, kTagAssign, "Assign", kIconAssign);
    assign->setTimeoutReload(kAssignTimeoutTicks);
    assign->setCornerRadii(kSlotRadiusX, kSlotRadiusY);
    assign->setOnColor(kAssignOnColor);
    assign->setValue(0.);
    views.assignButton = addControl(favorites, assign, kAssignTooltip);
    for (int32_t i = 0; i < kBarFavoriteSlots; ++i) {
        // Slot i gets label i + 1 and tag kTagFavoriteSlot0 + i, so labels run from 1 while tags
        // start at the slot 0 tag.
        const std::string label = std::to_string(i + 1);
        views.favoriteSlots[i] = addControl(
            favorites, makeSlotButton(layout.favoriteSlots[i], kTagFavoriteSlot0 + i, label.c_str(), kIconFavorite),
            nullptr);
    }
    views.userDefaultSlot =
        addControl(favorites, makeSlotButton(layout.userDefaultSlot, kTagUserDefaultSlot, "D", kIconUserDefault), nullptr);
    // applySlotTexts runs once every slot exists, and the favourites container joins the strip
    // only after it is filled.
    applySlotTexts();
    views.barContainer->addChildContainer(favorites);
}

void ZYQPresetBar::addOverlayContainers() {
    // background is held by reference, so setBackgroundColor receives the address of the named
    // colour constant rather than of a copy local to this call.
    struct Overlay {
        ZYQViewContainer** container;
        const ZYQRect& rect;
        const ZYQColor& background;
    };
    const Overlay overlays[] = {
        {&views.browserContainer, layout.browserOverlay, kBrowserOverlayColor},
        {&views.configContainer, layout.configOverlay, kConfigOverlayColor},
        {&views.cornerContainer, layout.cornerOverlay, kCornerOverlayColor},
    };
    for (const Overlay& overlay : overlays) {
        *overlay.container = editor->createBarContainer(overlay.rect);
        // A container that fails to be made is skipped, and addOverlayMenus then builds no browser
        // or config menu for it.
        if (!*overlay.container)
            continue;
        (*overlay.container)->setBackgroundColor(&overlay.background);
        (*overlay.container)->setMouseEnabled(true);
    }
    if (views.cornerContainer) {
        // The corner grip shares kTagZoom with the zoom button and its menu handler.
        views.cornerGrip = new PresetBarScaleCornerControl(layout.cornerGrip, kTagZoom);
        addControl(views.cornerContainer, views.cornerGrip, kCornerGripTooltip);
    }
    browserOpen = false;
    configOpen = false;
    cornerOverlayShown = false;
}

// Row spacing and group the configuration menu starts with.
constexpr double kConfigRowSpacing = 20.;

void ZYQPresetBar::addOverlayMenus() {
    // Deleting first means a repeated call replaces the menus instead of leaking them.
    deleteOverlayMenus();
    if (views.browserContainer) {
        browser = new PresetBarPresetMenu(this);
        browser->layout(layout.browserOverlay);
        browser->build(views.browserContainer);
    }
    if (views.configContainer) {
        configMenu = new PresetBarConfigMenu(this, kConfigRowSpacing, kConfigGroupGlobalSettings);
        configMenu->layout(layout.configOverlay);
        configMenu->build(views.configContainer);
    }
    // The news menu is made even without containers, and it starts owned by the bar.
    newsMenu = new PresetBarNewsMenu(this);
    newsMenuOwnedByContainer = false;
}

void ZYQPresetBar::deleteOverlayMenus() {
    delete browser;
    browser = nullptr;
    delete configMenu;
    configMenu = nullptr;
    // Once a container owns the news menu, deleting it here as well would free it twice, so only
    // the pointer is dropped.
    if (!newsMenuOwnedByContainer)
        delete newsMenu;
    newsMenu = nullptr;
    newsMenuOwnedByContainer = false;
}

// Does nothing until buildPresetBar has finished. The strip is removed from the engine before any
// size changes and added back after all of them, and the overlays and their menus are laid out
// again for the new layout.
void ZYQPresetBar::onResize(int32_t w, int32_t h) {
    ZYQMasterGraphicalEngine* shell = engine();
    if (!built || !shell || !views.barContainer)
        return;
    shell->removeView(views.barContainer);
    views.barContainer->setViewSize({0., 0., static_cast<double>(w), kStripHeight});
    computeLayout(w, h);
    if (views.browserContainer) {
        views.browserContainer->setViewSize(layout.browserOverlay);
        if (browser)
            browser->layout(layout.browserOverlay);
    }
    if (views.configContainer) {
        views.configContainer->setViewSize(layout.configOverlay);
        if (configMenu)
            configMenu->layout(layout.configOverlay);
    }
    // An open news panel is closed through the GUI message parameter rather than laid out again.
    if (newsShown)
        shell->editParameter(kGuiMessageRearPanelClose, 1.);
    if (views.cornerContainer)
        views.cornerContainer->setViewSize(layout.cornerOverlay);
    // Of the strip's controls, only the grip and the config button are resized, since they are the
    // two whose rects depend on w and h.
    if (views.cornerGrip)
        views.cornerGrip->setViewSize(layout.cornerGrip);
    if (views.configButton)
        views.configButton->setViewSize(layout.configButton);
    shell->addView(views.barContainer);
}
