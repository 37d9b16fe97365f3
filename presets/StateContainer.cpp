/*
 * Writes and reads the plug-in state. buildStateContainer lays out a header and three preset sets
 * in a zeroed buffer, and writePluginState puts the prefix in front of it. readPluginState checks
 * the magic, reads the header and hands the chunks to readStateContainer. Reading fills a local
 * ZYQStateContents that starts from init records and copies it out only after every chunk has been
 * read, so a refused state leaves the caller's contents unchanged.
 */
#include "presets/StateContainer.h"

#include "presets/GuiScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

std::vector<uint8_t> buildStateContainer(const ZYQPresetRecord sets[3], int32_t selection,
                                         int32_t bypass, int32_t guiScalePercent) {
    std::vector<uint8_t> container(kStateContainerSize, 0);
    ZYQPresetContainerHeader header;
    header.format = kStateContainerFormat;
    header.chunkCount = kStateChunkCount;
    header.abSelection = selection;
    // Each set sits at kPresetHeaderSize + slot * kPresetSetSize; the header's data size covers
    // all three.
    header.dataSize = static_cast<int32_t>(3 * kPresetSetSize);
    header.bypass = bypass;
    header.guiScale = guiScalePercent;
    writeContainerHeader(container.data(), header);
    for (int32_t slot = 0; slot < 3; ++slot)
        writePresetSet(container.data() + kPresetHeaderSize + slot * kPresetSetSize, slot, sets[slot]);
    return container;
}

// out must hold kPluginStateSize bytes; the container follows the 8-byte prefix.
void writePluginState(uint8_t* out, const std::vector<uint8_t>& container) {
    writeField(out, static_cast<uint32_t>(kPresetVersionWord));
    writeField(out + 4, kPresetMagic);
    std::memcpy(out + kStatePrefixSize, container.data(), container.size());
}

namespace {

// A container too small to hold one chunk header after its header is refused.
constexpr size_t kMinStateWithChunks = kPresetHeaderSize + kChunkHeaderSize;  // 53

float clampedStateValue(float value) {
    // Negative values and values below 1e-9 give 0, and values above 1 give 1: -0.2 gives 0, 1.5
    // gives 1, 0.3 stays 0.3.
    if (std::isnan(value) || static_cast<double>(value) < 1e-9) return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

// The record a chunk of `slot` writes into; null when the chunk is skipped.
ZYQPresetRecord* targetRecord(ZYQStateContents* contents, uint32_t slot) {
    if (slot <= 2) return &contents->sets[slot];
    // Slot 3 or 4 is read only when it equals the selection: with selection 3, slot-3 chunks fill
    // extra and slot-4 chunks are skipped.
    if (slot <= 4 && slot == static_cast<uint32_t>(contents->selection)) return &contents->extra;
    return nullptr;
}

bool readStateChunk(const ZYQChunk& chunk, bool swapped, ZYQStateContents* contents) {
    ZYQPresetRecord* target = targetRecord(contents, static_cast<uint32_t>(chunk.slot));
    // Chunks of skipped slots are still consumed and never refuse the state; chunk types other
    // than parameter and name pass the same way.
    if (!target) return true;
    if (chunk.type == kChunkParameter) {
        // A chunk too short for its payload refuses the whole state.
        if (static_cast<size_t>(chunk.size) < kParameterChunkPayloadSize) return false;
        const uint32_t index = static_cast<uint32_t>(parameterChunkIndex(chunk, swapped));
        if (index < static_cast<uint32_t>(kPresetParamCount))
            target->params[index] = clampedStateValue(parameterChunkValue(chunk, swapped));
    } else if (chunk.type == kChunkName) {
        if (static_cast<size_t>(chunk.size) < kMinNameChunkPayloadSize) return false;
        applyNameChunk(chunk, target->name, true);
    }
    return true;
}

}  // namespace

int32_t readStateContainer(const uint8_t* chunks, const ZYQPresetContainerHeader* header,
                           bool swapped, size_t size, const ZYQPresetRecord& init,
                           ZYQStateContents* out) {
    if (!chunks || !header || !out || size < kPresetHeaderSize) return 0;
    if (header->chunkCount <= 0 || header->abSelection < 0 || size < kMinStateWithChunks) return 0;

    ZYQStateContents contents;
    // Selections of 5 and above read as 0, so the active slot 0 is used.
    contents.selection = header->abSelection >= 5 ? 0 : header->abSelection;
    contents.bypass = header->bypass != 0 ? 1 : 0;
    contents.guiScale = header->guiScale > 0
        ? std::clamp(header->guiScale, kMinGuiScalePercent, kMaxGuiScalePercent) : 0;
    for (ZYQPresetRecord& record : contents.sets) record = init;
    contents.extra = init;

    // The reader sees only the bytes after the header.
    ZYQChunkReader reader(chunks, size - kPresetHeaderSize, swapped);
    // Exactly chunkCount chunks are read; bytes after them are neither read nor counted as
    // consumed.
    for (int32_t remaining = header->chunkCount; remaining > 0; --remaining) {
        ZYQChunk chunk;
        if (!reader.next(&chunk) || !readStateChunk(chunk, swapped, &contents)) return 0;
    }
    *out = contents;
    return static_cast<int32_t>(reader.consumed());
}

int32_t readPluginState(const uint8_t* bytes, size_t size, const ZYQPresetRecord& init,
                        ZYQStateContents* out) {
    if (!bytes || size < kStatePrefixSize + kPresetHeaderSize) return 0;
    const MagicOrder order = magicOrder(bytes + 4);
    if (order == MagicOrder::None) return 0;
    const bool swapped = order == MagicOrder::Swapped;
    const uint8_t* container = bytes + kStatePrefixSize;
    const ZYQPresetContainerHeader header = readContainerHeader(container, swapped);
    const int32_t consumed = readStateContainer(container + kPresetHeaderSize, &header, swapped,
                                                size - kStatePrefixSize, init, out);
    // The prefix and header are added back, so a successful return counts from the first byte of
    // bytes.
    return consumed > 0 ? consumed + static_cast<int32_t>(kStatePrefixSize + kPresetHeaderSize) : 0;
}
