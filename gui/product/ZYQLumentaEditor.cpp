/*
 * The product editor. open builds a front container from the front control table and a rear panel
 * container that is shown by adding it over the front and hidden by removing it. Parameter values
 * and GUI messages come in through setParameter; user edits go out through valueChanged as
 * engine->editParameter calls. Opening and closing the rear panel is itself sent as a GUI message,
 * and the panel only changes when setParameter receives that message, with rearPanelState
 * preventing duplicates. close only drops pointers, because the containers' peers own the
 * controls.
 */
#include "gui/product/ZYQLumentaEditor.h"

#include "effect/tables/ProductInfo.h"
#include "effect/tables/ProductTables.h"
#include "gui/engine/ZYQAnimKnob.h"
#include "gui/engine/ZYQFontMaker.h"
#include "gui/engine/ZYQKickButton.h"
#include "gui/engine/ZYQMasterGraphicalEngine.h"
#include "gui/engine/ZYQMovieBitmap.h"
#include "gui/engine/ZYQOnOffButton.h"
#include "gui/engine/ZYQPalettes.h"
#include "gui/engine/ZYQTextLabelKick.h"
#include "gui/engine/ZYQViewContainer.h"
#include "gui/product/GuiStatics.h"
#include "gui/product/LumentaPanelTexts.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr int32_t kFrontBitmapId = 11501;
constexpr ZYQColor kRearPanelColor = makeZYQColor(25, 25, 25, 230);
constexpr ZYQColor kRearPanelBrightColor = makeZYQColor(240, 240, 240, 255);
constexpr const char* kCloseRearPanelTooltip = "Click to close the Rear Panel.";
constexpr size_t kLatencyTextSize = 128;

// One frame of the bitmap's grid at the origin.
ZYQRect frameRect(const FrontControl& spec, ZYQBitmap* bitmap) {
    // Rows are rounded up. For 41 frames in 7 columns there are 6 rows, so a frame is a seventh of
    // the bitmap's width and a sixth of its height.
    const int32_t rows = (spec.frames + spec.columns - 1) / spec.columns;
    const double width = bitmap->getWidth() / spec.columns;
    const double height = bitmap->getHeight() / rows;
    return {spec.x, spec.y, spec.x + width, spec.y + height};
}

void releaseFont(ZYQFont* font) {
    if (font)
        font->release();
}

}  // namespace

ZYQBaseEditor* createProductEditor(ZYQMasterGraphicalEngine* engine) { return new ZYQLumentaEditor(engine); }

ZYQLumentaEditor::ZYQLumentaEditor(ZYQMasterGraphicalEngine* engine) : engine(engine) { rect = normalRect; }

void ZYQLumentaEditor::open() {
    if (!engine)
        return;
    // These fonts are only for the rear panel labels; this function's references are released at
    // its end, after the labels have been given the fonts.
    ZYQFont* titleFont = makeFont("Arial", 0, 26.);
    ZYQFont* makerFont = makeFont("Arial", 0, 12.);
    ZYQFont* smallFont = makeFont("Arial", 0, 10.);
    ZYQBitmap* front = getGuiBitmap(kFrontBitmapId);
    // Without the front bitmap the panel still opens, just without that background.
    if (front)
        engine->setBackground(front);
    engine->setKnobMode(0);
    frontContainer = engine->createViewContainer(rect);
    // With no container nothing else is built, so every later call finds null pointers and does
    // nothing.
    if (frontContainer) {
        if (front)
            frontContainer->setBackground(front);
        engine->addView(frontContainer);
        makeFrontControls();
        makeRearPanel(titleFont, makerFont, smallFont);
    }
    releaseFont(smallFont);
    releaseFont(makerFont);
    releaseFont(titleFont);
}

void ZYQLumentaEditor::close() {
    // The pointers are only forgotten, not deleted, so later setParameter calls find no control
    // and do nothing.
    frontContainer = nullptr;
    rearPanel = nullptr;
    frontControls.fill(nullptr);
    meter = nullptr;
    latencyLabel = nullptr;
}

void ZYQLumentaEditor::makeFrontControls() {
    for (size_t i = 0; i < kFrontControlCount; ++i) {
        const FrontControl& spec = kFrontControls[i];
        ZYQBitmap* bitmap = getGuiBitmap(spec.bitmapId);
        // A control without its bitmap is skipped and its slot keeps its earlier value.
        if (!bitmap)
            continue;
        ZYQBaseControl* control = makeFrontControl(spec, bitmap);
        control->setTooltip(spec.tooltip);
        frontContainer->addView(control);
        // Stored at the table's index, so getFrontControl can map a tag to its control by the same
        // index.
        frontControls[i] = control;
    }
    if (meter)
        meter->setDirty(true);
}

ZYQBaseControl* ZYQLumentaEditor::makeFrontControl(const FrontControl& spec, ZYQBitmap* bitmap) {
    const ZYQRect frame = frameRect(spec, bitmap);
    switch (spec.kind) {
    case FrontControlKind::Knob: {
        auto* knob = new ZYQAnimKnob(frame, spec.tag, bitmap, spec.frames, spec.columns);
        knob->setDefaultValue(getParameterDefault(spec.tag));
        knob->setDragRange(spec.dragRange);
        knob->setFineFactor(spec.fineFactor);
        return knob;
    }
    case FrontControlKind::Meter:
        meter = new ZYQMovieBitmap(frame, spec.tag, bitmap, spec.frames);
        meter->setValue(0.);
        return meter;
    case FrontControlKind::OnOff:
        // On/off buttons are built after the switch, so every kind returns a control.
        break;
    }
    return new ZYQOnOffButton(frame, spec.tag, bitmap);
}

void ZYQLumentaEditor::makeRearPanel(ZYQFont* titleFont, ZYQFont* makerFont, ZYQFont* smallFont) {
    auto* opener = new ZYQKickButton({350., 165., 466., 180.}, kRearPanelOpenerTag, nullptr);
    opener->setTooltip("Click to open the Rear Panel.");
    frontContainer->addView(opener);

    // The rear panel is built now but only shown by openRearPanel; it has the same rect as the
    // front panel.
    rearPanel = engine->createViewContainer(rect);
    if (!rearPanel)
        return;
    // Its colour's alpha of 230 lets the front panel show faintly through.
    rearPanel->setBackgroundColor(&kRearPanelColor);
    // The closer covers the whole normal panel, so a click anywhere on the rear panel closes it.
    auto* closer = new ZYQKickButton({0., 0., 814., 201.}, kRearPanelCloserTag, nullptr);
    closer->setTooltip(kCloseRearPanelTooltip);
    rearPanel->addView(closer);

    char version[64];
    std::snprintf(version, sizeof version, "v.%s intel", ZYQsonics::kProductVersion);
    addRearLabel({257., 30., 557., 64.}, "ZYQ Lumenta", titleFont, kRearPanelBrightColor);
    addRearLabel({347., 70., 467., 84.}, version, smallFont, kPanelTextColor);
    addRearLabel({357., 115., 457., 129.}, "by:", makerFont, kPanelTextColor);
    auto* link = new ZYQWebsiteLinkButton({307., 140., 507., 156.}, kMakerLinkTag, nullptr, nullptr);
    link->setTooltip("Click to visit the ZYQsonics website.");
    link->setListener(this);
    rearPanel->addView(link);
    addRearLabel({307., 230., 507., 244.}, "VST PlugIn Technology by Steinberg", smallFont, kRearPanelBrightColor);
    // The latency label is the only one kept, so updateLatencyText can rewrite it; it is filled
    // from the stored latency and rate right away.
    addRearLabel({307., 160., 507., 176.}, "Latency not set", smallFont, kPanelTextColor, &latencyLabel);
    updateLatencyText();
}

void ZYQLumentaEditor::addRearLabel(const ZYQRect& labelRect, const char* text, ZYQFont* font,
                                    const ZYQColor& color, ZYQTextLabelKick** keep) {
    // Every label has the closer's tag, so clicking a label also closes the rear panel.
    auto* label = new ZYQTextLabelKick(labelRect, kRearPanelCloserTag, nullptr, kZYQAlignCenter);
    label->setText(text);
    label->setFont(font);
    label->setTextColor(color);
    label->setTooltip(kCloseRearPanelTooltip);
    rearPanel->addView(label);
    if (keep)
        *keep = label;
}

ZYQBaseControl* ZYQLumentaEditor::getFrontControl(int32_t tag) const {
    for (size_t i = 0; i < kFrontControlCount; ++i) {
        if (kFrontControls[i].tag == tag)
            return frontControls[i];
    }
    return nullptr;
}

// Gives an empty string while no rear panel is built.
const char* ZYQLumentaEditor::getLatencyText() const { return latencyLabel ? latencyLabel->getText() : ""; }

void ZYQLumentaEditor::setParameter(int32_t id, double value) {
    // Panel parameters are checked first, so their ids never reach the message cases below.
    if (isPanelParameterTag(id)) {
        if (ZYQBaseControl* control = getFrontControl(id))
            control->setValue(value);
        return;
    }
    switch (id) {
    case kOutputMeterId:
        showOutputPeak(value);
        break;
    case kOutputLatencyId: {
        // The value carries samples divided by one million, rounded. For example, 0.000256 gives
        // 256.
        const auto samples = static_cast<int32_t>(std::trunc(value * 1000000. + 0.5));
        // The text is rebuilt only on a change.
        if (samples != latency) {
            latency = samples;
            updateLatencyText();
        }
        break;
    }
    case kOutputSampleRateId: {
        // The same scale as the latency: 0.048 gives 48000 Hz.
        const double rate = value * 1000000.;
        if (rate != sampleRate) {
            sampleRate = rate;
            updateLatencyText();
        }
        break;
    }
    case kGuiMessageBrowserOpen:
        // The browser needs the tall panel, and the front controls stop taking the mouse while it
        // is open.
        resizePanel(tallRect);
        setFrontMouseEnabled(false);
        break;
    case kGuiMessageBrowserClosed:
        resizePanel(normalRect);
        setFrontMouseEnabled(true);
        break;
    case kGuiMessageConfigOpen:
        setFrontMouseEnabled(false);
        break;
    case kGuiMessageConfigClosed:
        setFrontMouseEnabled(true);
        break;
    case kGuiMessageRearPanelOpen:
        openRearPanel();
        break;
    case kGuiMessageRearPanelClose:
        closeRearPanel();
        break;
    default:
        break;
    }
}

void ZYQLumentaEditor::valueChanged(int32_t tag, double value) {
    if (isPanelParameterTag(tag)) {
        engine->editParameter(tag, value);
        return;
    }
    // Only the opener while closed, and a closer, label or link while open, send a message, so
    // repeated clicks send no duplicates.
    if (tag == kRearPanelOpenerTag && rearPanelState == kRearPanelClosed)
        engine->editParameter(kGuiMessageRearPanelOpen, 1.);
    else if ((tag == kRearPanelCloserTag || tag == kMakerLinkTag) && rearPanelState == kRearPanelOpen)
        engine->editParameter(kGuiMessageRearPanelClose, 1.);
}

// The link reports no edit of its own; its click closes the rear panel like the labels do.
void ZYQLumentaEditor::linkButtonClicked(ZYQWebsiteLinkButton* button) { valueChanged(button->getTag(), 1.); }

void ZYQLumentaEditor::showOutputPeak(double value) {
    if (meter)
        meter->setValue(static_cast<double>(meterStepForPeakValue(value)) / kMeterTopStep);
}

void ZYQLumentaEditor::updateLatencyText() {
    if (!latencyLabel)
        return;
    char text[kLatencyTextSize];
    formatLatencyText(text, sizeof text, latency, sampleRate);
    // Setting the text only redraws when it changed, so the label is also marked dirty explicitly.
    latencyLabel->setText(text);
    latencyLabel->setDirty(true);
}

void ZYQLumentaEditor::resizePanel(const ZYQRect& target) {
    // Only the right and bottom edges are compared; a target with the same size does nothing.
    if (rect.right == target.right && rect.bottom == target.bottom)
        return;
    rect = target;
    engine->setSize(static_cast<int32_t>(rect.getWidth()), static_cast<int32_t>(rect.getHeight()));
    if (rearPanel)
        rearPanel->setViewSize(rect);
}

void ZYQLumentaEditor::setFrontMouseEnabled(bool enabled) {
    if (frontContainer)
        frontContainer->setMouseEnabled(enabled);
}

void ZYQLumentaEditor::openRearPanel() {
    // Opening twice would add the container twice, so only the closed state proceeds.
    if (rearPanelState != kRearPanelClosed)
        return;
    if (rearPanel)
        engine->addView(rearPanel);
    // The state changes even without a rear panel, so later messages stay consistent.
    rearPanelState = kRearPanelOpen;
}

void ZYQLumentaEditor::closeRearPanel() {
    // Only the open state proceeds, so removeView is never called for a container that was not
    // added.
    if (rearPanelState != kRearPanelOpen)
        return;
    if (rearPanel)
        engine->removeView(rearPanel);
    rearPanelState = kRearPanelClosed;
}
