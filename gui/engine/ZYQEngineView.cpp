/*
 * Unlinks and deletes the owned control when a peer is destroyed, and links a control to its peer
 * both ways.
 */
#include "gui/engine/ZYQEngineView.h"

#include "gui/engine/ZYQBaseControl.h"

ZYQEngineView::~ZYQEngineView() {
    if (!control)
        return;
    ZYQBaseControl* owned = control;
    control = nullptr;
    owned->setEngineView(nullptr);
    delete owned;
}

void ZYQEngineView::attachControl(ZYQBaseControl* newControl) {
    control = newControl;
    if (newControl)
        newControl->setEngineView(this);
}
