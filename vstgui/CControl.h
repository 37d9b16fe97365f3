// VSTGUI subset: a view with a value, a tag and a listener; edits are reported as begin edit,
// value changes and end edit.
#pragma once

#include "vstgui/CView.h"

#include <functional>
#include <vector>

namespace VSTGUI {

class CControl;

class IControlListener {
public:
    virtual ~IControlListener() = default;
    virtual void valueChanged(CControl* control) = 0;
    virtual int32_t controlModifierClicked(CControl* /*control*/, CButtonState /*button*/) { return 0; }
    virtual void controlBeginEdit(CControl* /*control*/) {}
    virtual void controlEndEdit(CControl* /*control*/) {}
    virtual void controlTagWillChange(CControl* /*control*/) {}
    virtual void controlTagDidChange(CControl* /*control*/) {}
};

class CControl : public CView {
public:
    // Asked before a control resets itself to its default value on a modifier click.
    using CheckDefaultValueFunc = std::function<bool(CControl*, CButtonState)>;
    static void setCheckDefaultValueFunc(const CheckDefaultValueFunc& func);

    CControl(const CRect& size, IControlListener* listener = nullptr, int32_t tag = 0,
             CBitmap* background = nullptr);
    ~CControl() override;

    virtual void setValue(float value);
    virtual float getValue() const { return value; }
    virtual void setValueNormalized(float normalized);
    virtual float getValueNormalized() const;
    virtual void setMin(float value) { vmin = value; }
    virtual float getMin() const { return vmin; }
    virtual void setMax(float value) { vmax = value; }
    virtual float getMax() const { return vmax; }
    float getRange() const { return vmax - vmin; }
    virtual void setDefaultValue(float value) { defaultValue = value; }
    virtual float getDefaultValue() const { return defaultValue; }
    // Clamps the value into min..max.
    virtual void bounceValue();

    virtual void setTag(int32_t tag);
    int32_t getTag() const { return tag; }

    // The first begin tells the listener, the sub-listeners and the frame's editor; the matching
    // last end tells them in the opposite order.
    virtual void beginEdit();
    virtual void endEdit();
    bool isEditing() const { return editing > 0; }
    int32_t getEditing() const { return editing; }

    // Tells the listener, then the sub-listeners, that the value changed.
    virtual void valueChanged();

    IControlListener* getListener() const { return listener; }
    void setListener(IControlListener* value) { listener = value; }
    void registerControlListener(IControlListener* subListener);
    void unregisterControlListener(IControlListener* subListener);

    // With the hook (or, without one, a left click with the Control modifier) agreeing, resets
    // the value to the default in one complete edit; true when it did.
    virtual bool checkDefaultValue(CButtonState button);

    void setWheelInc(float inc) { wheelInc = inc; }
    float getWheelInc() const { return wheelInc; }

    bool removed(CView* parent) override;

protected:
    template <typename Fn>
    void forEachSubListener(Fn fn) {
        const auto copy = subListeners;
        for (auto* l : copy)
            fn(l);
    }

    float value = 0.f;
    float vmin = 0.f;
    float vmax = 1.f;
    float defaultValue = 0.5f;
    float wheelInc = 0.1f;
    int32_t tag;

private:
    IControlListener* listener;
    std::vector<IControlListener*> subListeners;
    int32_t editing = 0;
};

}  // namespace VSTGUI
