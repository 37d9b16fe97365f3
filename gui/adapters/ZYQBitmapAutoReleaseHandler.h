// GUI adapters: a process-wide holder of one embedded bitmap, made at load and destroyed at exit.
#pragma once

#include "gui/adapters/CZYQBitmapWrapper.h"

#include <cstdint>

class ZYQBitmapAutoReleaseHandler {
public:
    // An uncounted wrapper holding a not yet decoded bitmap of the id (an empty wrapper for -1).
    explicit ZYQBitmapAutoReleaseHandler(int32_t resourceId);
    virtual ~ZYQBitmapAutoReleaseHandler();
    ZYQBitmapAutoReleaseHandler(const ZYQBitmapAutoReleaseHandler&) = delete;
    ZYQBitmapAutoReleaseHandler& operator=(const ZYQBitmapAutoReleaseHandler&) = delete;

    ZYQBitmap* getBitmap() const { return wrapper; }

private:
    ZYQsonics::CZYQBitmapWrapper* wrapper;
};
