// VSTGUI subset: UTF-8 checks for text handed to cairo, which refuses malformed UTF-8 by putting
// the whole drawing context into an error state.
#pragma once

#include <cstddef>
#include <string>

namespace VSTGUI {

// Length of the well-formed UTF-8 sequence at text[0] (up to available bytes), 0 when malformed.
size_t utf8SequenceLength(const unsigned char* text, size_t available);

// The text with every malformed byte sequence replaced by U+FFFD; a null text gives "".
std::string makeValidUTF8(const char* text);

// The start of the character that holds byte `at` of the text (at clamped to its size): an
// offset inside a character moves back to the character's first byte.
size_t utf8CharacterStart(const std::string& text, size_t at);

}  // namespace VSTGUI
