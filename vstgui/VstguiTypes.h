// VSTGUI subset: basic scalar types shared by the value types, drawing and views.
#pragma once

#include <cstdint>

namespace VSTGUI {

using CCoord = double;
using UTF8StringPtr = const char*;

}  // namespace VSTGUI
