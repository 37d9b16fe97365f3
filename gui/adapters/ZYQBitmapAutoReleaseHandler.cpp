/*
 * Owns one CZYQBitmapWrapper from construction until the destructor deletes it.
 */
#include "gui/adapters/ZYQBitmapAutoReleaseHandler.h"

#include "gui/adapters/CZYQBitmap.h"

// -1 yields a wrapper holding a null bitmap.
ZYQBitmapAutoReleaseHandler::ZYQBitmapAutoReleaseHandler(int32_t resourceId)
    : wrapper(new ZYQsonics::CZYQBitmapWrapper(
          resourceId != -1 ? new CZYQBitmap(static_cast<uint32_t>(resourceId)) : nullptr, false)) {}

ZYQBitmapAutoReleaseHandler::~ZYQBitmapAutoReleaseHandler() { delete wrapper; }
