// Test fixture for peers: a headless frame whose editor and control listener record every edit
// and value change, an engine container at its top-left corner, and a control that counts its
// own destruction and records the mouse events it receives.
#pragma once

#include "gui/adapters/CZYQViewContainer.h"
#include "gui/adapters/CZYQViewContainerWrapper.h"
#include "gui/engine/ZYQBaseControl.h"
#include "vstgui/CFrame.h"
#include "vstgui/HeadlessFrame.h"
#include "vstgui/VSTGUIEditorInterface.h"

#include <gtest/gtest.h>

#include <cairo.h>
#include <string>
#include <vector>

namespace peers {

using Log = std::vector<std::string>;

// Serves both as the frame's editor and as the control listener. Each callback appends the event
// name and the control's tag to the shared log, for example "begin 60".
class RecordingListener : public VSTGUI::IControlListener, public VSTGUI::VSTGUIEditorInterface {
public:
    explicit RecordingListener(Log& log) : log(log) {}
    void valueChanged(VSTGUI::CControl* c) override { log.push_back("valueChanged " + std::to_string(c->getTag())); }
    void controlBeginEdit(VSTGUI::CControl* c) override { log.push_back("begin " + std::to_string(c->getTag())); }
    void controlEndEdit(VSTGUI::CControl* c) override { log.push_back("end " + std::to_string(c->getTag())); }
    void controlTagWillChange(VSTGUI::CControl* c) override {
        log.push_back("tagWill " + std::to_string(c->getTag()));
    }
    void controlTagDidChange(VSTGUI::CControl* c) override { log.push_back("tagDid " + std::to_string(c->getTag())); }
    VSTGUI::CFrame* getFrame() const override { return frame; }

    // Refers to the fixture's log, which the fixture declares before the listener so it is built
    // before this reference is bound.
    Log& log;
    // Set by the fixture only after the frame has opened.
    VSTGUI::CFrame* frame = nullptr;
};

// A minimal engine control. It counts its own destruction in a caller's counter, records mouse
// events when given a log, and fills its rectangle with its colour when drawn.
class CountedControl : public ZYQBaseControl {
public:
    CountedControl(const ZYQRect& rect, int32_t tag, int& deaths, Log* log = nullptr,
                   ZYQViewKind kind = kZYQViewKnob)
        : ZYQBaseControl(rect, tag, nullptr, kind), deaths(deaths), log(log) {}
    ~CountedControl() override { ++deaths; }

    // Tests set downResult to change what a press returns.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override {
        record("down", where, buttons);
        return downResult;
    }
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override {
        record("moved", where, buttons);
        return kZYQMouseHandled;
    }
    // The release is recorded, then passed to the base control, which decides the result.
    int32_t onMouseUp(const ZYQPoint& where, const int32_t& buttons) override {
        record("up", where, buttons);
        return ZYQBaseControl::onMouseUp(where, buttons);
    }
    bool onWheel(const ZYQPoint& where, float, const int32_t& buttons) override {
        record("wheel", where, buttons);
        return true;
    }
    void draw(ZYQDrawContext* context) override {
        context->setFillColor(color);
        context->drawRect(viewRect, kZYQDrawFilled);
    }

    int32_t downResult = kZYQMouseHandled;
    ZYQColor color = makeZYQColor(255, 0, 0);

private:
    // Each entry reads like "down 20,20 4": the event, the point truncated to whole numbers, then
    // the button flags.
    void record(const char* what, const ZYQPoint& where, int32_t buttons) {
        if (log)
            log->push_back(std::string(what) + " " + std::to_string(static_cast<int>(where.x)) + "," +
                           std::to_string(static_cast<int>(where.y)) + " " + std::to_string(buttons));
    }
    // Shared with the fixture, so destructions are counted even after the control itself is gone.
    int& deaths;
    Log* log;
};

class PeerTest : public ::testing::Test {
protected:
    // The frame opens headless before listener.frame and the platform are taken from it. The root
    // container is then added to the frame, so views added to root are drawn.
    void SetUp() override {
        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 200, 150), &listener);
        ASSERT_TRUE(frame->open(nullptr, VSTGUI::PlatformType::kHeadless));
        listener.frame = frame;
        platform = VSTGUI::HeadlessFrame::of(frame);
        root = makeContainer(VSTGUI::CRect(0, 0, 200, 150));
        frame->addView(root->getContainer());
    }
    // The frame closes before the wrappers are deleted, so the views go while their wrappers still
    // exist.
    void TearDown() override {
        if (frame)
            frame->close();
        for (auto* wrapper : wrappers)
            delete wrapper;
    }

    // A wrapper over a new container; the container is the test's to add or release.
    ZYQsonics::CZYQViewContainerWrapper* makeContainer(const VSTGUI::CRect& rect) {
        // The transparent background lets only the children and custom drawing show. The wrapper
        // is kept for TearDown to delete, but the container is not added anywhere.
        auto* container = new ZYQsonics::CZYQViewContainer(rect);
        container->setBackgroundColor(VSTGUI::CColor(0, 0, 0, 0));
        wrappers.push_back(new ZYQsonics::CZYQViewContainerWrapper(nullptr, container, &listener));
        return wrappers.back();
    }

    // Red, green, blue and alpha of the pixel at (x, y) after drawing the whole frame.
    VSTGUI::CColor pixel(int x, int y) {
        // Each read renders the whole frame again and flushes it, so the data reflects every
        // change made before the call.
        cairo_surface_t* surface = platform->render();
        cairo_surface_flush(surface);
        const auto* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        // Row y starts at y * stride bytes, and each pixel is one 4-byte word in cairo's ARGB32
        // layout, read as alpha, red, green and blue from the high byte down.
        const uint32_t p = *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4);
        return VSTGUI::CColor((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF, (p >> 24) & 0xFF);
    }

    // Written by the listener. Tests clear it to ignore what setup caused.
    Log log;
    // Deaths of controls that live until the frame closes after the test body.
    int deaths = 0;
    RecordingListener listener{log};
    VSTGUI::CFrame* frame = nullptr;
    // The headless frame drives clicks, keys, the wheel, the clipboard and rendering.
    VSTGUI::HeadlessFrame* platform = nullptr;
    // The top container, covering the whole frame, to which tests add their views.
    ZYQsonics::CZYQViewContainerWrapper* root = nullptr;
    std::vector<ZYQsonics::CZYQViewContainerWrapper*> wrappers;
};

}  // namespace peers
