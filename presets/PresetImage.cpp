/*
 * Builds and parses whole preset images. buildPresetImage lays out the header and one preset set
 * for writing. parsePresetChunks walks chunk data into a record and is shared with preset file
 * reading. readPresetImage checks an in-memory image's header before parsing into a default
 * record. presetParameterValue sanitises each value the walk takes.
 */
#include "presets/PresetImage.h"

#include "effect/tables/ProductTables.h"

#include <cmath>
#include <cstring>

std::vector<uint8_t> buildPresetImage(const ZYQPresetRecord& record, int32_t bypass,
                                      int32_t guiScalePercent) {
    // Zero-filled to the full 1745 bytes so the writers can fill it in place.
    std::vector<uint8_t> image(kPresetImageSize, 0);
    ZYQPresetContainerHeader header;
    header.format = kPresetImageFormat;
    // One name chunk plus one chunk per parameter; dataSize 1704 is exactly that set's bytes.
    header.chunkCount = 1 + kPresetParamCount;
    header.abSelection = 0;
    header.dataSize = static_cast<int32_t>(kPresetSetSize);
    header.bypass = bypass;
    header.guiScale = guiScalePercent;
    writeContainerHeader(image.data(), header);
    writePresetSet(image.data() + kPresetHeaderSize, 0, record);
    return image;
}

namespace {

// A value the image cannot vouch for takes the parameter's default.
float presetParameterValue(int32_t index, float value) {
    // For example 1.5 or NaN becomes the default, while 5e-10 passes this check and is then set to
    // 0.
    if (std::isnan(value) || value < 0.0f || value > 1.0f)
        value = static_cast<float>(getParameterDefault(index));
    if (static_cast<double>(value) < 1e-9) value = 0.0f;  // 1e-9f itself lies just below 1e-9
    return value;
}

}  // namespace

bool parsePresetChunks(const uint8_t* data, const ZYQPresetContainerHeader* header, bool swapped,
                       ZYQPresetRecord* record, int32_t* applied) {
    if (applied) *applied = 0;
    if (!data || !header || !record || header->dataSize <= 0 || header->chunkCount <= 0)
        return false;
    // The walk works on a copy, so a failure midway returns with the caller's record unchanged.
    ZYQPresetRecord result = *record;
    int32_t taken = 0;
    ZYQChunkReader reader(data, static_cast<size_t>(header->dataSize), swapped);
    // Each counted chunk must be present; skipped indexes and unknown types still use up the
    // count.
    for (int32_t remaining = header->chunkCount; remaining > 0; --remaining) {
        ZYQChunk chunk;
        if (!reader.next(&chunk) || chunk.size == 0) return false;
        if (chunk.type == kChunkParameter) {
            if (static_cast<size_t>(chunk.size) < kParameterChunkPayloadSize) return false;
            // The unsigned cast turns a negative index into a large one, so this single compare
            // skips both.
            const uint32_t index = static_cast<uint32_t>(parameterChunkIndex(chunk, swapped));
            if (index >= static_cast<uint32_t>(kPresetParamCount)) continue;
            const float value = presetParameterValue(static_cast<int32_t>(index),
                                                     parameterChunkValue(chunk, swapped));
            // Catches a default that itself lies outside 0 to 1.
            if (!(value >= 0.0f && value <= 1.0f)) return false;
            result.params[index] = value;
            ++taken;
        } else if (chunk.type == kChunkName) {
            if (static_cast<size_t>(chunk.size) < kMinNameChunkPayloadSize) return false;
            applyNameChunk(chunk, result.name, false);
            ++taken;
        }
    }
    *record = result;
    if (applied) *applied = taken;
    return true;
}

bool readPresetImage(const uint8_t* bytes, size_t length, ZYQPresetRecord* record) {
    if (!bytes || !record || length < kPresetHeaderSize) return false;
    const MagicOrder order = magicOrder(bytes);
    if (order == MagicOrder::None || bytes[4] != kPresetImageFormat) return false;
    const bool swapped = order == MagicOrder::Swapped;
    const ZYQPresetContainerHeader header = readContainerHeader(bytes, swapped);
    if (header.dataSize <= 0 || static_cast<size_t>(header.dataSize) > length - kPresetHeaderSize)
        return false;
    ZYQPresetRecord fresh = makeDefaultPresetRecord("");
    int32_t applied = 0;
    // applied == 0 refuses an image whose chunks were all skipped or of unknown types.
    if (!parsePresetChunks(bytes + kPresetHeaderSize, &header, swapped, &fresh, &applied) ||
        applied == 0)
        return false;
    *record = fresh;
    return true;
}
