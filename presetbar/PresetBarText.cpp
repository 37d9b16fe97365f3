#include "presetbar/PresetBarText.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

// Names are measured over at most this many characters.
constexpr size_t kElideMeasuredLength = 271;
// Characters kept at the end of a name of ten characters or more.
constexpr size_t kElideTail = 9;
constexpr int64_t kWidestCharacter = 14;

bool isContinuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

int64_t widthOf(const char* text, size_t begin, size_t end) {
    int64_t width = 0;
    for (size_t i = begin; i < end; ++i)
        width += presetBarCharWidth(text[i]);
    return width;
}

// The field width as whole points; out-of-range and NaN widths count as an empty field.
int64_t fieldWidth(double maxWidth) {
    constexpr double kLimit = 1e15;
    if (!(maxWidth > -kLimit && maxWidth < kLimit))
        return maxWidth >= kLimit ? static_cast<int64_t>(kLimit) : 0;
    return static_cast<int64_t>(maxWidth + 0.5);
}

}  // namespace

int64_t presetBarCharWidth(char c) {
    const auto code = static_cast<unsigned char>(c);
    if (code == 0)
        return 0;
    if (code < 32 || code > 'z')
        return 7;
    switch (c) {
    case ' ': case '.': case 'I': case 'f': case 'j':
        return 4;
    case 'i': case 'l':
        return 3;
    case '!': case '(': case ')': case '-': case '[': case ']': case 'r': case 't':
        return 5;
    case '*':
        return 6;
    case 'B': case 'C': case 'E': case 'F': case 'N': case 'S': case 'T': case 'X': case 'Z': case 'a':
        return 9;
    case 'A': case 'D': case 'H': case 'K': case 'O': case 'P': case 'Q': case 'R': case 'U': case 'V': case 'Y':
        return 10;
    case 'G': case 'm': case 'w':
        return 11;
    case 'M':
        return 12;
    case 'W':
        return 14;
    case '@':
        return 15;
    default:
        break;
    }
    if ((c >= '0' && c <= '9') || std::strchr("<>?_bghopuz", c))
        return 8;
    return 7;
}

void elideMiddle(char* text, double maxWidth) {
    if (!text)
        return;
    const int64_t field = fieldWidth(maxWidth);
    const size_t length = std::strlen(text);
    const size_t measured = std::min(length, kElideMeasuredLength);
    if (kWidestCharacter * static_cast<int64_t>(measured) <= field)
        return;
    size_t keep = length >= 10 ? kElideTail : measured / 2;
    // A tail wider than the whole field keeps only what fits of it.
    while (keep > 0 && widthOf(text, measured - keep, measured) > field)
        --keep;
    size_t tailStart = measured - keep;
    while (tailStart < measured && isContinuationByte(text[tailStart]))
        ++tailStart;
    const int64_t headRoom = field - widthOf(text, tailStart, measured) + 4;
    int64_t sum = 0;
    size_t cut = 0;
    for (; cut < tailStart; ++cut) {
        sum += presetBarCharWidth(text[cut]);
        if (sum >= headRoom)
            break;
    }
    if (cut == tailStart)
        return;
    char tail[kElideTail + 1] = {};
    std::memcpy(tail, text + tailStart, measured - tailStart);
    while (cut > 0 && isContinuationByte(text[cut]))
        --cut;
    text[cut] = '\0';
    if (cut >= 4) {
        size_t dots = cut - 3;
        while (dots > 0 && isContinuationByte(text[dots]))
            --dots;
        std::memcpy(text + dots, "...", 4);
    }
    std::strcat(text, tail);
}

namespace {

// Byte offsets of the characters of text; continuation bytes belong to the character before them.
std::vector<size_t> characterStarts(const std::string& text) {
    std::vector<size_t> starts;
    for (size_t i = 0; i < text.size(); ++i)
        if (i == 0 || !isContinuationByte(text[i]))
            starts.push_back(i);
    return starts;
}

// The largest count in [0, most] for which fits holds, given that it holds for every count below
// one for which it holds; -1 when it holds for none.
template <typename Fits>
int64_t largestFitting(size_t most, const Fits& fits) {
    if (!fits(0))
        return -1;
    size_t low = 0;
    size_t high = most + 1;
    while (high - low > 1) {
        const size_t middle = low + (high - low) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return static_cast<int64_t>(low);
}

}  // namespace

std::string elideMiddleToFit(const char* text, double maxWidth, const std::function<double(const char*)>& measure) {
    if (!text)
        return {};
    std::vector<char> buffer(text, text + std::strlen(text) + 1);
    elideMiddle(buffer.data(), maxWidth);
    if (measure(buffer.data()) <= maxWidth)
        return buffer.data();
    const std::string name(text);
    const std::vector<size_t> starts = characterStarts(name);
    const size_t count = starts.size();
    if (count == 0)
        return {};
    const size_t keep = std::min(kElideTail, count / 2);
    // The first head and last tail characters with "..." between them.
    auto joined = [&](size_t head, size_t tail) {
        const size_t headEnd = head < count ? starts[head] : name.size();
        const size_t tailStart = tail == 0 ? name.size() : starts[count - tail];
        return name.substr(0, headEnd) + "..." + name.substr(tailStart);
    };
    auto fits = [&](const std::string& shown) { return measure(shown.c_str()) <= maxWidth; };
    const int64_t head = largestFitting(count - keep - 1, [&](size_t h) { return fits(joined(h, keep)); });
    if (head >= 0)
        return joined(static_cast<size_t>(head), keep);
    const int64_t tail = largestFitting(keep, [&](size_t t) { return fits(joined(0, t)); });
    return tail >= 0 ? joined(0, static_cast<size_t>(tail)) : std::string();
}

void designerInitials(const char* name, char* out) {
    if (!name || !out)
        return;
    out[0] = '\0';
    if (!name[0])
        return;
    size_t used = 0;
    // The initial (none at the end of the name) and its point, the whole cut to limit characters.
    auto addInitial = [&](char c, size_t limit) {
        if (c)
            out[used++] = c;
        out[used++] = '.';
        used = std::min(used, limit);
        out[used] = '\0';
    };
    addInitial(name[0], 2);
    const char* firstSpace = std::strchr(name, ' ');
    if (!firstSpace)
        return;
    addInitial(firstSpace[1], 4);
    const char* secondSpace = std::strchr(firstSpace + 1, ' ');
    if (secondSpace)
        addInitial(secondSpace[1], 7);
}

namespace {

// Finds the space nearest to the ideal break p of the piece starting at start; searchEnd bounds
// the search to the right. Returns the position, or 0 when there is none.
size_t nearestSpace(const char* text, size_t start, size_t p, size_t target, size_t searchEnd) {
    for (size_t k = 0; k <= target; ++k) {
        if (p + k < searchEnd && text[p + k] == ' ')
            return p + k;
        if (k >= 1 && p - k > start && text[p - k] == ' ')
            return p - k;
    }
    return 0;
}

}  // namespace

void wrapText(char* text, int columns, size_t capacity) {
    if (!text || columns <= 0 || capacity == 0 || !text[0])
        return;
    const auto width = static_cast<size_t>(columns);
    size_t length = std::strlen(text);
    size_t lineStart = 0;
    while (lineStart <= length) {
        const char* newline = std::strchr(text + lineStart, '\n');
        size_t lineEnd = newline ? static_cast<size_t>(newline - text) : length;
        const size_t lineLength = lineEnd - lineStart;
        if (lineLength > width) {
            const size_t pieces = (lineLength + width - 1) / width;
            const size_t target = (lineLength + pieces - 1) / pieces;
            size_t start = lineStart;
            while (lineEnd - start > target) {
                const size_t p = start + target;
                const size_t searchEnd = lineEnd - start <= width ? lineEnd : start + width;
                const size_t space = nearestSpace(text, start, p, target, searchEnd);
                if (space) {
                    text[space] = '\n';
                    start = space + 1;
                    continue;
                }
                if (capacity < length + 2)
                    return;
                std::memmove(text + p + 1, text + p, length - p + 1);
                text[p] = '\n';
                ++length;
                ++lineEnd;
                start = p + 1;
            }
        }
        lineStart = lineEnd + 1;
    }
}
