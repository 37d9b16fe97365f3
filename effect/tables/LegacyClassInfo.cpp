/*
 * Reads and writes the legacy class-info plist dictionary. isLegacyClassInfo checks "unique_id"
 * against the product code in either byte order, accepts only the three known versions and records
 * where the non-empty "data" bytes lie. legacyFloat then reads 32-bit floats from those bytes,
 * swapping each one when the id was found reversed. makeLegacyClassInfo builds a new dictionary
 * that always carries the controller-state version. The content points into the dictionary, so the
 * dictionary must outlive every legacyFloat call made on it.
 */
#include "effect/tables/LegacyClassInfo.h"

#include <cstring>

namespace ZYQsonics {

namespace {

// Reverses the four bytes, so 0x11223344 becomes 0x44332211.
uint32_t swapBytes(uint32_t value)
{
    return (value >> 24) | ((value >> 8) & 0xFF00u) | ((value << 8) & 0xFF0000u) | (value << 24);
}

// Built byte by byte, so the result does not depend on the host's byte order or on the alignment
// of bytes.
uint32_t readLittleEndian(const uint8_t* bytes)
{
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

// Inverse of readLittleEndian: byte i gets bits 8i to 8i + 7, so writing a value and reading it
// back returns the same value.
void writeLittleEndian(uint32_t value, uint8_t* bytes)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
}

// A missing key, a non-integer node or an unknown version returns false and leaves version
// untouched.
bool readVersion(plist_t dictionary, int32_t& version)
{
    plist_t node = plist_dict_get_item(dictionary, "version");
    if (!PLIST_IS_UINT(node))
        return false;
    uint64_t value = 0;
    plist_get_uint_val(node, &value);
    if (value != kLegacyVersionFloats && value != kLegacyVersionHeaderedFloats &&
        value != kLegacyVersionControllerState)
        return false;
    version = static_cast<int32_t>(value);
    return true;
}

// The unswapped match is tested first, so a code that reads the same in both byte orders counts as
// not swapped; swapped is written only on success.
bool readProductCode(plist_t dictionary, uint32_t productCode, bool& swapped)
{
    plist_t node = plist_dict_get_item(dictionary, "unique_id");
    if (!PLIST_IS_DATA(node))
        return false;
    uint64_t length = 0;
    const char* bytes = plist_get_data_ptr(node, &length);
    if (!bytes || length != 4)
        return false;
    uint32_t stored = readLittleEndian(reinterpret_cast<const uint8_t*>(bytes));
    if (stored == productCode) {
        swapped = false;
        return true;
    }
    if (stored == swapBytes(productCode)) {
        swapped = true;
        return true;
    }
    return false;
}

}  // namespace

// Fields go into a local first and are copied to content only when every check passes, so a failed
// call leaves content as it was.
bool isLegacyClassInfo(plist_t dictionary, uint32_t productCode, ZYQLegacyContent& content)
{
    if (!PLIST_IS_DICT(dictionary))
        return false;
    ZYQLegacyContent found;
    if (!readProductCode(dictionary, productCode, found.swapped) || !readVersion(dictionary, found.version))
        return false;
    plist_t data = plist_dict_get_item(dictionary, "data");
    if (!PLIST_IS_DATA(data))
        return false;
    const char* bytes = plist_get_data_ptr(data, &found.length);
    if (!bytes || found.length == 0)
        return false;
    found.data = reinterpret_cast<const uint8_t*>(bytes);
    content = found;
    return true;
}

// The id is written little-endian, so isLegacyClassInfo reads it back with swapped false; a null
// name is stored as an empty string.
plist_t makeLegacyClassInfo(const void* data, int64_t length, uint32_t productCode, uint32_t type, uint32_t subtype,
                            uint32_t manufacturer, const char* name)
{
    if (!data || length <= 0)
        return nullptr;
    uint8_t uniqueId[4];
    writeLittleEndian(productCode, uniqueId);
    const char programNumber[4] = {0, 0, 0, 0};
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "name", plist_new_string(name ? name : ""));
    plist_dict_set_item(dictionary, "data", plist_new_data(static_cast<const char*>(data), static_cast<uint64_t>(length)));
    plist_dict_set_item(dictionary, "unique_id", plist_new_data(reinterpret_cast<const char*>(uniqueId), 4));
    plist_dict_set_item(dictionary, "program_num", plist_new_data(programNumber, 4));
    plist_dict_set_item(dictionary, "manufacturer", plist_new_uint(manufacturer));
    plist_dict_set_item(dictionary, "type", plist_new_uint(type));
    plist_dict_set_item(dictionary, "subtype", plist_new_uint(subtype));
    plist_dict_set_item(dictionary, "version", plist_new_uint(kLegacyVersionControllerState));
    return dictionary;
}

bool legacyFloat(const ZYQLegacyContent& content, uint64_t index, float& value)
{
    // Worked example: in a headered dictionary, index 2 gives offset 64 + 8 = 72, which needs a
    // length of at least 76; an offset below the header means 4 * index wrapped around.
    uint64_t header = content.version == kLegacyVersionHeaderedFloats ? kLegacyFloatHeaderBytes : 0;
    uint64_t offset = header + 4 * index;
    if (!content.data || offset + 4 > content.length || offset < header)
        return false;
    uint32_t bits = readLittleEndian(content.data + offset);
    if (content.swapped)
        bits = swapBytes(bits);
    // memcpy reinterprets the bits as a float without a pointer cast.
    std::memcpy(&value, &bits, sizeof value);
    return true;
}

}  // namespace ZYQsonics
