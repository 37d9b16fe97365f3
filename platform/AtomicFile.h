// Platform: whole-file reads and crash-safe whole-file writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ZYQsonics {

enum class FileReadStatus { Ok, Missing, NotRegularFile, TooLarge, Failed };

// Reads a regular file of at most `maxSize` bytes into `out` (replaced only on Ok).
FileReadStatus readWholeFile(const std::string& path, size_t maxSize, std::vector<uint8_t>* out);

// Writes `data` to a temporary file in the same folder, flushes it to disk and renames it over
// `path`, so readers see either the old file or the new one, never a part. `tempSuffix` names
// the temporary file; a caller that holds a lock on `path` may use a fixed suffix, others
// leave it empty to get a unique one. False on any failure; the old file is then untouched
// and the temporary file removed.
bool writeFileAtomically(const std::string& path, const void* data, size_t size,
                         const std::string& tempSuffix = std::string());

}  // namespace ZYQsonics
