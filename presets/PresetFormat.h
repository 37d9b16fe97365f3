// Presets and state: the byte format shared by preset images, preset files and the plug-in
// state container: a 41-byte header and typed chunks, every 32-bit field little-endian. An
// image whose magic reads in the opposite byte order is read with every field byte-swapped.
#pragma once

#include "presets/PresetRecord.h"

#include <cstddef>
#include <cstdint>

constexpr uint32_t kPresetMagic = 0x4C4D4E54u;  // 'LMNT'; the bytes read "TNML"
constexpr uint8_t kPresetImageFormat = 34;
constexpr uint8_t kStateContainerFormat = 56;
constexpr int32_t kPresetVersionWord = 0x02000000;
constexpr int32_t kPresetHeaderConstant = 13;

constexpr size_t kPresetHeaderSize = 41;
constexpr size_t kChunkHeaderSize = 12;
constexpr size_t kNameChunkPayloadSize = 412;
constexpr size_t kParameterChunkPayloadSize = 20;
constexpr size_t kShortNameSize = 23;
constexpr size_t kLongNameOffset = 156;
constexpr size_t kMinNameChunkPayloadSize = 156;
constexpr size_t kPresetSetSize = (kChunkHeaderSize + kNameChunkPayloadSize) +
                                  kPresetParamCount * (kChunkHeaderSize + kParameterChunkPayloadSize);
constexpr size_t kPresetImageSize = kPresetHeaderSize + kPresetSetSize;  // 1745

enum ZYQPresetChunkType : int32_t {
    kChunkName = 0,
    kChunkParameter = 1,
};

struct ZYQPresetContainerHeader {
    uint32_t magic = kPresetMagic;
    uint8_t format = kPresetImageFormat;
    int32_t version = kPresetVersionWord;
    int32_t parameterCount = kPresetParamCount;
    int32_t chunkCount = 0;
    int32_t abSelection = 0;
    int32_t dataSize = 0;
    int32_t constant = kPresetHeaderConstant;
    int32_t bypass = 0;
    int32_t guiScale = 0;
    int32_t reserved = 0;
};

// Little-endian field access; `swapped` reads a field written in the other byte order.
uint32_t readField(const uint8_t* bytes, bool swapped);
inline int32_t readSignedField(const uint8_t* bytes, bool swapped) {
    return static_cast<int32_t>(readField(bytes, swapped));
}
void writeField(uint8_t* bytes, uint32_t value);

enum class MagicOrder { None, Native, Swapped };
// Reads the 4 magic bytes at `bytes`.
MagicOrder magicOrder(const uint8_t* bytes);

// Reads 41 header bytes whose magic has already been found in `swapped` order.
ZYQPresetContainerHeader readContainerHeader(const uint8_t* bytes, bool swapped);
void writeContainerHeader(uint8_t* bytes, const ZYQPresetContainerHeader& header);

// The 424 bytes of a name chunk and the 32 bytes of a parameter chunk.
void writeNameChunk(uint8_t* bytes, int32_t slot, const char* name);
void writeParameterChunk(uint8_t* bytes, int32_t slot, int32_t index, float value);
// One set: the name chunk and the 40 parameter chunks of a record (kPresetSetSize bytes).
void writePresetSet(uint8_t* bytes, int32_t slot, const ZYQPresetRecord& record);

// Walks chunks: each next() gives one chunk whose payload lies wholly inside the data.
struct ZYQChunk {
    int32_t type;
    int32_t size;
    int32_t slot;
    const uint8_t* payload;
};

class ZYQChunkReader {
public:
    ZYQChunkReader(const uint8_t* data, size_t size, bool swapped)
        : data_(data), size_(size), swapped_(swapped) {}
    // False when fewer than 12 bytes remain or the payload size is negative or runs past the end.
    bool next(ZYQChunk* chunk);
    size_t consumed() const { return position_; }
    bool swapped() const { return swapped_; }

private:
    const uint8_t* data_;
    size_t size_;
    bool swapped_;
    size_t position_ = 0;
};

// Parameter chunk payload: the index and the value.
int32_t parameterChunkIndex(const ZYQChunk& chunk, bool swapped);
float parameterChunkValue(const ZYQChunk& chunk, bool swapped);

// Applies a name chunk payload (at least 156 bytes) to `name`: the long name when the payload
// holds one, else the short name. With `keepWhenShortEmpty` a payload whose short name is
// empty leaves the name as it is.
void applyNameChunk(const ZYQChunk& chunk, char* name, bool keepWhenShortEmpty);
