// Preset bar: the text helpers of the bar's controls: middle elision of long names measured with
// a fixed character-width table, the designer initials of the preset browser and the line
// wrapping of preset names in the slot hints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The width in points of a character as the bar measures names.
int64_t presetBarCharWidth(char c);

// Shortens text in place to about maxWidth points: the start and the last characters of the
// name stay, with "..." between them. The tail shrinks when it alone is wider than the field.
// A cut never splits a UTF-8 sequence.
void elideMiddle(char* text, double maxWidth);

// The text as elideMiddle shortens it when that fits maxWidth by measure (the font's own widths);
// otherwise the most characters of the text's start that fit before "..." and its last characters
// (the tail shrinking too when "..." and the tail alone are too wide). The table elideMiddle
// measures with is narrower than the font for some characters, so a name it leaves whole or
// shortens can still be too wide to draw.
std::string elideMiddleToFit(const char* text, double maxWidth, const std::function<double(const char*)>& measure);

// "A.", "A.B." or "A.B.C." from the first three words of name; out holds at least 8 bytes.
void designerInitials(const char* name, char* out);

// Inserts line breaks so that no line of text is longer than columns characters: a long line is
// cut into pieces of about equal length, at the space nearest to each ideal break, or at the
// break itself when the piece has no space. Stops when the buffer (capacity bytes) is full.
void wrapText(char* text, int columns, size_t capacity);
