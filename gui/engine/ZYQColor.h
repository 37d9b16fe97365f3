// GUI engine: a colour of seven bytes (red, green, blue, alpha, then red, green, blue again).
// Drawing reads only the first four bytes.
#pragma once

#include <cstdint>

#pragma pack(push, 1)
struct ZYQColor {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;
    uint8_t red2;
    uint8_t green2;
    uint8_t blue2;
};
#pragma pack(pop)

static_assert(sizeof(ZYQColor) == 7, "ZYQColor is seven packed bytes");

// A colour constant: the second copy of red, green and blue equals the first.
constexpr ZYQColor makeZYQColor(uint8_t red, uint8_t green, uint8_t blue, uint8_t alpha = 255) {
    return ZYQColor{red, green, blue, alpha, red, green, blue};
}
