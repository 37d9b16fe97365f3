// GUI adapters: a VSTGUI bitmap made from an embedded image by resource id, decoded on first use,
// and the process-wide registry of all such bitmaps.
#pragma once

#include "vstgui/CBitmap.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

// Looks up the PNG bytes of an embedded image; null (and size 0) for an unknown id.
using ZYQEmbeddedImageLookup = const uint8_t* (*)(uint32_t id, uint32_t* size);

// Sets where bitmaps find their images; the product's image table installs itself at load.
void setEmbeddedImageLookup(ZYQEmbeddedImageLookup lookup);

class CZYQBitmap : public VSTGUI::CBitmap {
public:
    // Pixel size of the blank image that stands in for an id without image.
    static constexpr double kBlankWidth = 400.;
    static constexpr double kBlankHeight = 350.;
    static constexpr double kScaleFactor = 2.;

    // Not decoded yet; entered at the end of the registry.
    explicit CZYQBitmap(uint32_t resourceId);
    ~CZYQBitmap() override;

    VSTGUI::CCoord getWidth() const override;
    VSTGUI::CCoord getHeight() const override;
    void draw(VSTGUI::CDrawContext* context, const VSTGUI::CRect& rect,
              const VSTGUI::CPoint& offset = VSTGUI::CPoint(0, 0), float alpha = 1.f) override;

    // Decodes the embedded image once (thread-safe); an id without a readable PNG gets a blank
    // image of 400 x 350 pixels. Images are at scale factor 2.
    void load() const;
    bool isLoaded() const { return loaded.load(std::memory_order_acquire); }
    uint32_t getResourceId() const { return resourceId; }

private:
    friend void releaseAllDecodedBitmaps(const std::function<bool()>& stillUnused);
    // Drops the decoded images, newest first; the caller holds the registry mutex.
    void unloadLocked();

    uint32_t resourceId;
    mutable std::atomic<bool> loaded{false};
    bool listed = false;
};

// The registry: one mutex over the list of live bitmaps, every lazy decode and every release.
struct ZYQBitmapRegistry {
    std::mutex mutex;
    std::vector<CZYQBitmap*> bitmaps;
};

// Made on first use and never freed, so that bitmaps destroyed at exit still find it.
ZYQBitmapRegistry& bitmapRegistry();

// Under the registry mutex, and only when stillUnused (if given) answers true there, drops the
// decoded images of every registered bitmap; the next draw or size query decodes them again.
// The parameters controller calls it when the last instance goes, with a test of its instance
// count, so that an instance created meanwhile keeps the images.
void releaseAllDecodedBitmaps(const std::function<bool()>& stillUnused = {});
