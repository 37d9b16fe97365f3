// GUI engine: copying text into fixed-size buffers.
#pragma once

#include <cstddef>

// Copies at most capacity - 1 bytes of text into buffer and terminates it; a cut never splits a
// UTF-8 sequence. A null text gives the empty text; nothing happens when capacity is 0.
void copyTextTruncated(char* buffer, size_t capacity, const char* text);

// The largest length up to maxBytes at which text (of length bytes) can be cut without
// splitting a UTF-8 sequence.
size_t utf8SafeCutLength(const char* text, size_t length, size_t maxBytes);
