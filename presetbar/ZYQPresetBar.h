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
class PresetBarUndoRedoControl;
class ZYQBaseControl;
class ZYQMasterGraphicalEngine;
class ZYQPresetManager;
class ZYQViewContainer;

constexpr int32_t kBarFavoriteSlots = 4;
// Milliseconds between two evaluations of the cached update status.
constexpr uint32_t kUpdateStatusRefreshMs = 1800000;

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

private:
    // The editor closed: its frame took the views with it.
    void clearState();
    void addBarControls();
    void addFavorites();
    void addOverlayContainers();
    void addOverlayMenus();
    void deleteOverlayMenus();
    void applySlotTexts();

    ZYQsonics::ZYQPresetBarEditor* editor;
};

// Makes the bar of every editor from now on; the plug-in module calls it at start-up.
void installPresetBar();
void uninstallPresetBar();
