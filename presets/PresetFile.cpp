/*
 * Reads and writes single preset files on disk. Reading checks the path, loads at most 64 KiB,
 * checks the 41-byte header against the file length and hands the chunk data to parsePresetChunks.
 * Writing builds a full preset image and replaces the file atomically. Both record the path with
 * rememberPresetPath before touching the file.
 */
#include "presets/PresetFile.h"

#include "platform/AtomicFile.h"
#include "presets/PresetImage.h"
#include "presets/PresetPaths.h"

#include <cstring>

namespace {

// Larger than any preset file this format produces, small enough to refuse junk at once.
constexpr size_t kMaxPresetFileSize = 64 * 1024;

bool acceptablePath(const char* path) {
    // Refuses null paths, empty paths and paths with no terminator within kMaxPresetFilePath
    // bytes, so a path of exactly that length or longer fails.
    return path && path[0] != '\0' && strnlen(path, kMaxPresetFilePath) < kMaxPresetFilePath;
}

}  // namespace

bool readPresetFile(const char* path, ZYQPresetRecord* record) {
    if (!acceptablePath(path) || !record) return false;
    rememberPresetPath(path);
    std::vector<uint8_t> bytes;
    if (ZYQsonics::readWholeFile(path, kMaxPresetFileSize, &bytes) != ZYQsonics::FileReadStatus::Ok)
        return false;
    if (bytes.size() < kPresetHeaderSize) return false;
    const MagicOrder order = magicOrder(bytes.data());
    if (order == MagicOrder::None || bytes[4] != kPresetImageFormat) return false;
    const bool swapped = order == MagicOrder::Swapped;
    const ZYQPresetContainerHeader header = readContainerHeader(bytes.data(), swapped);
    if (header.dataSize <= 0 ||
        static_cast<size_t>(header.dataSize) > bytes.size() - kPresetHeaderSize)
        return false;
    // The walk starts from the caller's record, not a fresh one, so values the file carries no
    // chunk for keep what the caller put there.
    return parsePresetChunks(bytes.data() + kPresetHeaderSize, &header, swapped, record);
}

bool writePresetFile(const char* path, const ZYQPresetRecord& record, int32_t bypass,
                     int32_t guiScalePercent) {
    if (!acceptablePath(path)) return false;
    rememberPresetPath(path);
    const std::vector<uint8_t> image = buildPresetImage(record, bypass, guiScalePercent);
    return ZYQsonics::writeFileAtomically(path, image.data(), image.size());
}
