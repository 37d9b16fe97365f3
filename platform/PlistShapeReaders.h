// Platform: the two readers behind checkPlistShape, one per property-list format. Each takes
// limits already clamped by checkPlistShape and fills `measured` as it counts.
#pragma once

#include "platform/PlistNesting.h"

namespace ZYQsonics {

PlistShape measureXmlPlist(const char* text, size_t size, const PlistLimits& limits, PlistMeasure* measured);
PlistShape measureBinaryPlist(const uint8_t* bytes, size_t size, const PlistLimits& limits, PlistMeasure* measured);

}  // namespace ZYQsonics
