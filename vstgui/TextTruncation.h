// VSTGUI subset: shortening a text that does not fit a width, keeping its start or its end and
// marking the cut with an ellipsis. The cut falls between characters, and the longest part that
// fits is found by halving, so that a long text costs a few measurements, not one per character.
#pragma once

#include <functional>
#include <string>

namespace VSTGUI {

enum class TruncatedEnd { kHead, kTail };

// The ellipsis that marks where a text was cut.
inline constexpr const char* kTruncationEllipsis = "..";

// The text as it fits into `available` points by `measure`: the whole text when it fits, else
// the most characters of its start (tail cut) or end (head cut) with the ellipsis, down to the
// ellipsis alone.
std::string truncateToWidth(const std::string& text, TruncatedEnd cut, double available,
                            const std::function<double(const std::string&)>& measure);

}  // namespace VSTGUI
