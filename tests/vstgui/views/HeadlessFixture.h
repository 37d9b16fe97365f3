// A headless frame for view tests, and a view that records the events it receives.
#pragma once

#include "vstgui/CDrawContext.h"
#include "vstgui/CFrame.h"
#include "vstgui/HeadlessFrame.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ZYQsonics::Testing {

class HeadlessFrameTest : public ::testing::Test {
protected:
    // Creates the frame with no parent and opens it on the headless platform. An ASSERT that fails
    // here returns from this void helper, so a test that cannot open a frame stops with platform
    // still null. The default 400 x 300 size is relied on elsewhere: points such as 399,299 lie
    // inside the frame but outside every test view.
    void openFrame(const VSTGUI::CRect& size = VSTGUI::CRect(0, 0, 400, 300)) {
        frame = new VSTGUI::CFrame(size, nullptr);
        ASSERT_TRUE(frame->open(nullptr, VSTGUI::PlatformType::kHeadless));
        platform = VSTGUI::HeadlessFrame::of(frame);
        ASSERT_NE(platform, nullptr);
    }
    void SetUp() override { openFrame(); }
    // Closes only when the frame pointer is still set; a test that closes the frame itself must
    // null the pointer first.
    void TearDown() override {
        if (frame)
            frame->close();
    }

    // Outlives the frame, which still reports mouse exits when it closes.
    std::vector<std::string> log;
    VSTGUI::CFrame* frame = nullptr;
    VSTGUI::HeadlessFrame* platform = nullptr;
};

// Records mouse events with the point it got; answers with a configurable result.
class RecordingView : public VSTGUI::CView {
public:
    // The log is not owned and may be null, in which case events only update lastPoint; each entry
    // reads "name:event", e.g. "a:down".
    RecordingView(const VSTGUI::CRect& size, std::vector<std::string>* log = nullptr, std::string name = "view")
        : CView(size), log(log), name(std::move(name)) {}

    VSTGUI::CMouseEventResult onMouseDown(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override {
        record("down", where, buttons);
        // A test sets downResult to choose how the view answers a press; the other handlers always
        // report the event as handled.
        return downResult;
    }
    VSTGUI::CMouseEventResult onMouseMoved(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override {
        record("moved", where, buttons);
        return VSTGUI::kMouseEventHandled;
    }
    VSTGUI::CMouseEventResult onMouseUp(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override {
        record("up", where, buttons);
        return VSTGUI::kMouseEventHandled;
    }
    VSTGUI::CMouseEventResult onMouseEntered(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override {
        record("entered", where, buttons);
        return VSTGUI::kMouseEventHandled;
    }
    VSTGUI::CMouseEventResult onMouseExited(VSTGUI::CPoint& where, const VSTGUI::CButtonState& buttons) override {
        record("exited", where, buttons);
        return VSTGUI::kMouseEventHandled;
    }
    bool onWheel(const VSTGUI::CPoint& where, const VSTGUI::CMouseWheelAxis&, const float& distance,
                 const VSTGUI::CButtonState& buttons) override {
        // The distance is truncated toward zero, so a wheel of 1.f logs "wheel1" and -1.f logs
        // "wheel-1".
        record("wheel" + std::to_string(static_cast<int>(distance)), where, buttons);
        return true;
    }
    void draw(VSTGUI::CDrawContext* context) override {
        context->setFillColor(color);
        context->drawRect(getViewSize(), VSTGUI::kDrawFilled);
        setDirty(false);
    }

    VSTGUI::CMouseEventResult downResult = VSTGUI::kMouseEventHandled;
    VSTGUI::CColor color = VSTGUI::kRedCColor;
    VSTGUI::CPoint lastPoint;
    std::vector<std::string>* log;
    std::string name;

private:
    // The button state is ignored; tests check only the event name, its order, and the point the
    // view received.
    void record(const std::string& what, const VSTGUI::CPoint& where, const VSTGUI::CButtonState&) {
        lastPoint = where;
        if (log)
            log->push_back(name + ":" + what);
    }
};

// Counts the views that were destroyed.
class CountedView : public VSTGUI::CView {
public:
    // deaths refers to a counter owned by the test, which must outlive the view because the
    // destructor increments it.
    CountedView(const VSTGUI::CRect& size, int& deaths) : CView(size), deaths(deaths) {}
    ~CountedView() override { ++deaths; }

private:
    int& deaths;
};

}  // namespace ZYQsonics::Testing
