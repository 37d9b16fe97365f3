// Update check: the "u2" cache text, one line that keeps a product's manifest entry in the
// preferences ("updres") between the worker that fetched it and the editors that show it.
#pragma once

#include "update/UpdateManifest.h"

#include <cstddef>

// The preference text and its buffers hold less than this many bytes.
constexpr size_t kUpdateCacheCapacity = 4096;

// Writes the record as "u2" followed by its fields. True when the whole text and its
// terminator fit; otherwise the buffer is left empty.
bool formatUpdateManifestCache(const ZYQUpdateManifest* manifest, char* buffer, size_t capacity);

// Reads a terminated text of exactly that form into `out`, then cleans its texts for display
// (control characters removed, invalid UTF-8 replaced). Anything else leaves `out` zeroed and
// gives false.
bool parseUpdateManifestCache(const char* text, ZYQUpdateManifest* out);
