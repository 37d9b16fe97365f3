/*
 * Gives each font description a cairo face made on first use and kept until the name or style
 * changes, taken from a process-wide map keyed by name and style that is guarded by a mutex, so
 * descriptions of the same font share one face.
 */
#include "vstgui/CFontDesc.h"

#include "vstgui/CDrawDefs.h"

#include <map>
#include <mutex>
#include <utility>

namespace VSTGUI {

namespace {

// Fontconfig matching is slow, so faces are shared by every description of the same font.
SharedPointer<CairoFont> sharedFace(const std::string& name, int32_t style) {
    static std::mutex mutex;
    static auto* cache = new std::map<std::pair<std::string, int32_t>, SharedPointer<CairoFont>>;
    std::lock_guard<std::mutex> lock(mutex);
    auto& entry = (*cache)[{name, style}];
    if (!entry)
        entry = makeOwned<CairoFont>(name, style);
    return entry;
}

}  // namespace

void CFontDesc::setName(const std::string& value) {
    name = value;
    platformFont.reset();
}

void CFontDesc::setStyle(int32_t value) {
    style = value;
    platformFont.reset();
}

const SharedPointer<CairoFont>& CFontDesc::getPlatformFont() {
    if (!platformFont)
        platformFont = sharedFace(name, style & (kBoldFace | kItalicFace));
    return platformFont;
}

}  // namespace VSTGUI
