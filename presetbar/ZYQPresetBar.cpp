/*
 * Holds the bar's state for one editor and reaches the engine and the preset manager through that
 * editor; both are null without it. clearState deletes the overlay menus and resets views, layout,
 * flags and idle inputs; the destructor and forgetControls both use it. installPresetBar registers
 * the factory that makes the bar of each editor.
 */
#include "presetbar/ZYQPresetBar.h"

#include "effect/tables/ParameterIds.h"
#include "gui/engine/ZYQBaseControl.h"
#include "gui/engine/ZYQViewContainer.h"
#include "presetbar/PresetBarTexts.h"

ZYQPresetBar::ZYQPresetBar(ZYQsonics::ZYQPresetBarEditor* editor) : editor(editor) {}

ZYQPresetBar::~ZYQPresetBar() { clearState(); }

ZYQMasterGraphicalEngine* ZYQPresetBar::engine() const { return editor ? editor->engine : nullptr; }

ZYQPresetManager* ZYQPresetBar::presetManager() const { return editor ? editor->presetManager : nullptr; }

void ZYQPresetBar::clearState() {
    deleteOverlayMenus();
    views = {};
    layout = {};
    built = false;
    browserOpen = false;
    configOpen = false;
    cornerOverlayShown = false;
    newsShown = false;
    inNotification = false;
    idleInputs = {};
}

void ZYQPresetBar::attachPresetNameControl(ZYQViewContainer* background, ZYQBaseControl* control) {
    // Before the bar is built, the background is only remembered and replaces any earlier one.
    // Once built, only the first non-null background is added to the bar container, and later ones
    // are ignored.
    if (!views.barContainer) {
        views.attachedBackground = background;
    } else if (background && !views.attachedBackground) {
        views.attachedBackground = background;
        views.barContainer->addChildContainer(background);
    }
    if (!control)
        return;
    views.attachedNameControl = control;
    control->setTooltip(kNameTooltip);
    control->setValue(0.);
}

namespace {

ZYQsonics::IZYQPresetBar* makePresetBar(ZYQsonics::ZYQPresetBarEditor* editor) { return new ZYQPresetBar(editor); }

}  // namespace

void installPresetBar() { ZYQsonics::setPresetBarMaker(&makePresetBar); }

void uninstallPresetBar() { ZYQsonics::setPresetBarMaker(nullptr); }
