// Showing and hiding the news panel below the configuration overlay's tab strip.
#include "presetbar/ZYQPresetBar.h"

#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQViewContainer.h"
#include "presetbar/ConfigMenuColors.h"
#include "presetbar/PresetBarConfigMenu.h"
#include "presetbar/PresetBarNewsMenu.h"

void ZYQPresetBar::showNewsPanel(bool show) {
    ZYQMasterGraphicalEngine* shell = engine();
    // Nothing happens without an engine or when the panel is already in the asked state, so a
    // repeated call changes nothing.
    if (!shell || newsShown == show)
        return;
    if (!show) {
        // Hiding only removes the container from the engine; the container and the menu stay for
        // the next show.
        if (views.newsContainer)
            shell->removeView(views.newsContainer);
        newsShown = false;
        return;
    }
    // Showing needs the configuration menu, for the rectangle, and the news menu.
    if (!configMenu || !newsMenu)
        return;
    const ZYQRect& rect = configMenu->getNewsRect();
    if (views.newsContainer) {
        views.newsContainer->setViewSize(rect);
        newsMenu->layout(rect);
    } else {
        // If no container can be made, the panel stays hidden and newsShown stays false.
        views.newsContainer = editor->createBarContainer(rect);
        if (!views.newsContainer)
            return;
        views.newsContainer->setBackgroundColor(&kNewsPanelColor);
        views.newsContainer->setMouseEnabled(true);
        newsMenu->layout(rect);
        newsMenu->build(views.newsContainer);
        // From here on the container deletes the menu.
        newsMenuOwnedByContainer = true;
    }
    // The texts are refilled on every show, so the panel follows the latest cached update result.
    newsMenu->refreshTexts();
    shell->addView(views.newsContainer);
    newsShown = true;
    gNewsSeen = true;
}
