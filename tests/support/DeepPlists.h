// Test support: property lists that nest arrays `depth` levels deep, as XML text and as a
// binary list built byte by byte (the library's writer would itself recurse that deep).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ZYQsonics::Testing {

inline std::string deepXmlPlist(size_t depth)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">";
    text.reserve(text.size() + depth * 15 + 16);
    for (size_t i = 0; i < depth; ++i)
        text += "<array>";
    for (size_t i = 0; i < depth; ++i)
        text += "</array>";
    return text + "</plist>\n";
}

// Object i is an array holding object i + 1 `fanOut` times; the last one is empty. With a
// fan-out above 1 the object graph is small but has exponentially many paths.
inline std::vector<uint8_t> deepBinaryPlist(uint32_t depth, uint32_t fanOut = 1)
{
    auto putBigEndian = [](std::vector<uint8_t>& out, uint64_t value, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            out.push_back(static_cast<uint8_t>(value >> shift));
    };
    std::vector<uint8_t> out = {'b', 'p', 'l', 'i', 's', 't', '0', '0'};
    std::vector<uint32_t> offsets;
    for (uint32_t i = 0; i < depth; ++i) {
        offsets.push_back(static_cast<uint32_t>(out.size()));
        const uint32_t count = i + 1 < depth ? fanOut : 0;
        out.push_back(static_cast<uint8_t>(0xA0 | (count < 15 ? count : 15)));
        if (count >= 15) {
            out.push_back(0x12);  // a 4-byte integer with the count
            putBigEndian(out, count, 4);
        }
        for (uint32_t k = 0; k < count; ++k)
            putBigEndian(out, i + 1, 4);
    }
    const uint64_t tableOffset = out.size();
    for (uint32_t offset : offsets)
        putBigEndian(out, offset, 4);
    out.insert(out.end(), {0, 0, 0, 0, 0, 0, 4, 4});  // unused, offset size, reference size
    putBigEndian(out, depth, 8);                       // object count
    putBigEndian(out, 0, 8);                           // top object
    putBigEndian(out, tableOffset, 8);
    return out;
}

}  // namespace ZYQsonics::Testing
