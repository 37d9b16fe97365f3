// Effect tables: the class-info dictionary in which earlier versions of the product kept their
// settings, read in either byte order and written again after a controller-state restore.
// It lives with the tables because the host stand-in reads and writes it without linking the
// plug-in's own layers.
#pragma once

#include <plist/plist.h>

#include <cstdint>

namespace ZYQsonics {

// 'LMNT' as a 32-bit integer; stored in "unique_id" in little-endian order, the bytes "TNML".
constexpr uint32_t kLegacyProductCode = 0x4C4D4E54u;

enum : int32_t {
    kLegacyVersionFloats = 0x1000,           // "data": 32-bit floats
    kLegacyVersionHeaderedFloats = 0x2000,   // "data": a 64-byte header, then 32-bit floats
    kLegacyVersionControllerState = 0x3000,  // "data": the controller state
};

constexpr int kLegacyFloatHeaderBytes = 64;

// What a legacy dictionary holds; data points into the dictionary and lives as long as it does.
struct ZYQLegacyContent {
    int32_t version = 0;
    bool swapped = false;  // "unique_id" in reversed byte order: floats were written big-endian
    const uint8_t* data = nullptr;
    uint64_t length = 0;
};

bool isLegacyClassInfo(plist_t dictionary, uint32_t productCode, ZYQLegacyContent& content);

// A new version 0x3000 dictionary (the caller frees it), or null when there is no data.
plist_t makeLegacyClassInfo(const void* data, int64_t length, uint32_t productCode, uint32_t type, uint32_t subtype,
                            uint32_t manufacturer, const char* name);

// Float index of a version 0x1000 or 0x2000 dictionary, byte-swapped when the content says so;
// false when the data holds no such float.
bool legacyFloat(const ZYQLegacyContent& content, uint64_t index, float& value);

}  // namespace ZYQsonics
