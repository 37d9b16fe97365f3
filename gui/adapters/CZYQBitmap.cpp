/*
 * Embedded images are decoded lazily into bitmaps through a lookup that is installed at run time.
 * Every CZYQBitmap enters a process-wide registry on construction and leaves it on destruction.
 * The registry's mutex guards both the list and each decode. releaseAllDecodedBitmaps drops the
 * decoded images under that same lock, so each bitmap decodes again on its next size query or
 * draw.
 */
#include "gui/adapters/CZYQBitmap.h"

#include <algorithm>

namespace {

// The lookup is atomic so it can be installed while other threads load bitmaps.
std::atomic<ZYQEmbeddedImageLookup> gEmbeddedImageLookup{nullptr};

}  // namespace

void setEmbeddedImageLookup(ZYQEmbeddedImageLookup lookup) { gEmbeddedImageLookup.store(lookup); }

ZYQBitmapRegistry& bitmapRegistry() {
    // The registry is allocated on first use and never deleted here, so it still exists whenever a
    // bitmap's destructor runs.
    static ZYQBitmapRegistry* gBitmapRegistry = new ZYQBitmapRegistry;
    return *gBitmapRegistry;
}

CZYQBitmap::CZYQBitmap(uint32_t resourceId) : resourceId(resourceId) {
    auto& registry = bitmapRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    registry.bitmaps.push_back(this);
    listed = true;
}

CZYQBitmap::~CZYQBitmap() {
    if (!listed)
        return;
    auto& registry = bitmapRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    auto found = std::find(registry.bitmaps.begin(), registry.bitmaps.end(), this);
    if (found != registry.bitmaps.end())
        registry.bitmaps.erase(found);
}

void CZYQBitmap::load() const {
    // The first check skips the lock once the bitmap is loaded. The check under the lock catches a
    // decode finished by another thread in the meantime.
    if (isLoaded())
        return;
    auto& registry = bitmapRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    if (isLoaded())
        return;
    uint32_t size = 0;
    const ZYQEmbeddedImageLookup lookup = gEmbeddedImageLookup.load();
    const uint8_t* data = lookup ? lookup(resourceId, &size) : nullptr;
    // With no lookup, no data or a failed decode, a blank image of kBlankWidth by kBlankHeight is
    // used instead.
    VSTGUI::PlatformBitmapPtr image = VSTGUI::CairoBitmap::createFromMemory(data, size);
    if (!image)
        image = VSTGUI::CairoBitmap::create(VSTGUI::CPoint(kBlankWidth, kBlankHeight));
    if (image) {
        image->setScaleFactor(kScaleFactor);
        const_cast<CZYQBitmap*>(this)->bitmaps.push_back(image);
    }
    // The loaded flag is published with release ordering only after the image has been appended.
    loaded.store(true, std::memory_order_release);
}

// The caller already holds the registry mutex.
void CZYQBitmap::unloadLocked() {
    while (!bitmaps.empty())
        bitmaps.pop_back();
    loaded.store(false, std::memory_order_release);
}

VSTGUI::CCoord CZYQBitmap::getWidth() const {
    load();
    return CBitmap::getWidth();
}

VSTGUI::CCoord CZYQBitmap::getHeight() const {
    load();
    return CBitmap::getHeight();
}

void CZYQBitmap::draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect, const VSTGUI::CPoint& offset,
                      float alpha) {
    load();
    CBitmap::draw(context, rect, offset, alpha);
}

void releaseAllDecodedBitmaps(const std::function<bool()>& stillUnused) {
    auto& registry = bitmapRegistry();
    std::lock_guard<std::mutex> lock(registry.mutex);
    // The stillUnused test runs under the lock, so no load can start between the decision and the
    // release.
    if (stillUnused && !stillUnused())
        return;
    for (CZYQBitmap* bitmap : registry.bitmaps) {
        if (bitmap->isLoaded())
            bitmap->unloadLocked();
    }
}
