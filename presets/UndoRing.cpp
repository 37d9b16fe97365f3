/*
 * Keeps the undo history as a ring of kUndoDepth entries: start_ marks the oldest, count_ the
 * entries held and cursor_ the entry a redo would replay. A change is opened with a before
 * snapshot and may be nested. On its last close it is recorded as a new entry or merged into the
 * previous one, and every push discards the entries beyond the cursor.
 */
#include "presets/UndoRing.h"

#include <cmath>
#include <cstring>

bool sameUndoState(const ZYQUndoSnapshot& a, const ZYQUndoSnapshot& b) {
    // The reference record is not compared, so two snapshots that differ only there count as the
    // same state and record nothing.
    if (a.setupA != b.setupA || a.group != b.group || a.category != b.category || a.index != b.index)
        return false;
    for (int32_t i = 0; i < kPresetParamCount; ++i)
        if (!(std::fabs(a.live.params[i] - b.live.params[i]) <= 1e-5f)) return false;
    return std::strncmp(a.live.name, b.live.name, kPresetNameSize - 1) == 0;
}

ZYQUndoRing::ZYQUndoRing() {
    clear();
}

void ZYQUndoRing::clear() {
    start_ = count_ = cursor_ = nesting_ = 0;
    pendingCoalesce_ = false;
    merge_ = false;
    lastPushMs_ = 0;
}

void ZYQUndoRing::open(bool coalesce, const ZYQUndoSnapshot& before) {
    nesting_ = 1;
    pendingCoalesce_ = coalesce;
    pendingBefore_ = before;
}

bool ZYQUndoRing::close() {
    if (nesting_ <= 0) return false;
    return --nesting_ == 0;
}

void ZYQUndoRing::abandon() {
    nesting_ = 0;
    pendingCoalesce_ = false;
}

void ZYQUndoRing::recordChange(const ZYQUndoSnapshot& after, uint64_t nowMs) {
    if (sameUndoState(pendingBefore_, after)) return;
    if (!pendingCoalesce_) {
        push(ZYQUndoEntry{kUndoChange, false, pendingBefore_, after}, false);
        return;
    }
    // Unsigned 64-bit milliseconds: a clock that went back reads as a long pause, never a merge.
    const bool recent = nowMs >= lastPushMs_ && nowMs - lastPushMs_ <= kUndoCoalesceMs;
    // Merges only into a mergeable last entry with nothing to redo, within kUndoCoalesceMs of the
    // previous coalescing record. Because lastPushMs_ moves on each record, steady changes keep
    // extending one entry, whose before snapshot stays the first one.
    if (merge_ && count_ > 0 && count_ == cursor_ && recent)
        slot(count_ - 1).after = after;
    else
        push(ZYQUndoEntry{kUndoChange, true, pendingBefore_, after}, true);
    lastPushMs_ = nowMs;
}

void ZYQUndoRing::recordSetupCopy(const ZYQUndoSnapshot& before, const ZYQUndoSnapshot& after) {
    if (sameUndoState(before, after)) return;
    push(ZYQUndoEntry{kUndoSetupCopy, false, before, after}, false);
}

void ZYQUndoRing::push(const ZYQUndoEntry& entry, bool mergeable) {
    if (cursor_ == kUndoDepth) {
        // When the ring is full, the oldest entry is dropped; the mask requires kUndoDepth to be a
        // power of two.
        start_ = (start_ + 1) & (kUndoDepth - 1);
        cursor_ = kUndoDepth - 1;
    }
    slot(cursor_) = entry;
    // Setting count_ to the cursor discards redo entries: with 3 entries and the cursor at 1 after
    // two undos, a push leaves 2 entries.
    count_ = cursor_ = cursor_ + 1;
    merge_ = mergeable;
}

const ZYQUndoEntry* ZYQUndoRing::undoEntry() const {
    return canUndo() ? &slot(cursor_ - 1) : nullptr;
}

const ZYQUndoEntry* ZYQUndoRing::redoEntry() const {
    return canRedo() ? &slot(cursor_) : nullptr;
}

void ZYQUndoRing::stepBack() {
    if (cursor_ > 0) --cursor_;
    // An entry reached by undo or redo never takes a later merge.
    merge_ = false;
}

void ZYQUndoRing::stepForward() {
    if (cursor_ < count_) ++cursor_;
    merge_ = false;
}
