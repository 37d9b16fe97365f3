// Preset bar: the 52-point strip across the top of the editor (preset name and navigation,
// Save, Copy, Paste, A/B, undo/redo, favourites and the configuration button) and the overlay
// containers over the product area. One bar per editor; the editor shell feeds it its build,
// control events, notifications, idle ticks and resizes, and lends it the six operations of
// ZYQPresetBarEditor.
#pragma once

#include "gui/editor/ZYQPresetBarEditor.h"
#include "gui/engine/ZYQGeometry.h"

#include <cstdint>

class ABCompPresetBarControl;
class ABCopyPresetBarControl;
class PresetBarConfigMenu;
class PresetBarConfigMenuButton;
class PresetBarLabelButton;
class PresetBarLabelKickButton;
class PresetBarLabelOnOffButton;
class PresetBarNameControl;
class PresetBarNewsMenu;
class PresetBarNudgeControl;
class PresetBarPresetMenu;
class PresetBarScaleCornerControl;
class PresetBarScaleMenuButton;
class PresetBarScaleModalOptionMenuHandler;
class PresetBarUndoRedoControl;
class ZYQBaseControl;
class ZYQMasterGraphicalEngine;
class ZYQPresetManager;
class ZYQViewContainer;

constexpr int32_t kBarFavoriteSlots = 4;
// Milliseconds between two evaluations of the cached update status.
constexpr uint32_t kUpdateStatusRefreshMs = 1800000;

// Set the first time the configuration overlay opens on "Product news" in this process.
extern bool gNewsAutoShown;

// Where everything goes for a product area of w x h points. Bar items are in the bar
// container's coordinates, the slots and Assign in the favourites container's, the corner grip
// in the corner overlay's and the overlays in the frame's.
struct PresetBarLayout {
    ZYQRect browserOverlay;
    ZYQRect configOverlay;
    ZYQRect cornerOverlay;
    ZYQRect zoomButton;
    ZYQRect configButton;
    ZYQRect name;
    ZYQRect nudge;
    ZYQRect undoRedo;
    ZYQRect setupSwitch;
    ZYQRect setupCopy;
    ZYQRect save;
    ZYQRect copy;
    ZYQRect paste;
    ZYQRect cornerGrip;
    ZYQRect favorites;
    ZYQRect assign;
    ZYQRect favoriteSlots[kBarFavoriteSlots];
    ZYQRect userDefaultSlot;
};

// The bar's containers and controls; none is owned (the containers belong to the editor's
// container list, the controls to their peers).
struct PresetBarViews {
    ZYQViewContainer* barContainer = nullptr;
    ZYQViewContainer* browserContainer = nullptr;
    ZYQViewContainer* configContainer = nullptr;
    ZYQViewContainer* cornerContainer = nullptr;
    ZYQViewContainer* newsContainer = nullptr;
    ZYQViewContainer* favoritesContainer = nullptr;
    ZYQViewContainer* attachedBackground = nullptr;
    ZYQBaseControl* attachedNameControl = nullptr;
    PresetBarLabelButton* copyButton = nullptr;
    PresetBarLabelButton* pasteButton = nullptr;
    PresetBarLabelKickButton* saveButton = nullptr;
    PresetBarUndoRedoControl* undoRedo = nullptr;
    ABCompPresetBarControl* setupSwitch = nullptr;
    ABCopyPresetBarControl* setupCopy = nullptr;
    PresetBarNameControl* nameControl = nullptr;
    PresetBarNudgeControl* nudge = nullptr;
    PresetBarConfigMenuButton* configButton = nullptr;
    PresetBarLabelOnOffButton* assignButton = nullptr;
    PresetBarLabelOnOffButton* favoriteSlots[kBarFavoriteSlots] = {};
    PresetBarLabelOnOffButton* userDefaultSlot = nullptr;
    PresetBarScaleMenuButton* zoomButton = nullptr;
    PresetBarScaleModalOptionMenuHandler* zoomMenuHandler = nullptr;
    PresetBarScaleCornerControl* cornerGrip = nullptr;
};

// What the idle tick polls and the corner drag works from. The mouse is in product-area points;
// the drag start point is in frame pixels.
struct PresetBarIdleInputs {
    ZYQPoint mouse;
    double zoomAtTick = 1.;
    int32_t mouseButtons = 0;
    bool cornerDragActive = false;
    ZYQPoint dragStart;
    double dragStartZoom = 1.;
};

class ZYQPresetBar : public ZYQsonics::IZYQPresetBar {
public:
    explicit ZYQPresetBar(ZYQsonics::ZYQPresetBarEditor* editor);
    ~ZYQPresetBar() override;
    ZYQPresetBar(const ZYQPresetBar&) = delete;
    ZYQPresetBar& operator=(const ZYQPresetBar&) = delete;

    // IZYQPresetBar
    void build(int32_t productWidth, int32_t productHeight) override { buildPresetBar(productWidth, productHeight); }
    void onControlEvent(int32_t tag, double value) override;
    void onNotification(int32_t id, double value) override;
    void onIdle() override;
    void onResize(int32_t productWidth, int32_t productHeight) override;
    // Lets a product panel show its own preset name field beside the bar's.
    void attachPresetNameControl(ZYQViewContainer* background, ZYQBaseControl* control) override;
    void forgetControls() override { clearState(); }

    // Builds the strip and the overlay containers, once per editor opening; nothing without an
    // engine.
    void buildPresetBar(int32_t productWidth, int32_t productHeight);
    void computeLayout(int32_t productWidth, int32_t productHeight);
    // The name label and the A/B indicator from the preset manager.
    void refreshAll();
    void updatePresetNameLabel();
    void updateABIndicator();
    // Dimming, hints and tooltips of the favourite slots and "D"; nothing without a preset manager.
    void refreshSlotTexts();
    // Shows or hides the news panel below the configuration overlay's tab strip.
    void showNewsPanel(bool show);

    // Open the overlay when it is closed, close it when it is open, with the GUI messages
    // around it.
    void togglePresetBrowser();
    void toggleConfigMenu();
    // The requested zoom on the percentage button and the corner grip.
    void updateZoomLabels();
    // The active preset takes the name (cut to 255 bytes); nothing for an empty name.
    void renameCurrentPreset(const char* name);
    // Save dialog, then the preset file; an alert tells when the file cannot be written.
    void savePresetToFile();

    ZYQsonics::ZYQPresetBarEditor* getEditor() const { return editor; }
    ZYQMasterGraphicalEngine* engine() const;
    ZYQPresetManager* presetManager() const;

    PresetBarLayout layout;
    PresetBarViews views;
    // The overlays' menus, owned by the bar. The news menu passes to its container once it has
    // been built into it (the container then deletes it); until then the bar deletes it.
    PresetBarPresetMenu* browser = nullptr;
    PresetBarConfigMenu* configMenu = nullptr;
    PresetBarNewsMenu* newsMenu = nullptr;
    bool newsMenuOwnedByContainer = false;
    uint32_t lastStatusRefreshMs = 0;
    bool built = false;
    bool browserOpen = false;
    bool configOpen = false;
    bool cornerOverlayShown = false;
    bool newsShown = false;
    bool inNotification = false;
    PresetBarIdleInputs idleInputs;

private:
    // The editor closed: its frame took the views with it.
    void clearState();
    void addBarControls();
    void addFavorites();
    void addOverlayContainers();
    void addOverlayMenus();
    void deleteOverlayMenus();
    void applySlotTexts();
    void addZoomControls();
    void addCornerGrip();
    // The preset manager's GUI scale becomes the editor's zoom when it differs.
    void synchroniseZoom();
    void applyZoomEvent();
    void closeZoomMenu();
    void finishRename();
    // The name label and the browser from the preset manager.
    void refreshPresetViews();
    void onFavoriteSlot(int32_t slot, double value);
    void onRearPanelMessage(int32_t id);
    void refreshUpdateStatus();
    void tickHighlights();
    void tickAssignTimeout();
    void runCornerDrag();

    ZYQsonics::ZYQPresetBarEditor* editor;
};

// Makes the bar of every editor from now on; the plug-in module calls it at start-up.
void installPresetBar();
void uninstallPresetBar();
