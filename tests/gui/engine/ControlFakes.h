// Test doubles for the controls: a peer, a container and an editor shell that record what the
// controls ask of them, and a drawing context that records the drawing calls that matter.
#pragma once

#include "gui/engine/ZYQBaseControl.h"
#include "gui/engine/ZYQBaseEditor.h"
#include "gui/engine/ZYQEngineScrollTextPanel.h"
#include "gui/engine/ZYQEngineTextEdit.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQViewContainer.h"

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace fakes {

using Log = std::vector<std::string>;

// Formats with the stream's default six significant digits, so 1 prints as "1", 0.25 as "0.25" and
// 1/3 as "0.333333". Expected log strings are written in that form.
inline std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// A peer of every kind at once; every call it receives lands in the log.
class RecordingPeer : public ZYQEngineTextEdit, public ZYQEngineScrollTextPanel {
public:
    // The log is held by reference, so the caller's Log must outlive the peer.
    explicit RecordingPeer(Log& log) : log(log) {}

    // ZYQEngineView (both interface paths lead here)
    void redraw() override { log.push_back("redraw"); }
    void invalid() override { log.push_back("invalid"); }
    // Logs the value the control holds at the moment it reports, read live through controlValue
    // rather than passed in.
    void valueChanged() override { log.push_back("valueChanged " + number(controlValue())); }
    void beginEdit() override { log.push_back("begin"); }
    void endEdit() override { log.push_back("end"); }
    void setTooltip(const char* text) override { log.push_back(std::string("tooltip ") + (text ? text : "null")); }
    void setHint(const char* text) override { log.push_back(std::string("hint ") + (text ? text : "null")); }
    // A value pushed to the peer is logged under its own name, so it stays distinct from
    // valueChanged, which the control raises.
    void setValue(double value) override { log.push_back("setValue " + number(value)); }
    void setViewSize(const ZYQRect& r) override { log.push_back("size " + rectText(r)); }
    void setTag(int32_t tag) override { log.push_back("tag " + std::to_string(tag)); }
    void setMouseableArea(const ZYQRect& r) override { log.push_back("mouseable " + rectText(r)); }
    void setVisible(bool v) override { log.push_back(v ? "visible" : "invisible"); }
    void setCursor(int32_t kind) override { log.push_back("cursor " + std::to_string(kind)); }

    // ZYQEngineTextEdit
    void setText(const char* text) override { log.push_back(std::string("text ") + (text ? text : "null")); }
    // Always empty. Together with isEditing always returning false, the control never sees text or
    // an active edit coming from the peer.
    const char* getText() override { return ""; }
    void setFont(ZYQFont* font) override { log.push_back("font " + number(font ? font->getSize() : 0.)); }
    void setFontColor(const ZYQColor&) override { log.push_back("fontColor"); }
    void takeFocus() override {}
    bool isEditing() override { return false; }
    void setEditFontColor(const ZYQColor&) override {}
    void setEditOffset(double, double) override {}
    void setWheelSteps(int64_t) override {}
    void setStyle(int32_t style) override { log.push_back("style " + std::to_string(style)); }

    // ZYQEngineScrollTextPanel
    void addLine(const char* text, ZYQFont*, const ZYQColor&, int32_t, double) override {
        // Unlike setText, this logs text without a null check, so callers must pass a string.
        log.push_back(std::string("line ") + text);
    }
    void clearLines() override { log.push_back("clearLines"); }
    void setLineSpacing(double) override {}
    void setMargins(double, double) override {}
    void setScrollbarStyle(int32_t) override {}
    void setScrollbarDrawMode(int32_t) override {}
    void setScrollbarWidth(double) override {}
    void setScrollbarDrawer(IZYQScrollbarDrawer*) override {}
    void scrollTo(double) override {}

    // Renders left,top,right,bottom through number(). The container, the draw context and the
    // tests' expected strings all share this form.
    static std::string rectText(const ZYQRect& r) {
        return number(r.left) + "," + number(r.top) + "," + number(r.right) + "," + number(r.bottom);
    }

    Log& log;

private:
    // Reads the control through the text-edit base, the one attachPeer fills. Returns -1 when
    // nothing is attached, so an unattached report logs "valueChanged -1".
    double controlValue() const { return ZYQEngineTextEdit::control ? ZYQEngineTextEdit::control->getValue() : -1.; }
};

// Gives the control a recording peer (through the text-edit path); the returned peer owns the control.
inline std::unique_ptr<RecordingPeer> attachPeer(ZYQBaseControl* control, Log& log) {
    auto peer = std::make_unique<RecordingPeer>(log);
    // The cast picks the text-edit path of the two inherited interfaces for attachControl.
    static_cast<ZYQEngineTextEdit*>(peer.get())->attachControl(control);
    return peer;
}

// A container that gives every added control a recording peer and owns those peers.
class FakeContainer : public ZYQViewContainer {
public:
    FakeContainer(ZYQMasterGraphicalEngine* engine, const ZYQRect& rect, Log& log)
        : ZYQViewContainer(engine), rect(rect), log(log) {}

    void setViewSize(const ZYQRect& r) override {
        rect = r;
        log.push_back("layer size " + RecordingPeer::rectText(r));
    }
    ZYQRect getViewSize() override { return rect; }
    void setBackgroundId(int32_t) override {}
    void setBackground(ZYQBitmap*) override {}
    void setBackgroundColor(const ZYQColor* c) override { background = *c; }
    void setOverlayColor(const ZYQColor*) override {}
    void setAlphaValue(float) override {}
    void setMouseEnabled(bool) override {}
    void setMouseableArea(const ZYQRect&) override {}
    bool isAttached() override { return false; }
    void setContinuousRedraw(bool) override {}
    // A null control is refused. A control that already has an engine view keeps it; otherwise it
    // gets a fresh recording peer stored in peers. Every accepted control gets this container as
    // owner and is appended to controls in insertion order, which the menu tests read to check
    // that the catcher precedes the menu.
    bool addView(ZYQBaseControl* control) override {
        if (!control)
            return false;
        if (!control->getEngineView())
            peers.push_back(attachPeer(control, log));
        control->setOwner(this);
        controls.push_back(control);
        return true;
    }
    // Only clears the owner. The control stays in controls and its peer stays in peers.
    bool removeView(ZYQBaseControl* control) override {
        control->setOwner(nullptr);
        return true;
    }
    int32_t getTagAt(const ZYQPoint&, bool) override { return -1; }
    bool addChildContainer(ZYQViewContainer*) override { return false; }
    bool removeChildContainer(ZYQViewContainer*) override { return false; }
    bool setViewZOrder(ZYQBaseControl*, uint8_t) override { return false; }
    bool setChildContainerZOrder(ZYQViewContainer*, uint8_t) override { return false; }
    // Takes the drawer and deletes it at once, so no custom drawing ever runs.
    void setCustomDraw(IZYQCustomDraw* drawer) override { delete drawer; }

    ZYQRect rect;
    // Opaque white by default, so a test that reads alpha 0 knows setBackgroundColor was called.
    ZYQColor background = makeZYQColor(1, 1, 1, 1);
    std::vector<ZYQBaseControl*> controls;
    // Each peer owns the control it attached, so destroying the container deletes those controls.
    std::vector<std::unique_ptr<RecordingPeer>> peers;
    Log& log;
};

// Ignores every call. The tests use it only as a product editor the engine can hand out.
class FakeEditor : public ZYQBaseEditor {
public:
    void open() override {}
    void close() override {}
    void setParameter(int32_t, double) override {}
    void valueChanged(int32_t, double) override {}
};

// The editor shell as the controls see it; containers it makes are its own.
class RecordingEngine : public ZYQMasterGraphicalEngine {
public:
    explicit RecordingEngine(Log& log) : log(log) {}

    void setBackgroundId(int32_t) override {}
    void setBackground(ZYQBitmap*) override {}
    void addView(ZYQViewContainer*) override {}
    void removeView(ZYQViewContainer*) override {}
    // Both modal calls log and report success, so the log shows where a menu opens and closes its
    // modal view.
    bool beginModalView(ZYQViewContainer*) override {
        log.push_back("beginModal");
        return true;
    }
    bool endModalView() override {
        log.push_back("endModal");
        return true;
    }
    // Logs the rect, then keeps the container, so the engine owns it and the returned pointer
    // lives as long as the engine.
    ZYQViewContainer* createViewContainer(const ZYQRect& rect) override {
        log.push_back("createContainer " + RecordingPeer::rectText(rect));
        containers.push_back(std::make_unique<FakeContainer>(this, rect, log));
        return containers.back().get();
    }
    bool isChild(ZYQViewContainer*, bool) override { return false; }
    bool openFloatingWindow(ZYQViewContainer*, const ZYQFloatingWindowConfig*, IZYQFloatingWindowListener*,
                            const ZYQPoint&) override {
        return false;
    }
    bool closeFloatingWindow(ZYQViewContainer*) override { return false; }
    bool isFloatingWindowOpen(ZYQViewContainer*) override { return false; }
    bool runFileSelector(const char*, const char*, const char*, const char*, char*, uint32_t) override {
        return false;
    }
    double getZoom() override { return 1.; }
    ZYQBitmap* createBitmap(int32_t, int32_t) override { return nullptr; }
    // Reports whatever the test stored in mouse, which the menu tests set to the press point
    // before the handler reads it.
    void getMousePosition(ZYQPoint* where) override { *where = mouse; }
    int32_t getMouseButtons() override { return 0; }
    // Writes the same global that KnobModeGuard resets to 0.
    void setKnobMode(int32_t mode) override { gKnobMode = mode; }
    void editParameter(int32_t, double) override {}
    void beginEdit(int32_t tag) override { log.push_back("engine begin " + std::to_string(tag)); }
    void endEdit(int32_t tag) override { log.push_back("engine end " + std::to_string(tag)); }
    void setSize(int32_t, int32_t) override {}
    void holdResize(bool) override {}
    void invalidate() override {}
    ZYQBaseParametersController* getParametersController() override { return nullptr; }
    // Null unless a test assigns productEditor. The menu tests show the layer then falls back to
    // 1920x1080.
    ZYQBaseEditor* getProductEditor() override { return productEditor; }
    bool setFrameOrigin(double, double) override { return false; }
    bool getFrameGlobalPosition(double*, double*) override { return false; }
    void attachPresetNameControl(ZYQViewContainer*, ZYQBaseControl*) override {}
    void setDirty(bool) override {}

    Log& log;
    ZYQPoint mouse;
    ZYQBaseEditor* productEditor = nullptr;
    // Destroyed in reverse: containers made later (layers) go first.
    std::vector<std::unique_ptr<FakeContainer>> containers;
};

// A font made by the test's font maker; deletes itself at its last release.
class FakeFont : public ZYQFont {
public:
    // hasName records whether a name was given, so getName can return nullptr for a font made
    // without one while name still holds a valid empty std::string.
    FakeFont(const char* name, int32_t style, double size) : name(name ? name : ""), hasName(name), style(style), size(size) {}
    void retain() override { ++references; }
    // Construction counts as one reference. The release that brings the count to zero deletes the
    // object, so nothing may touch it afterwards.
    void release() override {
        if (--references == 0)
            delete this;
    }
    const char* getName() override { return hasName ? name.c_str() : nullptr; }
    double getSize() override { return size; }
    int32_t getStyle() override { return style; }

    std::string name;
    bool hasName;
    int32_t style;
    double size;
    int32_t references = 1;
};

// The caller receives the single initial reference and frees the font by calling release.
inline ZYQFont* makeFakeFont(const char* name, int32_t style, double size) { return new FakeFont(name, style, size); }

// A bitmap of a given size that counts its references.
class FakeBitmap : public ZYQBitmap {
public:
    FakeBitmap(double width, double height) : width(width), height(height) {}
    void retain() override { ++references; }
    // Only counts and never deletes. The bitmap lives on the test's stack, and its reference count
    // stays readable for checks.
    void release() override { --references; }
    double getWidth() override { return width; }
    double getHeight() override { return height; }
    ZYQBitmapPixelAcces* createPixelAccess(bool) override { return nullptr; }

    double width;
    double height;
    int32_t references = 1;
};

}  // namespace fakes
