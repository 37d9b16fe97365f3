// GUI engine: the root of every control of the product panel and the preset bar. A control
// never talks to the platform: everything visible goes through its engine view (the peer its
// container makes when the control is added); without a peer those steps are skipped.
#pragma once

#include "gui/engine/ZYQBitmap.h"
#include "gui/engine/ZYQColor.h"
#include "gui/engine/ZYQDrawContext.h"
#include "gui/engine/ZYQEngineView.h"
#include "gui/engine/ZYQGeometry.h"
#include "gui/engine/ZYQMouseState.h"
#include "gui/engine/ZYQViewKind.h"

#include <cstddef>
#include <cstdint>

class ZYQMasterGraphicalEngine;
class ZYQViewContainer;

// Tooltip and hint buffer sizes, terminator included.
constexpr size_t kZYQTooltipSize = 512;
constexpr size_t kZYQHintSize = 256;

class ZYQBaseControl {
public:
    // The value starts at factory preset 0's value for tags 0 to 39, else at the parameter
    // default; the background (if any) is retained.
    ZYQBaseControl(const ZYQRect& viewRect, int32_t tag, ZYQBitmap* background, ZYQViewKind kind);
    ZYQBaseControl(const ZYQBaseControl&) = delete;
    ZYQBaseControl& operator=(const ZYQBaseControl&) = delete;
    // Frees tooltip and hint and releases the background; the peer is not called.
    virtual ~ZYQBaseControl();

    // Non-finite values are ignored. Clamped and stored unless an edit is open; the linked
    // control mirrors the stored value either way.
    virtual void setValue(double value);
    // Negative tags are ignored.
    virtual void setTag(int32_t tag);
    virtual void beginEdit();
    virtual void valueChanged();
    virtual void endEdit();
    virtual bool isEditing();
    // Parameter gestures through the owner container's engine.
    virtual void beginParameterEdit(int32_t tag);
    virtual void endParameterEdit(int32_t tag);
    virtual void setDefaultValue(double value);
    virtual double getDefaultValue();
    // One complete edit to the default value.
    virtual void resetToDefault();
    virtual void setViewSize(const ZYQRect& rect);
    // The construction size times factor, keeping the current top-left corner.
    virtual void setScale(double factor);
    virtual void draw(ZYQDrawContext* context);
    // Null is ignored.
    virtual void setBackground(ZYQBitmap* bitmap);
    // Points are in the owner container's coordinates; buttons are kZYQ* bits. The answers are
    // kZYQMouse* results.
    virtual int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons);
    virtual int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons);
    virtual int32_t onMouseUp(const ZYQPoint& where, const int32_t& buttons);
    virtual void onMouseCancel();
    virtual int32_t onMouseEntered(const ZYQPoint& where, const int32_t& buttons);
    virtual int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons);
    virtual bool onWheel(const ZYQPoint& where, float distance, const int32_t& buttons);
    virtual void setMouseableArea(const ZYQRect& rect);
    virtual ZYQRect getMouseableArea();
    // Whether the peer takes the mouse; the control is drawn either way.
    virtual void setVisible(bool visible);
    virtual bool isVisible();
    virtual void setCursor(int32_t kind);
    // setValue followed by one complete edit, so that the value reaches the editor.
    virtual void setValueAndNotify(double value);

    // At most 511 bytes, cut on a character boundary; null empties an existing tooltip.
    void setTooltip(const char* text);
    // At most 255 bytes, cut on a character boundary; null empties an existing hint.
    void setHint(const char* text);
    // True asks the peer to redraw.
    void setDirty(bool dirty);

    double getValue() const { return value; }
    int32_t getTag() const { return tag; }
    ZYQViewKind getViewKind() const { return viewKind; }
    const ZYQRect& getViewSize() const { return viewRect; }
    ZYQBitmap* getBackground() const { return background; }
    const ZYQColor& getBackColor() const { return backColor; }
    // Empty when none was set.
    const char* getTooltipText() const { return tooltip ? tooltip : ""; }
    const char* getHintText() const { return hint ? hint : ""; }
    bool isMouseInside() const { return mouseInside; }

    ZYQEngineView* getEngineView() const { return engineView; }
    void setEngineView(ZYQEngineView* view) { engineView = view; }
    ZYQViewContainer* getOwner() const { return owner; }
    void setOwner(ZYQViewContainer* container) { owner = container; }
    // The owner container's engine, or null.
    ZYQMasterGraphicalEngine* getEngine() const;

    // Not owned: a control that mirrors this control's value.
    void setLinkedControl(ZYQBaseControl* control) { linkedControl = control; }
    ZYQBaseControl* getLinkedControl() const { return linkedControl; }

    // Dimmed controls are drawn with a translucent overlay of the dim shape.
    void setDimmed(bool state) { dimmed = state; }
    bool isDimmed() const { return dimmed; }
    void setDimShape(uint8_t shape) { dimShape = shape; }
    void setDimColor(const ZYQColor& color) { dimColor = color; }
    void setDimInset(double inset) { dimInset = inset; }
    void setDimAlpha(float alpha) { dimAlpha = alpha; }

protected:
    // The background at the offset in the view rect, with the dim overlay while dimmed.
    void drawDimmableBackground(ZYQDrawContext* context, const ZYQPoint& offset);
    void redrawPeer();

    ZYQColor backColor{};
    ZYQBitmap* background = nullptr;
    ZYQRect viewRect;
    ZYQRect mouseableRect;
    double value = 0.;
    // The last value a drag reported.
    double reportedValue = 0.;
    int32_t tag = 0;
    ZYQViewKind viewKind;
    bool dimmed = false;
    // 0 rectangle, 1 ellipse.
    uint8_t dimShape = 1;
    ZYQColor dimColor = makeZYQColor(20, 20, 20, 150);
    double dimInset = 0.;
    float dimAlpha = 1.f;
    bool mouseInside = false;
    bool visible = true;
    double defaultValue = 0.;
    int32_t editNesting = 0;
    ZYQBaseControl* linkedControl = nullptr;
    ZYQEngineView* engineView = nullptr;
    char* tooltip = nullptr;
    char* hint = nullptr;
    ZYQRect constructionRect;
    ZYQViewContainer* owner = nullptr;

private:
    // While this control passes its value on to its link; a value coming back is not passed on again.
    bool passingToLink = false;
};
