/*
 * Sends an Escape that no view of the frame took (the base answers -1) to the window's close, and
 * answers 1 as handled.
 */
#include "gui/editor/ZYQFloatingFrame.h"

using namespace VSTGUI;

namespace ZYQsonics {

ZYQFloatingFrame::ZYQFloatingFrame(const CRect& size, VSTGUIEditorInterface* editor, IFloatingWindowDelegate* closer)
    : ZYQFrame(size, editor), closer(closer)
{
}

int32_t ZYQFloatingFrame::onKeyDown(VstKeyCode& keyCode)
{
    const int32_t result = ZYQFrame::onKeyDown(keyCode);
    if (result != -1 || keyCode.virt != VKEY_ESCAPE || !closer)
        return result;
    closer->floatingWindowUserClose();
    return 1;
}

}  // namespace ZYQsonics
