/*
 * Keeps one plug-in instance's two setups, its place in the shared preset library and its undo
 * history, and is the only path by which preset values reach the controller. Parameter changes
 * arriving through setParameter update the active setup's live record and its modified mark.
 * Preset-level operations wrap their change in one undo step through openPresetStep and endChange,
 * then load or copy records and send them to the sink with sending_ set, so the sink's echoes are
 * dropped. Undo and redo replay snapshots with suspended_ set, so nothing they trigger records new
 * steps. The first manager builds the library and the last releases it, counted under one mutex.
 */
#include "presets/PresetManager.h"

#include "effect/tables/MasterController.h"
#include "effect/tables/ParameterIds.h"
#include "effect/tables/ProductTables.h"
#include "platform/Platform.h"
#include "presets/GuiScale.h"
#include "presets/PresetFile.h"
#include "presets/PresetLibrary.h"
#include "presets/Preferences.h"
#include "presets/StateContainer.h"

#include <cmath>
#include <cstring>
#include <mutex>
#include <new>

namespace {

// Must stay at least kPluginStateSize, or getState returns 0.
constexpr size_t kStateBufferSize = 6441;

// Guards both the count and the library build and release, so two managers created together cannot
// both build it and a release cannot overlap a build.
std::mutex gManagerCountMutex;
int32_t gPresetManagerCount = 0;

// Parameters without this flag still live in the record, but they never mark the setup modified
// and sendParameters leaves them out.
bool storedInPreset(int32_t id) {
    return (getParameterFlags(id) & kParamStoredInPreset) != 0;
}

// Values within kModifiedEpsilon count as equal: 0.5 and 0.500005 do not differ, while 0.5 and
// 0.5001 do.
bool differs(float a, float b) {
    return std::fabs(a - b) > kModifiedEpsilon;
}

}  // namespace

// Any exception thrown while constructing, including one from the first library build, becomes a
// null return.
ZYQPresetManager* createPresetManager(ZYQMasterController* sink) {
    try {
        return new ZYQPresetManager(sink);
    } catch (...) {
        return nullptr;
    }
}

ZYQPresetManager::ZYQPresetManager(ZYQMasterController* sink)
    : guiScale_(gGuiScalePercent), sink_(sink) {
    {
        std::lock_guard<std::mutex> guard(gManagerCountMutex);
        // Only the first manager in the process builds; later ones find the library already built.
        if (!ZYQPresetLibrary::isBuilt()) {
            ZYQPresetLibrary::makeUserFolder();
            ZYQPresetLibrary::build();
        }
        ++gPresetManagerCount;
    }
    stateBuffer_.assign(kStateBufferSize, 0);
    initRecord_ = makeDefaultPresetRecord("Init");
    defaultRecord_ = makeFactoryPresetRecord(0);
    setupA_.live = defaultRecord_;
    ZYQPresetLibrary::loadPreset(kFactoryGroup, 0, 0, &setupA_.live);
    setupA_.reference = setupA_.live;
    // B starts as an exact copy of A, marks included; active_ still points at A.
    setupB_ = setupA_;
}

ZYQPresetManager::~ZYQPresetManager() {
    // Every manager that goes writes the process-wide hint and scale settings, not only the last
    // one.
    writeHintsShownUserDefault(gHintsShown);
    writeGuiScaleUserDefault(gGuiScalePercent);
    std::lock_guard<std::mutex> guard(gManagerCountMutex);
    if (--gPresetManagerCount == 0) ZYQPresetLibrary::release();
}

// An id equal to kPresetParamCount passes this check, sets no value and only recomputes the
// modified mark; larger ids are ignored.
void ZYQPresetManager::setParameter(uint32_t id, double value) {
    if (id > static_cast<uint32_t>(kPresetParamCount)) return;
    // NaN fails value > 0.0 and becomes 0.
    value = value > 0.0 ? (value < 1.0 ? value : 1.0) : 0.0;
    // Values the sink echoes back while this manager is sending are dropped, so sending cannot
    // feed back into the live record.
    if (sending_) return;
    if (id < static_cast<uint32_t>(kPresetParamCount)) {
        const int32_t index = static_cast<int32_t>(id);
        active_->live.params[index] = static_cast<float>(value);
        if (!storedInPreset(index)) return;
        // A value that now differs marks the setup at once. One that matches its reference again
        // falls through to a full rescan, because other parameters may still differ.
        if (differs(active_->live.params[index], active_->reference.params[index])) {
            active_->modified = true;
            return;
        }
    }
    active_->modified = recomputeModified(*active_);
}

double ZYQPresetManager::getParameter(int32_t index) const {
    if (index < 0 || index >= kPresetParamCount) return -1.0;
    return active_->live.params[index];
}

void ZYQPresetManager::setBypass(double value) {
    bypass_ = value >= 0.5 ? 1 : 0;
}

bool ZYQPresetManager::recomputeModified(const ZYQPresetSetup& setup) const {
    for (int32_t id = 0; id < kPresetParamCount; ++id)
        if (storedInPreset(id) && differs(setup.live.params[id], setup.reference.params[id])) return true;
    return false;
}

void ZYQPresetManager::sendParameters(const ZYQPresetRecord& record) {
    if (!sink_) return;
    const ZYQPresetRecord values = record;  // the sink's echoes must not alter what is sent
    sending_ = true;
    sink_->setParameter(kPresetInParamId, 1.0);
    for (int32_t id = 0; id < kPresetParamCount; ++id)
        if (storedInPreset(id)) sink_->setParameter(id, values.params[id]);
    sink_->setParameter(kPresetOutParamId, 1.0);
    sending_ = false;
}

// Unlike sendParameters, this also sends the parameters not stored in presets, so restoring a
// snapshot puts back every live value.
void ZYQPresetManager::sendAllParameters(const ZYQPresetRecord& record) {
    if (!sink_) return;
    const ZYQPresetRecord values = record;
    sending_ = true;
    sink_->setParameter(kPresetInParamId, 1.0);
    for (int32_t id = 0; id < kPresetParamCount; ++id) sink_->setParameter(id, values.params[id]);
    sink_->setParameter(kPresetOutParamId, 1.0);
    sending_ = false;
}

// Preset-level operations abandon an open change and record one step of their own.
void ZYQPresetManager::openPresetStep() {
    if (suspended_) return;
    // An open change is dropped without recording a step. The operation then opens its own
    // non-coalescing step, whose before snapshot is taken here.
    if (undo_.nesting() > 0) undo_.abandon();
    beginChange(false);
}

// The loaded record also becomes the reference, so the setup starts unmodified; index_ is part of
// the snapshot that endChange records.
void ZYQPresetManager::loadIntoActive(int32_t index) {
    index_ = index;
    ZYQPresetLibrary::loadPreset(group_, category_, index, &active_->live);
    active_->reference = active_->live;
    active_->modified = false;
    sendParameters(active_->live);
}

void ZYQPresetManager::selectGroup(int32_t group) {
    if (group == group_ || group < 0 || group >= kPresetGroupCount) return;
    openPresetStep();
    group_ = group;
    // The rescan runs after the step is closed. category_ and index_ keep the values they had in
    // the previous group.
    endChange();
    if (group == kUserGroup) ZYQPresetLibrary::rescanUserFolder();
}

void ZYQPresetManager::selectCategory(int32_t category) {
    if (category < 0 || category >= ZYQPresetLibrary::categoryCount(group_)) return;
    openPresetStep();
    category_ = category;
    endChange();
}

void ZYQPresetManager::selectPreset(int32_t index) {
    if (index < 0 || index >= ZYQPresetLibrary::presetCount(group_, category_)) return;
    openPresetStep();
    loadIntoActive(index);
    endChange();
}

void ZYQPresetManager::previousPreset() {
    openPresetStep();
    // Stops at 0: index 5 gives 4, index 1 or 0 gives 0, and the -1 left by setState also gives 0.
    loadIntoActive(index_ < 2 ? 0 : index_ - 1);
    endChange();
}

void ZYQPresetManager::nextPreset() {
    // Stops at the last item: with 10 presets, index 3 gives 4 and index 9 stays 9.
    const int32_t last = ZYQPresetLibrary::presetCount(group_, category_) - 1;
    openPresetStep();
    loadIntoActive(index_ < last ? index_ + 1 : last);
    endChange();
}

// The record becomes both live and reference, so it starts unmodified, and index_ is set to 0.
void ZYQPresetManager::applyRecordAsPreset(const ZYQPresetRecord& record) {
    openPresetStep();
    active_->live = record;
    active_->reference = record;
    active_->modified = false;
    sendParameters(active_->live);
    index_ = 0;
    endChange();
}

void ZYQPresetManager::loadFactoryDefault() {
    applyRecordAsPreset(defaultRecord_);
}

void ZYQPresetManager::loadNewInstanceDefault() {
    if (!recallFavorite(kFavoriteUserDefault)) loadFactoryDefault();
    // Cleared after loading, so the start-up preset cannot be undone.
    undo_.clear();
}

void ZYQPresetManager::selectSetup(bool setupA) {
    openPresetStep();
    // Only the active pointer moves. The other setup's live values are sent unchanged, and the
    // step's two snapshots differ in their setup flag.
    active_ = setupA ? &setupA_ : &setupB_;
    sendParameters(active_->live);
    endChange();
}

void ZYQPresetManager::copySetup(bool aToB) {
    const ZYQPresetSetup& source = aToB ? setupA_ : setupB_;
    ZYQPresetSetup& destination = aToB ? setupB_ : setupA_;
    // The snapshots describe the destination, so the setup flag is true when copying B into A.
    // Group, category and index are stored, but restoreSetupSnapshot uses only the records.
    ZYQUndoSnapshot before{destination.live, destination.reference, group_, category_, index_, !aToB};
    destination = source;
    ZYQUndoSnapshot after = before;
    after.live = destination.live;
    after.reference = destination.reference;
    // Records directly, outside beginChange and endChange, so an open change stays open; the
    // modified mark is copied from the source.
    if (!suspended_) undo_.recordSetupCopy(before, after);
}

void ZYQPresetManager::setGuiScale(double factor) {
    guiScale_ = guiScalePercentFromFactor(factor);
    gGuiScalePercent = guiScale_;
    writeGuiScaleUserDefault(guiScale_);
}

void ZYQPresetManager::markClean() {
    active_->reference = active_->live;
    active_->modified = false;
}

void ZYQPresetManager::renameActivePreset(const char* name) {
    setPresetName(&active_->live, name);
    // The reference is left alone, so the next setParameter compares against the old reference
    // again.
    active_->modified = false;
}

bool ZYQPresetManager::writePresetFile(const char* path) {
    return ::writePresetFile(path, active_->live, bypass_, guiScale_);
}

std::vector<uint8_t> ZYQPresetManager::buildStateContainer() {
    // Slot 0 carries the active live record; the selection tells a reader whether A or B was
    // active.
    const ZYQPresetRecord sets[3] = {active_->live, setupA_.live, setupB_.live};
    return ::buildStateContainer(sets, isSetupAActive() ? kStateSelectionA : kStateSelectionB,
                                 bypass_, guiScale_);
}

int32_t ZYQPresetManager::getState(uint8_t** data) {
    // The returned pointer points into stateBuffer_, which this manager owns; the next getState
    // overwrites it.
    if (stateBuffer_.size() < kPluginStateSize || !data) return 0;
    std::fill(stateBuffer_.begin(), stateBuffer_.end(), 0);
    writePluginState(stateBuffer_.data(), buildStateContainer());
    *data = stateBuffer_.data();
    return static_cast<int32_t>(kPluginStateSize);
}

int32_t ZYQPresetManager::setState(const uint8_t* data, int32_t size) {
    // Every refusal returns before any member changes.
    if (!data || size < static_cast<int32_t>(kStatePrefixSize) || !sink_) return 0;
    ZYQStateContents contents;
    const int32_t consumed = readPluginState(data, static_cast<size_t>(size), initRecord_, &contents);
    if (consumed <= 0) return 0;

    bypass_ = contents.bypass;
    // A container without a scale (0) keeps the current one.
    if (contents.guiScale > 0) guiScale_ = contents.guiScale;
    const ZYQPresetRecord* recordA = &contents.sets[0];
    const ZYQPresetRecord* recordB = &contents.sets[0];
    // Selection 1 or 2 restores A and B from slots 1 and 2. Selection 0 gives both setups slot 0's
    // active record. Selection 3 or 4 gives both the extra record, which holds init values unless
    // chunks of that slot were present.
    if (contents.selection == kStateSelectionA || contents.selection == kStateSelectionB) {
        recordA = &contents.sets[1];
        recordB = &contents.sets[2];
    } else if (contents.selection >= 3) {
        recordA = recordB = &contents.extra;
    }
    setupA_ = ZYQPresetSetup{*recordA, *recordA, false};
    setupB_ = ZYQPresetSetup{*recordB, *recordB, false};
    // B is active only for selection 2; every other selection activates A.
    active_ = contents.selection == kStateSelectionB ? &setupB_ : &setupA_;
    // -1 marks no library position.
    index_ = -1;
    undo_.clear();

    // No parameter values are sent here, only the bypass and the scale as a factor (150 percent
    // gives 1.5 before clampGuiScaleFactor).
    sink_->setParameter(kBypassParamId, bypass_ ? 1.0 : 0.0);
    sink_->setParameter(kGuiScaleId, clampGuiScaleFactor(guiScale_ * 0.01));
    return consumed;
}

ZYQUndoSnapshot ZYQPresetManager::takeSnapshot() const {
    return ZYQUndoSnapshot{active_->live, active_->reference, group_, category_, index_, isSetupAActive()};
}

void ZYQPresetManager::beginChange(bool coalesce) {
    // Only the outermost begin takes the before snapshot. Inner begins just deepen the nesting, so
    // the whole span becomes one step.
    if (suspended_) return;
    if (undo_.nesting() == 0)
        undo_.open(coalesce, takeSnapshot());
    else
        undo_.nest();
}

void ZYQPresetManager::endChange() {
    if (suspended_ || undo_.nesting() <= 0) return;
    // Only the close that brings nesting to 0 records, against the outermost before snapshot; the
    // clock lets the ring merge coalescing changes that are close in time.
    if (undo_.close())
        undo_.recordChange(takeSnapshot(), ZYQsonics::platformClock().monotonicMilliseconds());
}

void ZYQPresetManager::undo() {
    const ZYQUndoEntry* entry = undo_.undoEntry();
    if (!entry) return;
    // The entry is copied before restoring. While the restore sends values, suspended_ keeps
    // beginChange, endChange, openPresetStep and copySetup from touching the ring.
    const ZYQUndoEntry step = *entry;
    suspended_ = true;
    if (step.kind == kUndoSetupCopy)
        restoreSetupSnapshot(step.before);
    else
        restoreSnapshot(step.before);
    undo_.stepBack();
    suspended_ = false;
}

void ZYQPresetManager::redo() {
    const ZYQUndoEntry* entry = undo_.redoEntry();
    if (!entry) return;
    const ZYQUndoEntry step = *entry;
    suspended_ = true;
    if (step.kind == kUndoSetupCopy)
        restoreSetupSnapshot(step.after);
    else
        restoreSnapshot(step.after);
    undo_.stepForward();
    suspended_ = false;
}

void ZYQPresetManager::restoreSnapshot(const ZYQUndoSnapshot& snapshot) {
    // The snapshot's setup flag also decides which setup becomes active, so undoing a setup switch
    // switches back.
    active_ = snapshot.setupA ? &setupA_ : &setupB_;
    active_->live = snapshot.live;
    active_->reference = snapshot.reference;
    group_ = snapshot.group;
    category_ = snapshot.category;
    index_ = snapshot.index;
    // The mark is recomputed because the snapshot holds none.
    active_->modified = recomputeModified(*active_);
    sendAllParameters(active_->live);
}

void ZYQPresetManager::restoreSetupSnapshot(const ZYQUndoSnapshot& snapshot) {
    // The target is the setup the copy wrote to; its values are sent only when it is the active
    // setup.
    ZYQPresetSetup& target = snapshot.setupA ? setupA_ : setupB_;
    target.live = snapshot.live;
    target.reference = snapshot.reference;
    target.modified = recomputeModified(target);
    if (&target == active_) sendAllParameters(target.live);
}
