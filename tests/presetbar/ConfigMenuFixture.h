// A preset bar built on recording doubles of the editor shell: the GUI messages it sends, the
// containers it adds and removes, a parameters controller with an update checker that answers
// from memory, and preferences and an opener of the test's own.
#pragma once

#include "BarDrawRecorder.h"
#include "FakeParameters.h"

#include "controller/BaseParametersController.h"
#include "gui/engine/ZYQViewContainer.h"
#include "platform/MemoryPreferencesStore.h"
#include "platform/Platform.h"
#include "presets/Preferences.h"
#include "presetbar/PresetBarConfigMenu.h"
#include "presetbar/PresetBarNewsMenu.h"
#include "presetbar/ZYQPresetBar.h"
#include "update/ResultCache.h"
#include "update/UpdateChecker.h"
#include "update/UpdatePreferences.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace config_test {

// Answers every request with `body`, or fails.
class MemoryHttpsClient : public ZYQHttpsClient {
public:
    std::string body;
    bool fail = false;
    int calls = 0;

protected:
    bool transfer(ZYQFetchControl&, const char*, char* buffer, size_t limit, int64_t* bodyLength,
                  ZYQHttpFetchStatus* status, int32_t, const char*) override {
        ++calls;
        if (fail || body.size() > limit) {
            setFetchFailure(status, 404, "unexpected http status");
            return false;
        }
        std::memcpy(buffer, body.data(), body.size());
        *bodyLength = static_cast<int64_t>(body.size());
        status->ok = true;
        return true;
    }
};

class FixedClock : public ZYQWallClock {
public:
    double secondsSince1970() const override { return now; }
    double now = 1.8e9;
};

// A peer that also records where its text was scrolled to.
class ScrollingPeer : public fakes::RecordingPeer {
public:
    using RecordingPeer::RecordingPeer;
    void scrollTo(double y) override { log.push_back("scroll " + fakes::number(y)); }
};

// Keeps its custom drawer until it is destroyed, as the editor's containers do.
class PanelContainer : public fakes::FakeContainer {
public:
    using FakeContainer::FakeContainer;
    ~PanelContainer() override { delete drawer; }
    bool addView(ZYQBaseControl* control) override {
        if (control && !control->getEngineView()) {
            auto peer = std::make_unique<ScrollingPeer>(log);
            static_cast<ZYQEngineTextEdit*>(peer.get())->attachControl(control);
            peers.push_back(std::move(peer));
        }
        return FakeContainer::addView(control);
    }
    void setCustomDraw(IZYQCustomDraw* newDrawer) override {
        if (newDrawer != drawer)
            delete drawer;
        drawer = newDrawer;
    }

    IZYQCustomDraw* drawer = nullptr;
};

// The shell as the bar sees it: GUI messages land in `messages`, frame additions and removals in
// the log as "add" and "remove" with the container's size.
class MenuEngine : public fakes::RecordingEngine {
public:
    using RecordingEngine::RecordingEngine;
    void editParameter(int32_t id, double) override { messages.push_back(id); }
    void addView(ZYQViewContainer* container) override { log.push_back("add " + sizeOf(container)); }
    void removeView(ZYQViewContainer* container) override { log.push_back("remove " + sizeOf(container)); }
    void invalidate() override { ++invalidations; }
    ZYQBaseParametersController* getParametersController() override { return parameters; }
    ZYQViewContainer* createViewContainer(const ZYQRect& rect) override {
        containers.push_back(std::make_unique<PanelContainer>(this, rect, log));
        return containers.back().get();
    }

    static std::string sizeOf(ZYQViewContainer* container) {
        return fakes::RecordingPeer::rectText(container->getViewSize());
    }

    std::vector<int32_t> messages;
    int invalidations = 0;
    ZYQBaseParametersController* parameters = nullptr;
};

class MenuEditor : public ZYQsonics::ZYQPresetBarEditor {
public:
    explicit MenuEditor(MenuEngine* shell) : shell(shell) { engine = shell; }
    void setHintsShown(int32_t shown) override { hints.push_back(shown); }
    bool runOpenFileDialog(const char*, const char*, const char*, const char*, char*) override { return false; }
    bool runSaveFileDialog(const char*, const char*, const char*, const char*, const char*, char*) override {
        return false;
    }
    void setZoom(double) override {}
    ZYQViewContainer* createBarContainer(const ZYQRect& rect) override { return shell->createViewContainer(rect); }
    void releaseFocus() override {}

    MenuEngine* shell;
    std::vector<int32_t> hints;
};

inline bool waitUntilIdle() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (gUpdateCheckBusy.load() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return !gUpdateCheckBusy.load();
}

// An entry of the manifest for this product as the update check caches it.
inline ZYQUpdateManifest entry(int32_t major, int32_t minor, int32_t revision, int32_t infoType = 0) {
    ZYQUpdateManifest m{};
    m.valid = true;
    m.major = major;
    m.minor = minor;
    m.revision = revision;
    m.infoType = infoType;
    std::strcpy(m.downloadHost, "zyqsonics.example");
    return m;
}

inline void storeCachedEntry(const ZYQUpdateManifest& m) {
    char text[kUpdateCacheCapacity];
    ASSERT_TRUE(formatUpdateManifestCache(&m, text, sizeof text));
    ASSERT_TRUE(setPreferenceString(kProductPreferencesDomain, kUpdateResultKey, text, sizeof text));
}

// A bar built for the 814 x 183 product area on the doubles above.
class ConfigMenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        gNewsSeen = false;
        engine.parameters = &parameters;
    }
    void TearDown() override { ASSERT_TRUE(waitUntilIdle()); }

    void build() {
        bar.buildPresetBar(814, 183);
        ASSERT_NE(menu(), nullptr);
    }
    PresetBarConfigMenu* menu() const { return bar.configMenu; }
    // Hands the parameters controller a checker that fetches from `client`.
    void useMemoryChecker() {
        parameters.updateChecker = new ZYQUpdateChecker(client, clock, "https://updates.zyqsonics.example/m.json");
    }

    ZYQsonics::MemoryPreferencesProvider preferences;
    ZYQsonics::ScopedPreferences scopedPreferences{&preferences};
    ZYQsonics::RecordingOpener opener;
    ZYQsonics::ScopedOpener scopedOpener{&opener};
    MemoryHttpsClient client;
    FixedClock clock;
    fakes::Log log;
    MenuEngine engine{log};
    FakeParameters parameters;
    MenuEditor editor{&engine};
    ZYQPresetBar bar{&editor};
};

}  // namespace config_test
