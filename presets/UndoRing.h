// Presets and state: the undo ring of a preset manager. A step keeps the state before and after
// a change; the ring keeps the last 32 steps. Single changes close to each other merge into one
// step; a new step drops the steps that could be redone.
#pragma once

#include "presets/PresetRecord.h"

#include <cstdint>

enum ZYQUndoKind : int32_t {
    kUndoChange = 0,     // a change of the active setup and the library place
    kUndoSetupCopy = 1,  // a copy between setups
};

struct ZYQUndoSnapshot {
    ZYQPresetRecord live;
    ZYQPresetRecord reference;
    int32_t group = 0;
    int32_t category = 0;
    int32_t index = 0;
    bool setupA = true;
};

struct ZYQUndoEntry {
    int32_t kind = kUndoChange;
    bool coalescable = false;
    ZYQUndoSnapshot before;
    ZYQUndoSnapshot after;
};

// Same setup and library place, live values within 1e-5 and the same live name.
bool sameUndoState(const ZYQUndoSnapshot& a, const ZYQUndoSnapshot& b);

class ZYQUndoRing {
public:
    static constexpr int32_t kUndoDepth = 32;
    static constexpr uint64_t kUndoCoalesceMs = 499;

    ZYQUndoRing();

    // Empties the history, the open change and the merge state.
    void clear();

    int32_t nesting() const { return nesting_; }
    // Opens the outermost change with the state before it.
    void open(bool coalesce, const ZYQUndoSnapshot& before);
    // Opens a change inside an open one.
    void nest() { ++nesting_; }
    // Closes one level; true when that closed the outermost change.
    bool close();
    // Forgets an open change without recording it.
    void abandon();

    // Records the closed outermost change (`after` is the state now, `nowMs` the monotonic
    // clock): nothing when the state is unchanged; a single change within 499 ms of the
    // previous single-change step, with nothing undone since, replaces that step's after state.
    void recordChange(const ZYQUndoSnapshot& after, uint64_t nowMs);
    // Records a copy between setups (never merged).
    void recordSetupCopy(const ZYQUndoSnapshot& before, const ZYQUndoSnapshot& after);

    bool canUndo() const { return nesting_ == 0 && cursor_ > 0; }
    bool canRedo() const { return nesting_ == 0 && cursor_ < count_; }
    // The step undo would restore (its before state) and redo would restore (its after state);
    // null when there is none.
    const ZYQUndoEntry* undoEntry() const;
    const ZYQUndoEntry* redoEntry() const;
    // Moves the cursor after the step was restored; a following single change is not merged.
    void stepBack();
    void stepForward();

    int32_t count() const { return count_; }
    int32_t cursor() const { return cursor_; }

private:
    void push(const ZYQUndoEntry& entry, bool mergeable);
    ZYQUndoEntry& slot(int32_t k) { return entries_[(start_ + k) & (kUndoDepth - 1)]; }
    const ZYQUndoEntry& slot(int32_t k) const { return entries_[(start_ + k) & (kUndoDepth - 1)]; }

    ZYQUndoEntry entries_[kUndoDepth];
    int32_t start_ = 0;
    int32_t count_ = 0;
    int32_t cursor_ = 0;
    int32_t nesting_ = 0;
    bool pendingCoalesce_ = false;
    ZYQUndoSnapshot pendingBefore_;
    bool merge_ = false;
    uint64_t lastPushMs_ = 0;
};
