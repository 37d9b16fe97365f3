// Presets and state: UTF-8 validation for texts handed to the preferences store.
#pragma once

#include <cstddef>

// True when the `length` bytes form well-formed UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(const char* text, size_t length);
