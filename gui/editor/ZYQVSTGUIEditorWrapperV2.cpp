/*
 * Sizes the host view at construction to the product area plus the preset-bar strip, and fixes it
 * by setting equal minimum and maximum sizes. open lays out that frame with the product area moved
 * down below the strip. The editor timer's notify runs the idle tick, and checkSizeConstraint
 * holds host requests to the stored limits. VSTGUI's control-edit notices are passed on as engine
 * edits; a tag change during an edit moves the open edit to the new tag.
 */
#include "gui/editor/ZYQVSTGUIEditorWrapperV2.h"

#include "gui/adapters/VstguiConversions.h"
#include "gui/editor/IdleUpdateHandler.h"
#include "gui/engine/ZYQBaseEditor.h"
#include "vstgui/CVSTGUITimer.h"

#include <algorithm>

using namespace Steinberg;
using namespace VSTGUI;

namespace ZYQsonics {

namespace {

constexpr int32_t kFallbackWidth = 500;
constexpr int32_t kFallbackHeight = 252;

}  // namespace

ZYQVSTGUIEditorWrapperV2::ZYQVSTGUIEditorWrapperV2(Vst::EditController* controller,
                                                   ProductEditorMaker makeProductEditor)
    : ZYQVSTGUIEditorWrapperV1(controller, nullptr, makeProductEditor)
{
    setIdleRate(kEditorIdleMilliseconds);
    IdleUpdate_ZYQ_Handler::start();
    // Without a product panel the view takes a fallback size; a 400 × 200 product gives a 400 ×
    // 252 view.
    const int32_t width = productEditor ? productWidth() : kFallbackWidth;
    const int32_t height = productEditor ? productHeight() + kPresetBarHeight : kFallbackHeight;
    ViewRect rect(0, 0, width, height);
    setRect(rect);
    // Equal limits mean checkSizeConstraint pulls any host proposal back to this one size.
    minSize = maxSize = {static_cast<double>(width), static_cast<double>(height)};
}

int32_t ZYQVSTGUIEditorWrapperV2::productWidth() const
{
    return productEditor ? static_cast<int32_t>(productEditor->rect.right) : 0;
}

int32_t ZYQVSTGUIEditorWrapperV2::productHeight() const
{
    return productEditor ? static_cast<int32_t>(productEditor->rect.bottom) : 0;
}

tresult PLUGIN_API ZYQVSTGUIEditorWrapperV2::queryInterface(const TUID iid, void** obj)
{
    if (FUnknownPrivate::iidEqual(iid, Vst::IParameterFinder::iid)) {
        // The reference is added before the pointer is handed out, as FUnknown requires.
        addRef();
        *obj = static_cast<Vst::IParameterFinder*>(this);
        return kResultOk;
    }
    return ZYQQuietVSTGUIEditor::queryInterface(iid, obj);
}

bool PLUGIN_API ZYQVSTGUIEditorWrapperV2::open(void* parent, const PlatformType& platformType)
{
    if (!productEditor) {
        frame = nullptr;
        return false;
    }
    const CRect product = toCRect(productEditor->rect);
    CRect frameRect = product;
    frameRect.bottom += kPresetBarHeight;
    CRect productRect = product;
    // A (0,0,400,200) product gives the frame (0,0,400,252) and puts the product at
    // (0,52,400,252).
    productRect.offset(0, kPresetBarHeight);
    return openFrame(parent, platformType, frameRect, productRect);
}

void PLUGIN_API ZYQVSTGUIEditorWrapperV2::close()
{
    closeContent(false);
    CFrame* closed = frame;
    frame = nullptr;
    productContainer = nullptr;
    if (closed) {
        // Child views are removed with forget before the frame is released.
        closed->removeAll(true);
        releaseFrame(closed);
    }
    deleteContainerWrappers();
    mouseOverFrame = false;
}

CMessageResult ZYQVSTGUIEditorWrapperV2::notify(CBaseObject* sender, IdStringPtr message)
{
    if (message != kMsgTimer)
        return kMessageUnknown;
    (void)sender;
    idle();
    // The frame's idle is driven here only when VSTGUI does not already redraw dirty views on its
    // own.
    if (frame && !CView::kDirtyCallAlwaysOnMainThread)
        frame->idle();
    return kMessageNotified;
}

tresult PLUGIN_API ZYQVSTGUIEditorWrapperV2::onSize(ViewRect* newSize)
{
    ZYQQuietVSTGUIEditor::onSize(newSize);
    // The host is told the size was taken, whatever the base class returned.
    return kResultTrue;
}

tresult PLUGIN_API ZYQVSTGUIEditorWrapperV2::checkSizeConstraint(ViewRect* rect)
{
    if (!rect)
        return kResultTrue;
    const double width = rect->right - rect->left;
    const double height = rect->bottom - rect->top;
    const double fitWidth = std::clamp(width, minSize.width, maxSize.width);
    const double fitHeight = std::clamp(height, minSize.height, maxSize.height);
    // With limits of 400 × 252, a proposal of 500 × 300 becomes left+400 by top+252; a rect inside
    // the limits is left as it is.
    if (fitWidth != width || fitHeight != height) {
        rect->right = rect->left + static_cast<int32>(fitWidth);
        rect->bottom = rect->top + static_cast<int32>(fitHeight);
    }
    return kResultTrue;
}

tresult PLUGIN_API ZYQVSTGUIEditorWrapperV2::findParameter(int32, int32, Vst::ParamID&)
{
    // No point in the view maps to a parameter.
    return kResultFalse;
}

void ZYQVSTGUIEditorWrapperV2::controlBeginEdit(CControl* control)
{
    if (control)
        engineBeginEdit(control->getTag());
}

void ZYQVSTGUIEditorWrapperV2::controlEndEdit(CControl* control)
{
    if (control)
        engineEndEdit(control->getTag());
}

void ZYQVSTGUIEditorWrapperV2::controlTagWillChange(CControl* control)
{
    oldTag = control ? control->getTag() : -1;
}

void ZYQVSTGUIEditorWrapperV2::controlTagDidChange(CControl* control)
{
    // Acts only when the tag really changed while the control is mid-edit; the old edit ends
    // before the new one begins.
    if (!control || control->getTag() == oldTag || control->getEditing() <= 0)
        return;
    // The open edit moves to the new tag.
    engineEndEdit(oldTag);
    engineBeginEdit(control->getTag());
}

bool ZYQVSTGUIEditorWrapperV2::setMinMaxSize(ZYQSize minimum, ZYQSize maximum)
{
    // On refusal the old limits stay in place.
    if (maximum.width < minimum.width || maximum.height < minimum.height)
        return false;
    minSize = minimum;
    maxSize = maximum;
    return true;
}

}  // namespace ZYQsonics
