/*
 * Helpers that every control peer calls the same way. Text attributes are stored with their
 * terminating zero, and the engine's mouse results are mapped onto VSTGUI's. Offscreen surfaces
 * and cursor changes happen only when a platform frame exists.
 */
#include "gui/adapters/PeerSupport.h"

#include "gui/adapters/CZYQOffscreenContextWrapper.h"
#include "vstgui/CFrame.h"
#include "vstgui/VSTGUIEditorInterface.h"

#include <cstring>

namespace ZYQsonics {

namespace {
// The stored size counts the terminating zero, so "Gain" is stored as 5 bytes; a null view or null
// text stores nothing.
void setTextAttribute(VSTGUI::CView* view, VSTGUI::CViewAttributeID id, const char* text) {
    if (view && text)
        view->setAttribute(id, static_cast<uint32_t>(std::strlen(text) + 1), text);
}
}  // namespace

void setTooltipAttribute(VSTGUI::CView* view, const char* text) {
    setTextAttribute(view, VSTGUI::kCViewTooltipAttribute, text);
}

void setHintAttribute(VSTGUI::CView* view, const char* text) { setTextAttribute(view, kZYQViewHintAttribute, text); }

// Only a mouse down can answer that it wants no moved or up events; any result other than the two
// handled values counts as not handled.
VSTGUI::CMouseEventResult mouseDownResult(int32_t engineResult) {
    if (engineResult == kZYQMouseHandled)
        return VSTGUI::kMouseEventHandled;
    if (engineResult == kZYQMouseHandledNoMoreEvents)
        return VSTGUI::kMouseDownEventHandledButDontNeedMovedOrUpEvents;
    return VSTGUI::kMouseEventNotHandled;
}

// For moved, up and other events the no-more-events value 3 counts as not handled.
VSTGUI::CMouseEventResult mouseResult(int32_t engineResult) {
    return engineResult == kZYQMouseHandled ? VSTGUI::kMouseEventHandled : VSTGUI::kMouseEventNotHandled;
}

// The frame comes from the listener when that is an editor, else from the view itself. A missing
// frame or platform frame yields null, so no surface is made while the editor is closed.
ZYQOffscreenContext* createPeerOffscreen(VSTGUI::CControl* peer, double width, double height, double scaleFactor) {
    VSTGUI::CFrame* frame = nullptr;
    if (auto* editor = dynamic_cast<VSTGUI::VSTGUIEditorInterface*>(peer->getListener()))
        frame = editor->getFrame();
    else
        frame = peer->getFrame();
    if (!frame || !frame->getPlatformFrame())
        return nullptr;
    return CZYQOffscreenContextWrapper::create(width, height, scaleFactor);
}

void setPeerCursor(VSTGUI::CView* view, int32_t kind) {
    VSTGUI::CFrame* frame = view->getFrame();
    if (!frame || !frame->getPlatformFrame())
        return;
    // Kinds from kCursorWait through kCursorCrosshair pass through as the same number; anything
    // else, negative values included, shows the default cursor.
    const bool known = kind >= VSTGUI::kCursorWait && kind <= VSTGUI::kCursorCrosshair;
    frame->setCursor(known ? static_cast<VSTGUI::CCursorType>(kind) : VSTGUI::kCursorDefault);
}

}  // namespace ZYQsonics
