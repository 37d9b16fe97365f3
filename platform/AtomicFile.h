// Platform: whole-file reads and crash-safe whole-file writes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace ZYQsonics {

// The folder that holds `path`: "." for a bare name, "/" for a name in the root folder.
std::string folderOf(const std::string& path);

enum class FileReadStatus { Ok, Missing, NotRegularFile, TooLarge, Failed };

// Reads a regular file of at most `maxSize` bytes into `out` (replaced only on Ok).
FileReadStatus readWholeFile(const std::string& path, size_t maxSize, std::vector<uint8_t>* out);

// Creates a new, empty file with a unique name beside `path` ("PATH.tmp-" and random letters,
// the name part of PATH cut short where the whole would pass the folder's limit on a name's
// length) and opens it for writing. The creation is exclusive, so nothing that already has that
// name, a symbolic link or a user's file, is opened, followed or truncated. The descriptor, or
// -1; `temporaryPath` receives the name.
int createTemporaryFileBeside(const std::string& path, std::string* temporaryPath);

// Renames a finished temporary file over `path` and makes the rename durable; on failure the
// temporary file is removed and `path` is untouched.
bool replaceWithTemporaryFile(const std::string& temporaryPath, const std::string& path);

// Writes `data` to a temporary file beside `path`, flushes it to disk and renames it over
// `path`, so readers see either the old file or the new one, never a part. False on any
// failure; the old file is then untouched and only our own temporary file is removed.
bool writeFileAtomically(const std::string& path, const void* data, size_t size);

}  // namespace ZYQsonics
