// Test fixture for the product panel: a headless frame with the real engine containers, under an
// editor shell that records what the panel asks of it. Value changes of the peers reach the panel
// the way the shell passes them on; GUI messages sent through editParameter come back to the
// panel as the controller would echo them, when echo is on.
#pragma once

#include "gui/adapters/CZYQViewContainer.h"
#include "gui/adapters/CZYQViewContainerWrapper.h"
#include "gui/engine/ZYQBaseControl.h"
#include "gui/engine/ZYQEngineView.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/product/ZYQLumentaEditor.h"
#include "vstgui/CFrame.h"
#include "vstgui/HeadlessFrame.h"
#include "vstgui/VSTGUIEditorInterface.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace panel {

using Log = std::vector<std::string>;

inline std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Plays the editor shell in three roles: the graphical engine the panel calls, the listener that
// receives peer value changes, and the editor interface that hands VSTGUI its frame. Each request
// from the panel is appended to log.
class PanelEngine : public ZYQMasterGraphicalEngine,
                    public VSTGUI::IControlListener,
                    public VSTGUI::VSTGUIEditorInterface {
public:
    // Each container made in createViewContainer keeps the reference it was created with until
    // now. This body drops it before the wrappers themselves are destroyed.
    ~PanelEngine() override {
        for (auto& wrapper : wrappers) {
            if (wrapper->getContainer())
                wrapper->getContainer()->forget();
        }
    }

    // The index of the container in the order the panel made them.
    int indexOf(ZYQViewContainer* container) const {
        for (size_t i = 0; i < wrappers.size(); ++i) {
            if (wrappers[i].get() == container)
                return static_cast<int>(i);
        }
        // -1 marks a container not made by this engine, and it would show up in the log as
        // "addView -1".
        return -1;
    }

    void setBackgroundId(int32_t id) override { log.push_back("setBackgroundId " + std::to_string(id)); }
    void setBackground(ZYQBitmap* bitmap) override { log.push_back(bitmap ? "setBackground" : "setBackground null"); }
    void addView(ZYQViewContainer* container) override {
        log.push_back("addView " + std::to_string(indexOf(container)));
        // The cast holds only for containers from createViewContainer, which are all wrappers.
        auto* view = static_cast<ZsonicsWrapper*>(container)->getContainer();
        // The frame takes over the reference it is given, so one more is taken here. This leaves
        // the creation reference for the destructor to drop.
        view->remember();
        frame->addView(view);
    }
    void removeView(ZYQViewContainer* container) override {
        log.push_back("removeView " + std::to_string(indexOf(container)));
        // true lets the frame drop the reference it took in addView.
        frame->removeView(static_cast<ZsonicsWrapper*>(container)->getContainer(), true);
    }
    // Modal views, floating windows and the file selector all report failure, so the panel's paths
    // for them do nothing here.
    bool beginModalView(ZYQViewContainer*) override { return false; }
    bool endModalView() override { return false; }
    ZYQViewContainer* createViewContainer(const ZYQRect& r) override {
        log.push_back("createViewContainer " + number(r.left) + "," + number(r.top) + "," + number(r.right) + "," +
                      number(r.bottom));
        // Without a frame the request is still logged, but no container exists, and the panel has
        // to cope with the null result.
        if (!frame)
            return nullptr;
        auto* view = new ZYQsonics::CZYQViewContainer(VSTGUI::CRect(r.left, r.top, r.right, r.bottom));
        // wrappers keeps creation order, so indexOf numbers containers as they were made.
        wrappers.push_back(std::make_unique<ZsonicsWrapper>(this, view, this));
        return wrappers.back().get();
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
    void getMousePosition(ZYQPoint* where) override { *where = {}; }
    int32_t getMouseButtons() override { return 0; }
    void setKnobMode(int32_t mode) override {
        // The knob mode goes into the global gKnobMode, which the layout test reads back.
        gKnobMode = mode;
        log.push_back("setKnobMode " + std::to_string(mode));
    }
    void editParameter(int32_t id, double value) override {
        log.push_back("editParameter " + std::to_string(id) + " " + number(value));
        // With echo on, a GUI message returns to the panel the way the controller would echo it.
        // It is off by default, so messages are only logged.
        if (echo && panel)
            panel->setParameter(id, value);
    }
    void beginEdit(int32_t) override {}
    void endEdit(int32_t) override {}
    void setSize(int32_t width, int32_t height) override {
        // The size is only logged; the frame keeps its size.
        log.push_back("setSize " + std::to_string(width) + " " + std::to_string(height));
    }
    void holdResize(bool) override {}
    void invalidate() override {}
    ZYQBaseParametersController* getParametersController() override { return nullptr; }
    // This is null until SetUp connects the editor, and again after TearDown.
    ZYQBaseEditor* getProductEditor() override { return panel; }
    bool setFrameOrigin(double, double) override { return false; }
    bool getFrameGlobalPosition(double*, double*) override { return false; }
    void attachPresetNameControl(ZYQViewContainer*, ZYQBaseControl*) override {}
    void setDirty(bool) override {}

    // The shell passes every value change of a panel control on to the panel.
    void valueChanged(VSTGUI::CControl* control) override {
        // The null check drops value changes that arrive after TearDown has cut off the panel.
        if (panel)
            panel->valueChanged(control->getTag(), control->getValue());
    }
    VSTGUI::CFrame* getFrame() const override { return frame; }

    using ZsonicsWrapper = ZYQsonics::CZYQViewContainerWrapper;
    Log log;
    bool echo = false;
    VSTGUI::CFrame* frame = nullptr;
    ZYQBaseEditor* panel = nullptr;
    std::vector<std::unique_ptr<ZsonicsWrapper>> wrappers;
};

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The frame is created headless at the panel's normal size of 814 by 183, with the engine
        // as its editor interface.
        frame = new VSTGUI::CFrame(VSTGUI::CRect(0, 0, 814, 183), &engine);
        // If the frame cannot open, the assertion ends SetUp and the test does not run.
        ASSERT_TRUE(frame->open(nullptr, VSTGUI::PlatformType::kHeadless));
        // The frame is connected before the editor is created, so that createViewContainer can
        // make containers once the panel opens.
        engine.frame = frame;
        editor.reset(createProductEditor(&engine));
        engine.panel = editor.get();
        panel = static_cast<ZYQLumentaEditor*>(editor.get());
    }
    void TearDown() override {
        // The editor is closed while engine.panel is still set, then cut off so that later value
        // changes are dropped. The frame is closed last.
        editor->close();
        engine.panel = nullptr;
        if (frame)
            frame->close();
    }

    // Clearing the log after open leaves only the calls that the test itself causes.
    void openPanel() {
        panel->open();
        engine.log.clear();
    }
    ZYQsonics::CZYQViewContainer* viewOf(ZYQViewContainer* container) {
        return static_cast<ZYQsonics::CZYQViewContainerWrapper*>(container)->getContainer();
    }
    // The engine controls of the container's peers, in the container's order.
    std::vector<ZYQBaseControl*> controlsOf(ZYQViewContainer* container) {
        std::vector<ZYQBaseControl*> controls;
        for (VSTGUI::CView* view : viewOf(container)->getChildren()) {
            auto* peer = dynamic_cast<ZYQEngineView*>(view);
            // Children that are not engine peers give null, so indexes still match the container's
            // order.
            controls.push_back(peer ? peer->control : nullptr);
        }
        return controls;
    }

    PanelEngine engine;
    VSTGUI::CFrame* frame = nullptr;
    std::unique_ptr<ZYQBaseEditor> editor;
    ZYQLumentaEditor* panel = nullptr;
};

}  // namespace panel
