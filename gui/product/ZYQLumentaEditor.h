// Product panel: the bitmap front panel of eight switches, nine knobs and an LED meter, and the
// rear panel with version and latency that covers it when opened. The panel reaches the host and
// the other views only through its engine.
#pragma once

#include "gui/engine/ZYQBaseEditor.h"
#include "gui/engine/ZYQWebsiteLinkButton.h"
#include "gui/product/LumentaFrontControls.h"

#include <array>
#include <cstdint>

class ZYQBaseControl;
class ZYQBitmap;
class ZYQFont;
class ZYQMasterGraphicalEngine;
class ZYQMovieBitmap;
class ZYQTextLabelKick;
class ZYQViewContainer;

// Rear panel states, as the panel keeps them.
constexpr int32_t kRearPanelClosed = 44;
constexpr int32_t kRearPanelOpen = 45;

// Tags of the rear panel's controls.
constexpr int32_t kRearPanelOpenerTag = 46;
constexpr int32_t kRearPanelCloserTag = 47;
constexpr int32_t kMakerLinkTag = 48;

class ZYQLumentaEditor : public ZYQBaseEditor, private IZYQLinkButtonListener {
public:
    explicit ZYQLumentaEditor(ZYQMasterGraphicalEngine* engine);

    void open() override;
    void close() override;
    void setParameter(int32_t id, double value) override;
    void valueChanged(int32_t tag, double value) override;

    int32_t getRearPanelState() const { return rearPanelState; }
    // The front control of the tag, or null when it was not made (or the panel is closed).
    ZYQBaseControl* getFrontControl(int32_t tag) const;
    ZYQViewContainer* getFrontContainer() const { return frontContainer; }
    ZYQViewContainer* getRearPanel() const { return rearPanel; }
    const char* getLatencyText() const;

private:
    void makeFrontControls();
    ZYQBaseControl* makeFrontControl(const FrontControl& spec, ZYQBitmap* bitmap);
    void makeRearPanel(ZYQFont* titleFont, ZYQFont* makerFont, ZYQFont* smallFont);
    void addRearLabel(const ZYQRect& rect, const char* text, ZYQFont* font, const ZYQColor& color,
                      ZYQTextLabelKick** keep = nullptr);
    void showOutputPeak(double value);
    void updateLatencyText();
    void resizePanel(const ZYQRect& target);
    void setFrontMouseEnabled(bool enabled);
    void openRearPanel();
    void closeRearPanel();
    void linkButtonClicked(ZYQWebsiteLinkButton* button) override;

    ZYQMasterGraphicalEngine* engine;
    ZYQViewContainer* frontContainer = nullptr;
    ZYQViewContainer* rearPanel = nullptr;
    int32_t rearPanelState = kRearPanelClosed;
    ZYQRect normalRect{0., 0., 814., 183.};
    ZYQRect tallRect{0., 0., 814., 366.};
    std::array<ZYQBaseControl*, kFrontControlCount> frontControls{};
    ZYQMovieBitmap* meter = nullptr;
    ZYQTextLabelKick* latencyLabel = nullptr;
    double sampleRate = 44100.;
    int32_t latency = 0;
};
