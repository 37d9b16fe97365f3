/*
 * Builds the VSTGUI peer of an engine control. The view kind picks one of five builders, and each
 * builder follows the same sequence: make the wrapper at the control's view size, link it to the
 * control with attachControl, copy the control's settings onto it and add it to the container.
 * Text, edit and scroll-panel builders copy more only when the control has the matching engine
 * type. Each builder hands back the peer it added to the container, and peerView later finds that
 * peer's VSTGUI view again through the control.
 */
#include "gui/adapters/ZYQPeerFactory.h"

#include "gui/adapters/CZYQBaseControlWrapper.h"
#include "gui/adapters/CZYQBitmapWrapper.h"
#include "gui/adapters/CZYQEditBoxWrapper.h"
#include "gui/adapters/CZYQOptionMenuWrapper.h"
#include "gui/adapters/CZYQScrollTextPanelWrapper.h"
#include "gui/adapters/CZYQTextLabelWrapper.h"
#include "gui/adapters/TextPeerSupport.h"
#include "gui/adapters/VstguiConversions.h"
#include "gui/engine/ZYQScrollTextPanel.h"
#include "gui/engine/ZYQTextEdit.h"

namespace ZYQsonics {

namespace {

// Dereferences both strings, so the control must return non-null text. Only non-empty tooltip and
// hint texts are set, which leaves the peer's own defaults in place otherwise.
void applyTooltipAndHint(ZYQEngineView* peer, ZYQBaseControl* control) {
    if (*control->getTooltipText())
        peer->setTooltip(control->getTooltipText());
    if (*control->getHintText())
        peer->setHint(control->getHintText());
}

ZYQEngineView* makePlainPeer(ZYQBaseControl* control, VSTGUI::CViewContainer* container,
                             VSTGUI::IControlListener* listener) {
    // The generic wrapper for every kind that has no builder of its own. It carries the control's
    // tag so the listener can tell its changes apart.
    auto* peer = new CZYQBaseControlWrapper(toCRect(control->getViewSize()), listener, control->getTag());
    peer->attachControl(control);
    // A hidden control still gets a peer, but one that ignores the mouse. The edit, option-menu
    // and scroll-panel builders do the same.
    if (!control->isVisible())
        peer->setMouseEnabled(false);
    peer->setDefaultValue(static_cast<float>(control->getDefaultValue()));
    // The peer always works on the normalized range 0 to 1, whatever the control holds.
    peer->setMax(1.f);
    peer->setMin(0.f);
    peer->setMouseableArea(control->getMouseableArea());
    container->addView(peer);
    applyTooltipAndHint(peer, control);
    return peer;
}

ZYQEngineView* makeTextLabelPeer(ZYQBaseControl* control, VSTGUI::CViewContainer* container) {
    auto* peer = new CZYQTextLabelWrapper(toCRect(control->getViewSize()));
    peer->attachControl(control);
    applyBackColor(peer, control->getBackColor());
    applyTooltipAndHint(peer, control);
    // Text, colour, font and alignment are copied only from a ZYQTextEdit. For any other control
    // the label keeps its defaults.
    if (auto* text = dynamic_cast<ZYQTextEdit*>(control)) {
        peer->CZYQTextLabel::setText(VSTGUI::UTF8String(text->getText()));
        peer->setFontColor(text->getTextColor());
        peer->setFont(text->getFont());
        applyAlignment(peer, text->getAlignment());
    }
    container->addView(peer);
    return peer;
}

ZYQEngineView* makeEditBoxPeer(ZYQBaseControl* control, VSTGUI::CViewContainer* container,
                               VSTGUI::IControlListener* listener) {
    auto* peer = new CZYQEditBoxWrapper(toCRect(control->getViewSize()), listener, control->getTag());
    peer->attachControl(control);
    if (!control->isVisible())
        peer->setMouseEnabled(false);
    // The edit box takes the colour by pointer, while the label above goes through applyBackColor.
    peer->setBackColor(&control->getBackColor());
    applyTooltipAndHint(peer, control);
    if (auto* text = dynamic_cast<ZYQTextEdit*>(control)) {
        peer->CZYQEditBox::setText(VSTGUI::UTF8String(text->getText()));
        peer->setFontColor(text->getTextColor());
        peer->setFont(text->getFont());
        applyAlignment(peer, text->getAlignment());
        // A null edit colour leaves the peer's own edit colour unchanged.
        if (const ZYQColor* editColor = text->getEditFontColor())
            peer->setEditFontColor(*editColor);
        peer->setEditOffset(text->getEditOffset().x, text->getEditOffset().y);
        peer->setStyle(text->getStyle());
    }
    container->addView(peer);
    return peer;
}

ZYQEngineView* makeOptionMenuPeer(ZYQBaseControl* control, VSTGUI::CViewContainer* container,
                                  VSTGUI::IControlListener* listener) {
    // Only a background that is a CZYQBitmapWrapper gives the menu a bitmap. Any other background,
    // or none, builds the menu without one.
    auto* bitmap = dynamic_cast<CZYQBitmapWrapper*>(control->getBackground());
    auto* peer = new CZYQOptionMenuWrapper(toCRect(control->getViewSize()), listener, control->getTag(),
                                           bitmap ? bitmap->getBitmap() : nullptr);
    peer->attachControl(control);
    if (!control->isVisible())
        peer->setMouseEnabled(false);
    // Unlike the other builders, tooltip and hint are set here even when they are empty.
    peer->setTooltip(control->getTooltipText());
    peer->setHint(control->getHintText());
    peer->setNbItemsPerColumn(32);
    peer->VSTGUI::CParamDisplay::setStyle(0x318);
    container->addView(peer);
    return peer;
}

ZYQEngineView* makeScrollTextPanelPeer(ZYQBaseControl* control, VSTGUI::CViewContainer* container) {
    auto* panel = dynamic_cast<ZYQScrollTextPanel*>(control);
    // When the control is not a ZYQScrollTextPanel, scrollbar style 2 and width 16 are used and no
    // lines, spacing or margins are copied.
    const int32_t style = panel ? panel->getScrollbarStyle() : 2;
    const double width = panel ? panel->getScrollbarWidth() : 16.;
    auto* peer = new CZYQScrollTextPanelWrapper(toCRect(control->getViewSize()), style, width);
    peer->attachControl(control);
    if (panel) {
        peer->setLineSpacing(panel->getLineSpacing());
        peer->setMargins(panel->getMargins().x, panel->getMargins().y);
        peer->setScrollbarDrawMode(panel->getScrollbarDrawMode());
        peer->setScrollbarDrawer(panel->getScrollbarDrawer());
    }
    peer->setBackColor(&control->getBackColor());
    // Lines are appended in the panel's entry order, after the background colour has been set.
    if (panel)
        for (const ZYQScrollTextEntry& entry : panel->getEntries())
            peer->addLine(entry.text.c_str(), entry.font, entry.color, entry.alignment, entry.spaceBefore);
    if (!control->isVisible())
        peer->setMouseEnabled(false);
    applyTooltipAndHint(peer, control);
    container->addView(peer);
    return peer;
}

}  // namespace

ZYQEngineView* createPeer(ZYQBaseControl* control, VSTGUI::CViewContainer* container,
                          VSTGUI::IControlListener* listener) {
    // A control that already has an engine view gets no second peer, and the result is null.
    if (!control || !container || control->getEngineView())
        return nullptr;
    switch (control->getViewKind()) {
    case kZYQViewTextLabel:
        return makeTextLabelPeer(control, container);
    case kZYQViewTextEdit:
        return makeEditBoxPeer(control, container, listener);
    case kZYQViewOptionMenu:
        return makeOptionMenuPeer(control, container, listener);
    case kZYQViewScrollTextPanel:
        return makeScrollTextPanelPeer(control, container);
    default:
        // Kinds that hasPeerKind accepts fall back to the generic wrapper; all other kinds get no
        // peer.
        return hasPeerKind(control->getViewKind()) ? makePlainPeer(control, container, listener) : nullptr;
    }
}

VSTGUI::CView* peerView(const ZYQBaseControl* control) {
    // Null for a null control, for one without a peer, and for a peer that is not a CView.
    return control ? dynamic_cast<VSTGUI::CView*>(control->getEngineView()) : nullptr;
}

}  // namespace ZYQsonics
