/*
 * Encodes and decodes the preset byte format: 32-bit fields, the 41-byte container header, name
 * and parameter chunks, and a reader that walks chunks over a bounded buffer. Writers always emit
 * little-endian bytes. Readers take a swapped flag, chosen once by magicOrder, and pass it to
 * every field read. A preset set is written as one name chunk followed by one parameter chunk per
 * parameter, all with the same slot. Reading goes through ZYQChunkReader and the payload
 * accessors, which rely on the caller having checked each chunk's size.
 */
#include "presets/PresetFormat.h"

#include "presets/Utf8.h"

#include <cstring>

uint32_t readField(const uint8_t* bytes, bool swapped) {
    // Swapped reads the bytes big-endian: 0A 00 00 00 gives 10 unswapped and 0x0A000000 swapped.
    if (swapped)
        return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) |
               uint32_t(bytes[3]);
    return uint32_t(bytes[0]) | (uint32_t(bytes[1]) << 8) | (uint32_t(bytes[2]) << 16) |
           (uint32_t(bytes[3]) << 24);
}

void writeField(uint8_t* bytes, uint32_t value) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
    bytes[2] = static_cast<uint8_t>(value >> 16);
    bytes[3] = static_cast<uint8_t>(value >> 24);
}

MagicOrder magicOrder(const uint8_t* bytes) {
    if (readField(bytes, false) == kPresetMagic) return MagicOrder::Native;
    if (readField(bytes, true) == kPresetMagic) return MagicOrder::Swapped;
    return MagicOrder::None;
}

ZYQPresetContainerHeader readContainerHeader(const uint8_t* bytes, bool swapped) {
    ZYQPresetContainerHeader header;
    // The magic is set to the constant, not read back, because callers only get here after
    // magicOrder has matched it.
    header.magic = kPresetMagic;
    header.format = bytes[4];
    int32_t* fields[] = {&header.version,  &header.parameterCount, &header.chunkCount,
                         &header.abSelection, &header.dataSize,   &header.constant,
                         &header.bypass,   &header.guiScale,       &header.reserved};
    // Nine 4-byte fields follow the format byte at offset 5, ending at 5 + 9 × 4 = 41, the header
    // size; writeContainerHeader uses the same order.
    const uint8_t* field = bytes + 5;
    for (int32_t* target : fields) {
        *target = readSignedField(field, swapped);
        field += 4;
    }
    return header;
}

void writeContainerHeader(uint8_t* bytes, const ZYQPresetContainerHeader& header) {
    writeField(bytes, header.magic);
    bytes[4] = header.format;
    const int32_t fields[] = {header.version,  header.parameterCount, header.chunkCount,
                              header.abSelection, header.dataSize,   header.constant,
                              header.bypass,   header.guiScale,       header.reserved};
    uint8_t* field = bytes + 5;
    for (const int32_t value : fields) {
        writeField(field, static_cast<uint32_t>(value));
        field += 4;
    }
}

namespace {

void writeChunkHeader(uint8_t* bytes, int32_t type, size_t size, int32_t slot) {
    writeField(bytes, static_cast<uint32_t>(type));
    writeField(bytes + 4, static_cast<uint32_t>(size));
    writeField(bytes + 8, static_cast<uint32_t>(slot));
}

}  // namespace

void writeNameChunk(uint8_t* bytes, int32_t slot, const char* name) {
    writeChunkHeader(bytes, kChunkName, kNameChunkPayloadSize, slot);
    uint8_t* payload = bytes + kChunkHeaderSize;
    // Zero-filling leaves both names terminated and the space between them blank, whatever the
    // name's length.
    std::memset(payload, 0, kNameChunkPayloadSize);
    const size_t length = strnlen(name, kPresetNameSize - 1);
    // The short name is what older readers show: a whole number of characters.
    std::memcpy(payload, name, utf8SafeCutLength(name, length, kShortNameSize));
    std::memcpy(payload + kLongNameOffset, name, length);
}

void writeParameterChunk(uint8_t* bytes, int32_t slot, int32_t index, float value) {
    writeChunkHeader(bytes, kChunkParameter, kParameterChunkPayloadSize, slot);
    uint8_t* payload = bytes + kChunkHeaderSize;
    std::memset(payload, 0, kParameterChunkPayloadSize);
    writeField(payload, static_cast<uint32_t>(index));
    uint32_t bits = 0;
    // The float's bit pattern is copied, not converted, so parameterChunkValue reads back a
    // bit-identical value.
    std::memcpy(&bits, &value, sizeof(bits));
    writeField(payload + 12, bits);
}

void writePresetSet(uint8_t* bytes, int32_t slot, const ZYQPresetRecord& record) {
    writeNameChunk(bytes, slot, record.name);
    // Chunks lie end to end: the name chunk takes 12 + 412 = 424 bytes and each parameter chunk 12
    // + 20 = 32, so 40 parameters end at 424 + 1280 = 1704.
    uint8_t* chunk = bytes + kChunkHeaderSize + kNameChunkPayloadSize;
    for (int32_t i = 0; i < kPresetParamCount; ++i) {
        writeParameterChunk(chunk, slot, i, record.params[i]);
        chunk += kChunkHeaderSize + kParameterChunkPayloadSize;
    }
}

bool ZYQChunkReader::next(ZYQChunk* chunk) {
    const size_t left = size_ - position_;
    if (left < kChunkHeaderSize) return false;
    const uint8_t* bytes = data_ + position_;
    // The size is checked before anything is written to `chunk` or the position moves, so a
    // refused chunk leaves both as they were.
    const int32_t size = readSignedField(bytes + 4, swapped_);
    // Comparing against left - 12 cannot wrap because left is at least 12 here; with 30 bytes left
    // a size of 18 passes and 19 fails.
    if (size < 0 || static_cast<size_t>(size) > left - kChunkHeaderSize) return false;
    chunk->type = readSignedField(bytes, swapped_);
    chunk->size = size;
    chunk->slot = readSignedField(bytes + 8, swapped_);
    chunk->payload = bytes + kChunkHeaderSize;
    position_ += kChunkHeaderSize + static_cast<size_t>(size);
    return true;
}

int32_t parameterChunkIndex(const ZYQChunk& chunk, bool swapped) {
    return readSignedField(chunk.payload, swapped);
}

float parameterChunkValue(const ZYQChunk& chunk, bool swapped) {
    // The value sits 12 bytes into the payload, so the caller must have checked the payload holds
    // at least 16 bytes.
    const uint32_t bits = readField(chunk.payload + 12, swapped);
    float value = 0.0f;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

void applyNameChunk(const ZYQChunk& chunk, char* name, bool keepWhenShortEmpty) {
    const uint8_t* payload = chunk.payload;
    if (keepWhenShortEmpty && payload[0] == 0) return;
    // A long name counts only in a full 412-byte payload, so a payload of 156 to 411 bytes falls
    // back to the short name.
    const bool hasLongName = static_cast<size_t>(chunk.size) >= kNameChunkPayloadSize &&
                             payload[kLongNameOffset] != 0;
    // Clearing first and copying strnlen-bounded lengths keeps `name` terminated even when the
    // payload bytes are not.
    std::memset(name, 0, kPresetNameSize);
    if (hasLongName)
        std::memcpy(name, payload + kLongNameOffset,
                    strnlen(reinterpret_cast<const char*>(payload + kLongNameOffset), kPresetNameSize - 1));
    else
        std::memcpy(name, payload,
                    strnlen(reinterpret_cast<const char*>(payload), kShortNameSize));
}
