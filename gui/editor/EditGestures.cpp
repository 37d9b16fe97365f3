// Edit gestures: which edits the host hears begun and ended, and which open an undo step. Only
// the product parameter tags 0 to 49 take part.
#include "gui/editor/ZYQVSTGUIEditorWrapperV1.h"

namespace ZYQsonics {

void ZYQVSTGUIEditorWrapperV1::engineBeginEdit(int32_t tag)
{
    if (!isGestureTag(tag))
        return;
    if (gestureNesting++ == 0)
        gestureBegin();
    if (editCount[tag]++ > 0)
        return;
    if (pendingHostEnd[tag])
        pendingHostEnd[tag] = false;  // the host edit begun earlier now belongs to this edit
    else
        hostBeginEdit(tag);
}

void ZYQVSTGUIEditorWrapperV1::engineEndEdit(int32_t tag)
{
    if (!isGestureTag(tag) || editCount[tag] <= 0)
        return;
    if (--editCount[tag] == 0)
        hostEndEdit(tag);
    if (gestureNesting > 0)
        --gestureNesting;
    if (gestureNesting > 0)
        return;
    for (int32_t pending = 0; pending < kGestureTags; ++pending) {
        if (pendingHostEnd[pending]) {
            pendingHostEnd[pending] = false;
            hostEndEdit(pending);
        }
    }
    gestureEnd();
}

bool ZYQVSTGUIEditorWrapperV1::holdsHostGesture(int32_t id)
{
    if (closing || gestureValueChanges <= 0 || !isGestureTag(id))
        return false;
    if (editCount[id] > 0 || pendingHostEnd[id])
        return true;
    if (gestureNesting <= 0)
        return false;
    pendingHostEnd[id] = true;
    hostBeginEdit(id);
    return true;
}

}  // namespace ZYQsonics
