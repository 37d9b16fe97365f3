// GUI engine: copying text into fixed-size buffers.
#pragma once

#include <cstddef>

// Copies at most capacity - 1 bytes of text into buffer and terminates it; a cut never splits a
// UTF-8 sequence. A null text gives the empty text; nothing happens when capacity is 0.
void copyTextTruncated(char* buffer, size_t capacity, const char* text);

