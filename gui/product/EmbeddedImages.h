// Product panel: the embedded image table. Every GUI image is a PNG compiled into the plug-in,
// drawn at scale factor 2 (one point is two pixels) and addressed by a numeric resource id.
#pragma once

#include <cstddef>
#include <cstdint>

// The product panel's images, in the order their holders are made at load.
inline constexpr int32_t kGuiBitmapIds[] = {11501, 11510, 11550, 11518, 11562, 11515, 11540, 11541,
                                            11543, 11579, 11544, 11571, 11548, 11514, 11552, 11574,
                                            11549, 11573, 11581, 11516, 11553, 11575};
inline constexpr size_t kGuiBitmapCount = sizeof(kGuiBitmapIds) / sizeof(kGuiBitmapIds[0]);

// The maker's logo, the picture of the maker's presets in the preset browser.
inline constexpr int32_t kDesignerLogoBitmapId = 90001;

// The PNG bytes of the image and their count in size; null and 0 for any other id.
const uint8_t* getEmbeddedImage(uint32_t id, uint32_t* size);
