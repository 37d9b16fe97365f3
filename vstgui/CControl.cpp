/*
 * Keeps a control's value in range, nests edits and notifies listeners. Value setters clamp
 * between the smaller and larger of min and max, so a reversed range also works. beginEdit and
 * endEdit share a nesting count so only the outermost pair notifies, and checkDefaultValue wraps a
 * reset to the default in one such edit, gated by a hook shared by all controls.
 */
#include "vstgui/CControl.h"

#include "vstgui/CFrame.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
CControl::CheckDefaultValueFunc& checkDefaultValueHook() {
    static CControl::CheckDefaultValueFunc hook;
    return hook;
}
}  // namespace

// An empty function brings back the built-in rule in checkDefaultValue.
void CControl::setCheckDefaultValueFunc(const CheckDefaultValueFunc& func) { checkDefaultValueHook() = func; }

CControl::CControl(const CRect& size, IControlListener* listener, int32_t tag, CBitmap* background)
    : CView(size), tag(tag), listener(listener) {
    if (background)
        setBackground(background);
    setWantsFocus(true);
}

CControl::~CControl() = default;

void CControl::setValue(float newValue) {
    if (std::isnan(newValue))
        return;
    // With vmin 1 and vmax 0, 1.5 becomes 1; NaN is dropped before it reaches the clamp.
    value = std::clamp(newValue, std::min(vmin, vmax), std::max(vmin, vmax));
}

void CControl::setValueNormalized(float normalized) {
    if (getRange() == 0.f)
        return;
    // E.g. vmin 2, vmax 6: 0.25 gives 2 + 0.25 x 4 = 3, and getValueNormalized of 3 returns 0.25;
    // a zero range would divide by zero, so both sides bail out.
    setValue(vmin + std::clamp(normalized, 0.f, 1.f) * getRange());
}

float CControl::getValueNormalized() const {
    if (getRange() == 0.f)
        return 0.f;
    return (value - vmin) / getRange();
}

void CControl::bounceValue() { value = std::clamp(value, std::min(vmin, vmax), std::max(vmin, vmax)); }

void CControl::setTag(int32_t newTag) {
    if (listener)
        listener->controlTagWillChange(this);
    // forEachSubListener walks a copy, so a listener may register or unregister from inside its
    // callback.
    forEachSubListener([this](IControlListener* l) { l->controlTagWillChange(this); });
    tag = newTag;
    if (listener)
        listener->controlTagDidChange(this);
    forEachSubListener([this](IControlListener* l) { l->controlTagDidChange(this); });
}

void CControl::beginEdit() {
    // Only the call taking the count from 0 to 1 notifies; nested calls just count.
    if (editing++ > 0)
        return;
    if (listener)
        listener->controlBeginEdit(this);
    forEachSubListener([this](IControlListener* l) { l->controlBeginEdit(this); });
    if (CFrame* frame = getFrame())
        frame->beginEdit(tag);
}

void CControl::endEdit() {
    // An unmatched end is ignored so the count cannot go below 0.
    if (editing == 0)
        return;
    if (--editing > 0)
        return;
    if (CFrame* frame = getFrame())
        frame->endEdit(tag);
    forEachSubListener([this](IControlListener* l) { l->controlEndEdit(this); });
    if (listener)
        listener->controlEndEdit(this);
}

void CControl::valueChanged() {
    if (listener)
        listener->valueChanged(this);
    forEachSubListener([this](IControlListener* l) { l->valueChanged(this); });
}

void CControl::registerControlListener(IControlListener* subListener) {
    if (subListener && std::find(subListeners.begin(), subListeners.end(), subListener) == subListeners.end())
        subListeners.push_back(subListener);
}

void CControl::unregisterControlListener(IControlListener* subListener) {
    subListeners.erase(std::remove(subListeners.begin(), subListeners.end(), subListener), subListeners.end());
}

bool CControl::checkDefaultValue(CButtonState button) {
    const auto& hook = checkDefaultValueHook();
    const bool agree = hook ? hook(this, button)
                            : (button.isLeftButton() && button.getModifierState() == kControl);
    if (!agree)
        return false;
    // Inside an outer edit these nested begin and end calls notify no one, so only valueChanged
    // reaches listeners.
    beginEdit();
    setValue(getDefaultValue());
    valueChanged();
    endEdit();
    setDirty(true);
    return true;
}

bool CControl::removed(CView* parent) { return CView::removed(parent); }

}  // namespace VSTGUI
