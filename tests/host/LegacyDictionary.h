// Builders of class-info dictionaries as earlier versions of the product and the wrapper wrote them.
#pragma once

#include <plist/plist.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ZYQsonics::Host::Testing {

// Frees the dictionary at the end of a test.
struct Plist {
    plist_t node = nullptr;
    explicit Plist(plist_t node = nullptr) : node(node) {}
    Plist(const Plist&) = delete;
    Plist& operator=(const Plist&) = delete;
    ~Plist()
    {
        if (node)
            plist_free(node);
    }
    operator plist_t() const { return node; }
};

inline std::vector<uint8_t> bytesOf(const std::string& text)
{
    return std::vector<uint8_t>(text.begin(), text.end());
}

inline void setData(plist_t dictionary, const char* key, const std::vector<uint8_t>& bytes)
{
    plist_dict_set_item(dictionary, key, plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

inline plist_t legacyDictionary(const std::string& uniqueId, uint64_t version, const std::vector<uint8_t>& data)
{
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "name", plist_new_string(""));
    setData(dictionary, "data", data);
    setData(dictionary, "unique_id", bytesOf(uniqueId));
    setData(dictionary, "program_num", std::vector<uint8_t>(4, 0));
    plist_dict_set_item(dictionary, "manufacturer", plist_new_uint(0x5A595173u));
    plist_dict_set_item(dictionary, "type", plist_new_uint(0x61756678u));
    plist_dict_set_item(dictionary, "subtype", plist_new_uint(0x4C4D4E54u));
    plist_dict_set_item(dictionary, "version", plist_new_uint(version));
    return dictionary;
}

// 32-bit floats in little-endian order, or big-endian when swapped, after header zero bytes.
inline std::vector<uint8_t> floatData(const std::vector<float>& values, bool bigEndian, size_t header = 0)
{
    std::vector<uint8_t> bytes(header, 0);
    for (float value : values) {
        uint32_t bits = 0;
        std::memcpy(&bits, &value, 4);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(bits >> (8 * (bigEndian ? 3 - i : i))));
    }
    return bytes;
}

}  // namespace ZYQsonics::Host::Testing
