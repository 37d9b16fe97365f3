#include "vstgui/TextTruncation.h"

#include "vstgui/UTF8Text.h"

#include <vector>

namespace VSTGUI {

namespace {

// Byte offsets of the starts of the UTF-8 characters of the text; a malformed byte counts as a
// character of its own.
std::vector<size_t> characterStarts(const std::string& text) {
    std::vector<size_t> starts;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    for (size_t i = 0; i < text.size();) {
        starts.push_back(i);
        const size_t length = utf8SequenceLength(bytes + i, text.size() - i);
        i += length ? length : 1;
    }
    return starts;
}

}  // namespace

std::string truncateToWidth(const std::string& text, TruncatedEnd cut, double available,
                            const std::function<double(const std::string&)>& measure) {
    if (text.empty() || measure(text) <= available)
        return text;
    const std::vector<size_t> starts = characterStarts(text);
    const size_t count = starts.size();
    // The text keeping `kept` characters (fewer than all of them) with the ellipsis.
    auto shortened = [&](size_t kept) {
        if (cut == TruncatedEnd::kTail)
            return text.substr(0, starts[kept]) + kTruncationEllipsis;
        return kTruncationEllipsis + (kept == 0 ? std::string() : text.substr(starts[count - kept]));
    };
    // Keeping more characters never makes the text narrower: the most that fit lie below the
    // first count that does not.
    size_t fits = 0;
    size_t fitsNot = count;
    while (fitsNot - fits > 1) {
        const size_t middle = fits + (fitsNot - fits) / 2;
        if (measure(shortened(middle)) <= available)
            fits = middle;
        else
            fitsNot = middle;
    }
    return shortened(fits);
}

}  // namespace VSTGUI
