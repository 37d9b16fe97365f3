// Product panel: the process-wide GUI objects made when the bundle is loaded, before any instance
// exists: the global fonts (gui/engine/ZYQGuiGlobals.h), the hints flag and GUI scale, the
// designer logo holder and one holder per product image (nothing is decoded yet).
#pragma once

#include "gui/adapters/ZYQBitmapAutoReleaseHandler.h"
#include "gui/product/EmbeddedImages.h"

#include <array>

extern ZYQBitmapAutoReleaseHandler gDesignerLogoBitmap;
// In the order of kGuiBitmapIds.
extern std::array<ZYQBitmapAutoReleaseHandler, kGuiBitmapCount> gGuiBitmapHandlers;

// The bitmap of a product image id held at load, or null for an id without holder.
ZYQBitmap* getGuiBitmap(int32_t resourceId);
// The maker's logo (resource 90001).
ZYQBitmap* getDesignerLogoBitmap();
