/*
 * Holds a control's value, geometry, texts, link and dim look, and forwards each change to its
 * engine view when one is set. Edits nest: beginEdit raises editNesting and endEdit lowers it.
 * While an edit is open, setValue stores nothing, so a value arriving mid-drag cannot overwrite
 * the one being dragged. The tooltip and hint buffers and the background reference are held until
 * the destructor.
 */
#include "gui/engine/ZYQBaseControl.h"

#include "effect/tables/ProductTables.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQTextCopy.h"
#include "gui/engine/ZYQViewContainer.h"

#include <algorithm>
#include <cmath>

namespace {

// The buffer starts zeroed, so a slot the factory preset leaves unwritten reads 0. The whole
// preset is read once for each control built.
double initialValue(int32_t tag) {
    if (tag >= 0 && tag < 40) {
        double values[40] = {};
        getFactoryPreset(0, values, nullptr, nullptr);
        return values[tag];
    }
    return getParameterDefault(tag);
}

// Copies text into a buffer of the capacity, allocating it on first use.
void storeText(char*& buffer, size_t capacity, const char* text) {
    // The buffer is made once at full capacity, reused by later calls and freed by the destructor.
    if (!buffer)
        buffer = new char[capacity];
    copyTextTruncated(buffer, capacity, text);
}

}  // namespace

ZYQBaseControl::ZYQBaseControl(const ZYQRect& rect, int32_t tag, ZYQBitmap* background, ZYQViewKind kind)
    : background(background),
      viewRect(rect),
      mouseableRect(rect),
      tag(tag),
      viewKind(kind),
      constructionRect(rect) {
    // For tags 0 to 39 the starting value and the default can differ: the first comes from factory
    // preset 0, the second from the parameter default.
    value = initialValue(tag);
    ZYQBaseControl::setDefaultValue(getParameterDefault(tag));
    if (background)
        background->retain();
}

ZYQBaseControl::~ZYQBaseControl() {
    delete[] tooltip;
    delete[] hint;
    if (background)
        background->release();
}

void ZYQBaseControl::setValue(double newValue) {
    if (!std::isfinite(newValue) || passingToLink)
        return;
    // A value that arrives while this control is being edited is dropped, not queued.
    if (editNesting <= 0) {
        value = std::clamp(newValue, 0., 1.);
        if (engineView)
            engineView->setValue(value);
    }
    if (linkedControl) {
        // When two controls link each other, B's setValue calls A's again, and that call returns
        // at once because of this flag.
        passingToLink = true;
        linkedControl->setValue(value);
        passingToLink = false;
        linkedControl->setDirty(true);
    }
}

void ZYQBaseControl::setTag(int32_t newTag) {
    if (newTag < 0)
        return;
    tag = newTag;
    if (engineView)
        engineView->setTag(newTag);
}

void ZYQBaseControl::beginEdit() {
    ++editNesting;
    if (engineView)
        engineView->beginEdit();
}

void ZYQBaseControl::valueChanged() {
    if (engineView)
        engineView->valueChanged();
}

void ZYQBaseControl::endEdit() {
    // Stops at zero, so an unmatched endEdit leaves later edits balanced. The peer is still told
    // every time.
    if (editNesting > 0)
        --editNesting;
    if (engineView)
        engineView->endEdit();
}

bool ZYQBaseControl::isEditing() { return editNesting != 0; }

ZYQMasterGraphicalEngine* ZYQBaseControl::getEngine() const { return owner ? owner->getEngine() : nullptr; }

void ZYQBaseControl::beginParameterEdit(int32_t parameterTag) {
    if (ZYQMasterGraphicalEngine* engine = getEngine())
        engine->beginEdit(parameterTag);
}

void ZYQBaseControl::endParameterEdit(int32_t parameterTag) {
    if (ZYQMasterGraphicalEngine* engine = getEngine())
        engine->endEdit(parameterTag);
}

void ZYQBaseControl::setDefaultValue(double newValue) { defaultValue = newValue; }

double ZYQBaseControl::getDefaultValue() { return defaultValue; }

void ZYQBaseControl::resetToDefault() {
    beginEdit();
    value = getDefaultValue();
    valueChanged();
    endEdit();
    redrawPeer();
}

void ZYQBaseControl::setViewSize(const ZYQRect& rect) {
    viewRect = rect;
    if (engineView)
        engineView->setViewSize(rect);
    // A custom mouseable area is replaced on every resize and must be set again afterwards.
    setMouseableArea(rect);
}

void ZYQBaseControl::setScale(double factor) {
    // Measured from constructionRect, so factors do not compound: a 40 × 40 control at factor 1.5
    // becomes 60 × 60 however often it was scaled before.
    const ZYQRect rect{viewRect.left, viewRect.top, viewRect.left + factor * constructionRect.getWidth(),
                       viewRect.top + factor * constructionRect.getHeight()};
    setViewSize(rect);
}

void ZYQBaseControl::draw(ZYQDrawContext*) {}

void ZYQBaseControl::setBackground(ZYQBitmap* bitmap) {
    if (!bitmap)
        return;
    // Retaining before releasing keeps the bitmap alive when the current background is set again.
    bitmap->retain();
    if (background)
        background->release();
    background = bitmap;
    redrawPeer();
}

int32_t ZYQBaseControl::onMouseDown(const ZYQPoint&, const int32_t&) { return kZYQMouseHandled; }

int32_t ZYQBaseControl::onMouseMoved(const ZYQPoint&, const int32_t&) { return kZYQMouseHandled; }

int32_t ZYQBaseControl::onMouseUp(const ZYQPoint&, const int32_t&) {
    // Closes the edit a drag opened. Without an open edit, editNesting stays at zero.
    endEdit();
    return kZYQMouseHandled;
}

void ZYQBaseControl::onMouseCancel() {
    endEdit();
    redrawPeer();
}

int32_t ZYQBaseControl::onMouseEntered(const ZYQPoint&, const int32_t&) {
    mouseInside = true;
    redrawPeer();
    return kZYQMouseHandled;
}

int32_t ZYQBaseControl::onMouseExited(const ZYQPoint&, const int32_t&) {
    mouseInside = false;
    redrawPeer();
    return kZYQMouseHandled;
}

bool ZYQBaseControl::onWheel(const ZYQPoint&, float, const int32_t&) { return true; }

void ZYQBaseControl::setMouseableArea(const ZYQRect& rect) {
    mouseableRect = rect;
    if (engineView)
        engineView->setMouseableArea(rect);
}

ZYQRect ZYQBaseControl::getMouseableArea() { return mouseableRect; }

void ZYQBaseControl::setVisible(bool state) {
    visible = state;
    if (engineView)
        engineView->setVisible(state);
}

bool ZYQBaseControl::isVisible() { return visible; }

void ZYQBaseControl::setCursor(int32_t kind) {
    if (engineView)
        engineView->setCursor(kind);
}

void ZYQBaseControl::setValueAndNotify(double newValue) {
    // Runs before this call's own edit opens, so the value is stored unless an outer edit is open,
    // and only then does valueChanged report it.
    setValue(newValue);
    beginEdit();
    valueChanged();
    endEdit();
}

void ZYQBaseControl::setTooltip(const char* text) {
    if (!text && !tooltip)
        return;
    storeText(tooltip, kZYQTooltipSize, text);
    if (engineView)
        engineView->setTooltip(tooltip);
}

void ZYQBaseControl::setHint(const char* text) {
    if (!text && !hint)
        return;
    storeText(hint, kZYQHintSize, text);
    if (engineView)
        engineView->setHint(hint);
}

void ZYQBaseControl::setDirty(bool dirty) {
    if (dirty)
        redrawPeer();
}

void ZYQBaseControl::redrawPeer() {
    if (engineView)
        engineView->redraw();
}

void ZYQBaseControl::drawDimmableBackground(ZYQDrawContext* context, const ZYQPoint& offset) {
    if (!context)
        return;
    // Undimmed, the background is drawn opaque. Dimmed, it is drawn at dimAlpha with the overlay
    // on top, and the overlay is drawn even without a background.
    if (!dimmed) {
        if (background)
            context->drawBitmap(background, viewRect, offset, 1.f);
        return;
    }
    if (background)
        context->drawBitmap(background, viewRect, offset, dimAlpha);
    context->setFillColor(dimColor);
    // The inset shrinks every side: a 40-wide view with inset 4 gets a 32-wide overlay.
    const ZYQRect shape{viewRect.left + dimInset, viewRect.top + dimInset, viewRect.right - dimInset,
                        viewRect.bottom - dimInset};
    // Any dimShape other than 0 draws the ellipse.
    if (dimShape == 0)
        context->drawRect(shape, kZYQDrawFilled);
    else
        context->drawEllipse(shape, kZYQDrawFilled);
}
