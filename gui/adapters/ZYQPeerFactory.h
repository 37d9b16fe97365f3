// GUI adapters: makes a control's platform peer after its view kind and finds the VSTGUI view
// of a control's peer.
#pragma once

#include "gui/engine/ZYQBaseControl.h"
#include "vstgui/CControl.h"
#include "vstgui/CViewContainer.h"

namespace ZYQsonics {

// Makes the peer of a control that has none, links the two both ways, sets it up from the
// control and adds it at the end of the container. Null for kinds outside 1 to 14.
ZYQEngineView* createPeer(ZYQBaseControl* control, VSTGUI::CViewContainer* container,
                          VSTGUI::IControlListener* listener);

// The VSTGUI view of the control's peer, or null.
VSTGUI::CView* peerView(const ZYQBaseControl* control);

}  // namespace ZYQsonics
