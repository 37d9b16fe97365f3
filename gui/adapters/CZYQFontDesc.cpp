/*
 * Gives each font description a serial id from an atomic counter, so descriptions made on
 * different threads never share one; a null name becomes an empty name.
 */
#include "gui/adapters/CZYQFontDesc.h"

#include <atomic>

namespace {

std::atomic<int32_t> gNextFontId{0};

}  // namespace

CZYQFontDesc::CZYQFontDesc(const char* name, double size, int32_t style)
    : CFontDesc(name ? name : "", size, style), fontId(gNextFontId++) {}
