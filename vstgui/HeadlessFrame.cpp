/*
 * Stands in for a window: scripted mouse, wheel and key calls record the pointer state that the
 * polling getters report, then pass each event to the frame's callback. Invalidated areas gather
 * into one bounding rectangle until render draws the whole frame and the tooltip into a cairo
 * image surface. Queued steps feed a nested event loop one at a time. Two strings with an optional
 * hold play the clipboard and the primary selection.
 */
#include "vstgui/HeadlessFrame.h"

#include "vstgui/CDrawContext.h"
#include "vstgui/UTF8Text.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace VSTGUI {

HeadlessFrame::HeadlessFrame(IPlatformFrameCallback* callback, const CRect& size)
    : callback(callback), size(size) {
    makeSurface();
}

HeadlessFrame::~HeadlessFrame() {
    if (surface)
        cairo_surface_destroy(surface);
}

HeadlessFrame* HeadlessFrame::of(CFrame* frame) {
    return frame ? dynamic_cast<HeadlessFrame*>(frame->getPlatformFrame()) : nullptr;
}

void HeadlessFrame::makeSurface() {
    if (surface)
        cairo_surface_destroy(surface);
    // Rounded up and at least one pixel, so a 100.5 by 0 frame gets a 101 by 1 surface; the old
    // surface is released first.
    const int width = std::max(1, static_cast<int>(std::ceil(size.getWidth())));
    const int height = std::max(1, static_cast<int>(std::ceil(size.getHeight())));
    surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
}

CMouseEventResult HeadlessFrame::mouseDown(const CPoint& where, CButtonState state) {
    mousePosition = where;
    buttons = state;
    // A copy, since the callback takes the point by non-const reference.
    CPoint p = where;
    return callback->platformOnMouseDown(p, state);
}

CMouseEventResult HeadlessFrame::mouseMove(const CPoint& where, CButtonState state) {
    mousePosition = where;
    buttons = state;
    CPoint p = where;
    return callback->platformOnMouseMoved(p, state);
}

CMouseEventResult HeadlessFrame::mouseUp(const CPoint& where, CButtonState state) {
    mousePosition = where;
    // Clears only the released buttons from those held: with left and right held, releasing left
    // leaves right.
    buttons = buttons.getButtonState() & ~state.getButtonState();
    CPoint p = where;
    return callback->platformOnMouseUp(p, state);
}

void HeadlessFrame::click(const CPoint& where, CButtonState state) {
    mouseDown(where, state);
    mouseUp(where, state);
}

void HeadlessFrame::mouseExit() {
    CPoint p = mousePosition;
    // Back to the off-window position the frame starts with; the callback still gets the last
    // point.
    mousePosition = CPoint(-1., -1.);
    callback->platformOnMouseExited(p, 0);
}

void HeadlessFrame::pointerGrabLost() {
    callback->platformOnMouseCancel();
}

bool HeadlessFrame::wheel(const CPoint& where, float distance, CMouseWheelAxis axis, CButtonState state) {
    mousePosition = where;
    return callback->platformOnMouseWheel(where, axis, distance, state);
}

bool HeadlessFrame::keyDown(VstKeyCode key) { return callback->platformOnKeyDown(key); }
bool HeadlessFrame::keyUp(VstKeyCode key) { return callback->platformOnKeyUp(key); }

// Reports whether the press was handled; the release is sent either way.
bool HeadlessFrame::pressKey(uint8_t virtualKey, uint8_t modifiers) {
    VstKeyCode key;
    key.virt = virtualKey;
    key.modifier = modifiers;
    const bool handledDown = keyDown(key);
    keyUp(key);
    return handledDown;
}

void HeadlessFrame::typeText(const std::string& utf8) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(utf8.data());
    size_t i = 0;
    while (i < utf8.size()) {
        size_t length = utf8SequenceLength(bytes + i, utf8.size() - i);
        int32_t codePoint = 0xFFFD;
        // A zero length marks a byte that starts no valid sequence: it is sent as U+FFFD and the
        // loop skips one byte.
        if (length == 0) {
            length = 1;
        } else {
            static const unsigned char masks[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
            // The lead byte keeps its payload bits and each later byte adds six: C3 A9 gives 3 <<
            // 6 | 41 = 233, which is U+00E9.
            codePoint = bytes[i] & masks[length];
            for (size_t k = 1; k < length; ++k)
                codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        VstKeyCode key;
        key.character = codePoint;
        keyDown(key);
        keyUp(key);
        i += length;
    }
}

// The timeout is unused; each call runs exactly one step, taken off the queue first so that a step
// may queue more.
bool HeadlessFrame::waitAndProcessEvents(int) {
    if (steps.empty())
        return false;
    auto step = std::move(steps.front());
    steps.pop_front();
    SharedPointer<HeadlessFrame> self(this);  // a step may close the frame
    step();
    return true;
}

cairo_surface_t* HeadlessFrame::render() {
    cairo_t* cr = cairo_create(surface);
    // Cleared to transparent, then set back to OVER so the frame's drawing blends as usual; the
    // tooltip is drawn after the frame, on top of it.
    cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
    {
        CDrawContext context(cr, CRect(0., 0., size.getWidth(), size.getHeight()), 1.);
        callback->platformDrawRect(&context, CRect(0., 0., size.getWidth(), size.getHeight()));
        tooltip.draw(&context);
        context.endDraw();
    }
    cairo_destroy(cr);
    // The whole frame was drawn, so nothing is left invalid.
    invalid = CRect();
    return surface;
}

bool HeadlessFrame::writePNG(const std::string& path) {
    render();
    return cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS;
}

CRect HeadlessFrame::takeInvalidRect() { return std::exchange(invalid, CRect()); }

bool HeadlessFrame::getGlobalPosition(CPoint& pos) const {
    pos = size.getTopLeft();
    return true;
}

bool HeadlessFrame::setSize(const CRect& newSize) {
    size = newSize;
    makeSurface();
    invalidRect(CRect(0., 0., size.getWidth(), size.getHeight()));
    return true;
}

bool HeadlessFrame::getSize(CRect& out) const {
    out = size;
    return true;
}

bool HeadlessFrame::getCurrentMousePosition(CPoint& where) const {
    where = mousePosition;
    return true;
}

bool HeadlessFrame::getCurrentMouseButtons(CButtonState& state) const {
    state = buttons;
    return true;
}

bool HeadlessFrame::setMouseCursor(CCursorType type) {
    cursor = type;
    return true;
}

bool HeadlessFrame::invalidRect(const CRect& rect) {
    // Keeps the bounding box: (0, 0, 10, 10) then (20, 5, 30, 15) gives (0, 0, 30, 15).
    if (invalid.isEmpty())
        invalid = rect;
    else
        invalid = CRect(std::min(invalid.left, rect.left), std::min(invalid.top, rect.top),
                        std::max(invalid.right, rect.right), std::max(invalid.bottom, rect.bottom));
    return true;
}

bool HeadlessFrame::showTooltip(const CRect& rect, const char* utf8Text) {
    // Null text shows as empty; the frame's bounds are passed as the area the tooltip is placed
    // in.
    tooltip.show(rect, utf8Text ? utf8Text : "", CRect(0., 0., size.getWidth(), size.getHeight()));
    invalidRect(tooltip.getBounds());
    return true;
}

bool HeadlessFrame::hideTooltip() {
    // Invalidated before hide, while the tooltip still has its bounds.
    invalidRect(tooltip.getBounds());
    tooltip.hide();
    return true;
}

void HeadlessFrame::setClipboardText(ClipboardSelection which, const std::string& utf8Text) {
    (which == ClipboardSelection::kPrimary ? primary : clipboard) = utf8Text;
}

bool HeadlessFrame::requestClipboardText(ClipboardSelection which, IClipboardReceiver* receiver) {
    if (!receiver)
        return false;
    // Only one receiver is pending at a time: a newer request replaces the older one, which is
    // never answered. Without a hold, the request is answered within this call.
    clipboardReceiver = receiver;
    requested = which;
    if (!clipboardHeld)
        answerClipboardRequest();
    return true;
}

void HeadlessFrame::cancelClipboardRequest(IClipboardReceiver* receiver) {
    if (clipboardReceiver == receiver)
        clipboardReceiver = nullptr;
}

bool HeadlessFrame::answerClipboardRequest() {
    // Taken before the callback, so the receiver may ask again from inside it; an empty selection
    // still counts as answered, with no call.
    IClipboardReceiver* receiver = std::exchange(clipboardReceiver, nullptr);
    if (!receiver)
        return false;
    const std::string& text = requested == ClipboardSelection::kPrimary ? primary : clipboard;
    if (!text.empty())
        receiver->clipboardTextReceived(text);
    return true;
}

}  // namespace VSTGUI
