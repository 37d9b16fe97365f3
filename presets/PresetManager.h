// Presets and state: the per-instance preset manager. It holds setups A and B (each a live and
// a reference record with a modified mark), the place in the preset library, the undo ring,
// the bypass value and the GUI scale, and changes parameters only through its controller's
// ZYQMasterController::setParameter. It has no lock of its own: the edit controller calls it
// under its own mutex, the editor and the preset bar on the host's main thread.
#pragma once

#include "presets/PresetRecord.h"
#include "presets/UndoRing.h"

#include <cstdint>
#include <vector>

class ZYQMasterController;

struct ZYQPresetSetup {
    ZYQPresetRecord live;
    ZYQPresetRecord reference;
    bool modified = false;
};

constexpr int32_t kFavoriteSlotCount = 4;
constexpr int32_t kFavoriteUserDefault = 101;
constexpr float kModifiedEpsilon = 1e-5f;

// Process-wide settings written to the host's user defaults when a manager goes.
extern int32_t gGuiScalePercent;
extern int32_t gHintsShown;

class ZYQPresetManager {
public:
    explicit ZYQPresetManager(ZYQMasterController* sink);
    ~ZYQPresetManager();
    ZYQPresetManager(const ZYQPresetManager&) = delete;
    ZYQPresetManager& operator=(const ZYQPresetManager&) = delete;

    // Parameter intake from the controller (ids 0 to 39; others ignored).
    void setParameter(uint32_t id, double value);
    // The active live value; -1.0 outside 0 to 39.
    double getParameter(int32_t index) const;
    // The controller's bypass (parameter 50): 0.5 or more is 1.
    void setBypass(double value);

    // Preset-level operations, each one undo step.
    void selectGroup(int32_t group);
    void selectCategory(int32_t category);
    void selectPreset(int32_t index);
    void previousPreset();
    void nextPreset();
    void loadFactoryDefault();
    void selectSetup(bool setupA);
    // Copies one setup into the other; one setup-copy undo step, nothing sent.
    void copySetup(bool aToB);
    // Start-up preset: the user default, else factory preset 0; empties the undo history.
    void loadNewInstanceDefault();

    void setGuiScale(double factor);
    // Sends id 91, every preset-stored parameter of `record` and id 92.
    void sendParameters(const ZYQPresetRecord& record);
    // The active live record becomes its reference.
    void markClean();
    // A new name for the active preset (rename or save): the modified mark clears.
    void renameActivePreset(const char* name);

    // Plug-in state (the controller state the host keeps).
    // Builds the state into the manager's buffer; returns its size (5161), 0 without a buffer.
    int32_t getState(uint8_t** data);
    std::vector<uint8_t> buildStateContainer();
    // Bytes consumed, 0 on refusal (nothing changes, nothing is sent).
    int32_t setState(const uint8_t* data, int32_t size);

    // Writes the active live record as a preset file; false when it could not be written.
    bool writePresetFile(const char* path);

    // Undo ring.
    void beginChange(bool coalesce);
    void endChange();
    void undo();
    void redo();
    bool canUndo() const { return undo_.canUndo(); }
    bool canRedo() const { return undo_.canRedo(); }
    const ZYQUndoRing& undoRing() const { return undo_; }

    // Favourite slots 0 to 3 and the user default (101); every other code is refused.
    bool isFavoriteAssigned(int32_t slot);
    bool storeFavorite(int32_t slot);
    bool recallFavorite(int32_t slot);
    bool favoriteName(int32_t slot, char* out);  // out holds 256 bytes
    bool clearFavorite(int32_t slot);
    bool copyToClipboard();
    bool pasteFromClipboard();

    // What the preset bar reads.
    int32_t currentGroup() const { return group_; }
    int32_t currentCategory() const { return category_; }
    int32_t currentPresetIndex() const { return index_; }
    bool isSetupAActive() const { return active_ == &setupA_; }
    const ZYQPresetRecord& liveRecord() const { return active_->live; }
    const ZYQPresetRecord& referenceRecord() const { return active_->reference; }
    bool isModified() const { return active_->modified; }
    const ZYQPresetSetup& setup(bool setupA) const { return setupA ? setupA_ : setupB_; }
    int32_t guiScale() const { return guiScale_; }
    int32_t bypass() const { return bypass_; }

private:
    ZYQUndoSnapshot takeSnapshot() const;
    void restoreSnapshot(const ZYQUndoSnapshot& snapshot);
    void restoreSetupSnapshot(const ZYQUndoSnapshot& snapshot);
    void sendAllParameters(const ZYQPresetRecord& record);
    void openPresetStep();
    void loadIntoActive(int32_t index);
    void applyRecordAsPreset(const ZYQPresetRecord& record);
    bool recomputeModified(const ZYQPresetSetup& setup) const;
    bool readSlotImage(const char* key, ZYQPresetRecord* record) const;

    int32_t group_ = 0;
    int32_t category_ = 0;
    int32_t index_ = 0;
    bool sending_ = false;
    bool suspended_ = false;
    ZYQUndoRing undo_;
    ZYQPresetSetup setupA_;
    ZYQPresetSetup setupB_;
    ZYQPresetSetup* active_ = &setupA_;
    std::vector<uint8_t> stateBuffer_;
    ZYQPresetRecord initRecord_;
    ZYQPresetRecord defaultRecord_;
    int32_t guiScale_ = 100;
    int32_t bypass_ = 0;
    ZYQMasterController* sink_;
};

// The product's plug-in point: the edit controller creates its preset manager here.
ZYQPresetManager* createPresetManager(ZYQMasterController* sink);
