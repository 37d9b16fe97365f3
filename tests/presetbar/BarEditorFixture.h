// The editor shell with the real preset bar, opened on a headless frame: the bar records the
// control events that reach it, and a preset manager of the test's own can be handed over.
#pragma once

#include "EditorFixture.h"
#include "PresetTestSupport.h"

#include "gui/adapters/CZYQFontWrapper.h"
#include "gui/engine/ZYQGuiGlobals.h"
#include "presetbar/ZYQPresetBar.h"

#include <cairo.h>

#include <memory>
#include <utility>
#include <vector>

namespace bar_test {

class RecordingBar : public ZYQPresetBar {
public:
    using ZYQPresetBar::ZYQPresetBar;
    void onControlEvent(int32_t tag, double value) override { events.emplace_back(tag, value); }
    std::vector<std::pair<int32_t, double>> events;
};

// The bar the editor made last.
inline RecordingBar* gLastBar = nullptr;

inline ZYQsonics::IZYQPresetBar* makeRecordingBar(ZYQsonics::ZYQPresetBarEditor* editor) {
    gLastBar = new RecordingBar(editor);
    return gLastBar;
}

// The fonts the bar draws with, as the plug-in makes them when it is loaded.
class BarFonts : public ::testing::Environment {
public:
    void SetUp() override {
        for (auto& font : fonts())
            if (!*font.first)
                *font.first = createFont("Arial", 0, font.second);
    }
    void TearDown() override {
        for (auto& font : fonts())
            releaseGlobalFont(*font.first);
    }

private:
    static std::vector<std::pair<ZYQFont**, double>> fonts() {
        return {{&gBarFontArial14, 14.}, {&gBarFontArial10, 10.}, {&gBarFontArial6, 6.}, {&gFontArial12, 12.}};
    }
};

class BarEditorFixture : public ZYQsonics::test::EditorFixture {
protected:
    void SetUp() override {
        ZYQsonics::setPresetBarMaker(&makeRecordingBar);
        EditorFixture::SetUp();
        bar = gLastBar;
    }
    void TearDown() override {
        EditorFixture::TearDown();
        ZYQsonics::setPresetBarMaker(nullptr);
    }
    // A preset manager on preferences and a home folder of the test's own.
    void useManager() {
        environment = std::make_unique<presets_test::PresetEnvironment>();
        manager = std::make_unique<ZYQPresetManager>(&sink);
        editor->setPresetManager(manager.get());
    }
    // Draws the whole editor; pixel and brightness read the drawing.
    void drawEditor() {
        surface = platform()->render();
        cairo_surface_flush(surface);
    }
    // Red, green, blue of the pixel at (x, y).
    uint32_t pixel(int x, int y) {
        const unsigned char* data = cairo_image_surface_get_data(surface);
        const int stride = cairo_image_surface_get_stride(surface);
        return *reinterpret_cast<const uint32_t*>(data + y * stride + x * 4) & 0xFFFFFF;
    }
    // The mean brightness (0 to 255) over a rect of the drawn editor.
    double brightness(int left, int top, int right, int bottom) {
        double sum = 0.;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const uint32_t p = pixel(x, y);
                sum += ((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3.;
            }
        return sum / ((right - left) * (bottom - top));
    }

    RecordingBar* bar = nullptr;
    cairo_surface_t* surface = nullptr;
    std::unique_ptr<presets_test::PresetEnvironment> environment;
    presets_test::RecordingController sink;
    std::unique_ptr<ZYQPresetManager> manager;
};

}  // namespace bar_test
