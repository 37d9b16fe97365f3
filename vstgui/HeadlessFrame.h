// VSTGUI subset: the platform frame without a window. It draws the frame into a cairo image
// surface and takes scripted mouse, wheel and key input in platform view coordinates.
#pragma once

#include "vstgui/CFrame.h"
#include "vstgui/IPlatformFrame.h"
#include "vstgui/Tooltip.h"

#include <cairo.h>
#include <deque>
#include <functional>
#include <string>

namespace VSTGUI {

class HeadlessFrame : public IPlatformFrame {
public:
    HeadlessFrame(IPlatformFrameCallback* callback, const CRect& size);
    ~HeadlessFrame() override;

    // The headless platform frame of an open frame, else null.
    static HeadlessFrame* of(CFrame* frame);

    CMouseEventResult mouseDown(const CPoint& where, CButtonState buttons = kLButton);
    CMouseEventResult mouseMove(const CPoint& where, CButtonState buttons = 0);
    CMouseEventResult mouseUp(const CPoint& where, CButtonState buttons = kLButton);
    // Press and release at the same point.
    void click(const CPoint& where, CButtonState buttons = kLButton);
    void mouseExit();
    // The window loses the pointer during a press (a grab ends, the window is hidden): the
    // press is cancelled. The buttons polled stay as they are: the hand may still hold them.
    void pointerGrabLost();
    bool wheel(const CPoint& where, float distance, CMouseWheelAxis axis = kMouseWheelAxisY,
               CButtonState buttons = 0);
    bool keyDown(VstKeyCode key);
    bool keyUp(VstKeyCode key);
    // A key press and release of a virtual key with modifiers.
    bool pressKey(uint8_t virtualKey, uint8_t modifiers = 0);
    // Types every code point of the UTF-8 text as a key press and release.
    void typeText(const std::string& utf8);

    // Scripted input for a nested event loop (a modal prompt waiting for its answer): each
    // waitAndProcessEvents runs the next step; with none left it answers false.
    void queueStep(std::function<void()> step) { steps.push_back(std::move(step)); }
    size_t getQueuedSteps() const { return steps.size(); }

    // Draws the whole frame and the tooltip; the surface belongs to this object.
    cairo_surface_t* render();
    bool writePNG(const std::string& path);
    // The union of the areas invalidated since the last call, then cleared.
    CRect takeInvalidRect();
    const Tooltip& getTooltip() const { return tooltip; }
    CCursorType getCursor() const { return cursor; }
    void setMousePosition(const CPoint& where) { mousePosition = where; }

    bool getGlobalPosition(CPoint& pos) const override;
    bool setSize(const CRect& newSize) override;
    bool getSize(CRect& size) const override;
    bool getCurrentMousePosition(CPoint& where) const override;
    bool getCurrentMouseButtons(CButtonState& buttons) const override;
    bool setMouseCursor(CCursorType type) override;
    bool invalidRect(const CRect& rect) override;
    bool showTooltip(const CRect& rect, const char* utf8Text) override;
    bool hideTooltip() override;
    void* getPlatformRepresentation() const override { return surface; }
    PlatformType getPlatformType() const override { return PlatformType::kHeadless; }
    bool waitAndProcessEvents(int timeoutMs) override;

    // The clipboard double: the text each selection holds (empty: nothing to paste). A request
    // is answered at once, or, with answers held, by answerClipboardRequest.
    void setClipboardText(ClipboardSelection which, const std::string& utf8Text);
    void holdClipboardAnswers(bool hold) { clipboardHeld = hold; }
    // Answers the pending request; false when there is none.
    bool answerClipboardRequest();
    bool requestClipboardText(ClipboardSelection which, IClipboardReceiver* receiver) override;
    void cancelClipboardRequest(IClipboardReceiver* receiver) override;

private:
    void makeSurface();

    IPlatformFrameCallback* callback;
    CRect size;
    cairo_surface_t* surface = nullptr;
    CRect invalid;
    CPoint mousePosition{-1., -1.};
    CButtonState buttons;
    CCursorType cursor = kCursorDefault;
    Tooltip tooltip;
    std::deque<std::function<void()>> steps;
    std::string clipboard;
    std::string primary;
    bool clipboardHeld = false;
    IClipboardReceiver* clipboardReceiver = nullptr;
    ClipboardSelection requested = ClipboardSelection::kClipboard;
};

}  // namespace VSTGUI
