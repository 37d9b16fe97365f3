// GUI adapters: the engine's drawing interface forwarded to the VSTGUI draw context of the draw
// call in progress. A base of every control peer, which binds it for one draw call; unbound,
// every drawing operation does nothing (the pen still moves).
#pragma once

#include "gui/adapters/VstguiDrawing.h"

namespace ZYQsonics {

class ZYQDrawContextWrapper : public VstguiDrawing<ZYQDrawContext> {
public:
    // The context bound for the current draw call; not owned; null outside a draw call.
    VSTGUI::CDrawContext* context = nullptr;

    VSTGUI::CDrawContext* boundContext() const override { return context; }
    ZYQPoint originOffset() const override { return {}; }
};

}  // namespace ZYQsonics
