// Update check: makes text from the network safe to draw as UTF-8.
#pragma once

// Replaces, in place, every byte that does not belong to a well-formed UTF-8 sequence
// (stray continuation bytes, truncated or overlong sequences, surrogates, code points above
// U+10FFFF) with '?'. The length never changes.
void repairUtf8(char* text);
