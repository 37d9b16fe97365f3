// Presets and state: UTF-8 validation for texts handed to the preferences store, and cutting
// texts into fixed-size fields without splitting a character.
#pragma once

#include <cstddef>

// True when the `length` bytes form well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(const char* text, size_t length);

// The largest length up to maxBytes at which text (of length bytes) can be cut without
// splitting a UTF-8 sequence.
size_t utf8SafeCutLength(const char* text, size_t length, size_t maxBytes);
