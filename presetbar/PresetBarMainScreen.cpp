/*
 * Picks the screen whose work area sizes the zoom menu. Screens come from an injected source when
 * one is set, otherwise from VSTGUI. The screen containing the editor frame's global top-left
 * corner wins, then the one flagged primary, then the first listed.
 */
#include "presetbar/PresetBarMainScreen.h"

#include "gui/engine/ZYQMasterGraphicalEngine.h"

#include <algorithm>

namespace {

PresetBarScreenSource gScreenSource = nullptr;

const VSTGUI::Screen* holdingEditor(const std::vector<VSTGUI::Screen>& screens, ZYQMasterGraphicalEngine* engine) {
    double x = 0.;
    double y = 0.;
    // No engine, or no frame position, means the caller falls back to the primary screen.
    if (!engine || !engine->getFrameGlobalPosition(&x, &y))
        return nullptr;
    const VSTGUI::CPoint corner(x, y);
    // Only the frame's corner is tested, so an editor spanning two monitors belongs to the one
    // holding its top-left point.
    auto found = std::find_if(screens.begin(), screens.end(),
                              [&](const VSTGUI::Screen& screen) { return screen.frame.pointInside(corner); });
    // Points into the caller's vector, so it is valid only while that vector lives.
    return found == screens.end() ? nullptr : &*found;
}

}  // namespace

void setPresetBarScreenSource(PresetBarScreenSource source) { gScreenSource = source; }

PresetBarScreenSize mainScreenSize(ZYQMasterGraphicalEngine* engine) {
    const std::vector<VSTGUI::Screen> screens = gScreenSource ? gScreenSource() : VSTGUI::getScreens();
    if (screens.empty())
        return {};
    const VSTGUI::Screen* screen = holdingEditor(screens, engine);
    if (!screen) {
        auto primary = std::find_if(screens.begin(), screens.end(), [](const VSTGUI::Screen& s) { return s.primary; });
        screen = primary == screens.end() ? &screens.front() : &*primary;
    }
    // Each dimension is truncated toward zero through int64_t: a width of 1439.5 becomes 1439.
    return {static_cast<double>(static_cast<int64_t>(screen->workArea.getWidth())),
            static_cast<double>(static_cast<int64_t>(screen->workArea.getHeight()))};
}
