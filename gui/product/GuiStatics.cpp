#include "gui/product/GuiStatics.h"

#include "controller/BaseParametersController.h"
#include "effect/tables/ProductTables.h"
#include "gui/adapters/CZYQBitmap.h"
#include "gui/adapters/CZYQFontWrapper.h"
#include "gui/engine/ZYQFontMaker.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "gui/product/GuiSettings.h"

#include <utility>

namespace {

// The last parameters controller of the process drops the decoded images through this.
void releaseDecodedImages(bool (*stillUnused)()) {
    releaseAllDecodedBitmaps(stillUnused);
}

ZYQFont* shareFont(ZYQFont* font) {
    if (font)
        font->retain();
    return font;
}

// Installs the engine's font maker and makes the fonts (so that the first panel that opens gets
// the fonts it asks for), reads the user settings and gives the preset bar its own handles; at
// exit releases every handle in the reverse order.
struct GuiFontsAndSettings {
    GuiFontsAndSettings() {
        setFontMaker(&createFont);
        setEmbeddedImageLookup(&getEmbeddedImage);
        setDesignerLogoProvider(&getDesignerLogoBitmap);
        ZYQBaseParametersController::setSharedBitmapRelease(&releaseDecodedImages);
        gFontArial14 = createFont("Arial", 0, 14.);
        gFontArial12 = createFont("Arial", 0, 12.);
        gFontArial10 = createFont("Arial", 0, 10.);
        gFontArial9 = createFont("Arial", 0, 9.);
        gFontArial8 = createFont("Arial", 0, 8.);
        gFontArial6 = createFont("Arial", 0, 6.);
        gFontComicSans32 = createFont("Comic Sans MS", 0, 32.);
        readGuiSettings(gUserDefaultsReader);
        gBarFontArial14 = shareFont(gFontArial14);
        gBarFontArial12 = shareFont(gFontArial12);
        gBarFontArial10 = shareFont(gFontArial10);
        gBarFontArial8 = shareFont(gFontArial8);
        gBarFontArial6 = shareFont(gFontArial6);
        gBrowserFontArial14 = shareFont(gFontArial14);
    }
    ~GuiFontsAndSettings() {
        for (ZYQFont** handle : {&gBrowserFontArial14, &gBarFontArial6, &gBarFontArial8, &gBarFontArial10,
                                 &gBarFontArial12, &gBarFontArial14, &gFontComicSans32, &gFontArial6, &gFontArial8,
                                 &gFontArial9, &gFontArial10, &gFontArial12, &gFontArial14}) {
            releaseGlobalFont(*handle);
        }
    }
};

GuiFontsAndSettings gGuiFontsAndSettings;

template <size_t... Index>
std::array<ZYQBitmapAutoReleaseHandler, kGuiBitmapCount> makeGuiBitmapHandlers(std::index_sequence<Index...>) {
    return {ZYQBitmapAutoReleaseHandler(kGuiBitmapIds[Index])...};
}

}  // namespace

ZYQBitmapAutoReleaseHandler gDesignerLogoBitmap(kDesignerLogoBitmapId);

std::array<ZYQBitmapAutoReleaseHandler, kGuiBitmapCount> gGuiBitmapHandlers =
    makeGuiBitmapHandlers(std::make_index_sequence<kGuiBitmapCount>());

ZYQBitmap* getGuiBitmap(int32_t resourceId) {
    for (size_t i = 0; i < kGuiBitmapCount; ++i) {
        if (kGuiBitmapIds[i] == resourceId)
            return gGuiBitmapHandlers[i].getBitmap();
    }
    return nullptr;
}

ZYQBitmap* getDesignerLogoBitmap() { return gDesignerLogoBitmap.getBitmap(); }
