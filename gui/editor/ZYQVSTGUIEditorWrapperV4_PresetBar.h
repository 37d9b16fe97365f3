// Editor level 3: the editor with its preset bar. It feeds the bar with control events,
// notifications and idle ticks, implements what the bar needs of the editor, owns the zoom and
// records undo steps for gestures and single changes through the preset manager.
#pragma once

#include "gui/editor/EditorAlertSink.h"
#include "gui/editor/ZYQPresetBarEditor.h"
#include "gui/editor/ZYQVSTGUIEditorWrapperV2.h"

#include <memory>

namespace ZYQsonics {

class ZYQVSTGUIEditorWrapperV4_PresetBar : public ZYQVSTGUIEditorWrapperV2, public ZYQPresetBarEditor {
public:
    ZYQVSTGUIEditorWrapperV4_PresetBar(Steinberg::Vst::EditController* controller,
                                       ProductEditorMaker makeProductEditor);

    bool PLUGIN_API open(void* parent, const VSTGUI::PlatformType& platformType) override;
    void PLUGIN_API close() override;

    void setParameter(int32_t id, double value) override;
    void idle() override;
    void setPresetManager(ZYQPresetManager* manager) override { presetManager = manager; }

    double getZoom() override { return effectiveZoom; }
    void getMousePosition(ZYQPoint* where) override;
    void addView(ZYQViewContainer* container) override;
    void removeView(ZYQViewContainer* container) override;
    void attachPresetNameControl(ZYQViewContainer* background, ZYQBaseControl* control) override;
    void setSize(int32_t width, int32_t height) override;

    // ZYQPresetBarEditor
    void setHintsShown(int32_t shown) override { hintsShown = shown; }
    bool runOpenFileDialog(const char* title, const char* initialPath, const char* filterDescription,
                           const char* extension, char* outPath) override;
    bool runSaveFileDialog(const char* title, const char* initialPath, const char* defaultName,
                           const char* filterDescription, const char* extension, char* outPath) override;
    void setZoom(double zoom) override;
    ZYQViewContainer* createBarContainer(const ZYQRect& rect) override;
    void releaseFocus() override;

protected:
    void gestureBegin() override;
    void gestureEnd() override;
    void singleChangeBegin() override;
    void singleChangeEnd() override;
    void dispatchValueChange(int32_t tag, double value) override;
    // The bar takes every control event, with or without a product panel, until close.
    bool takesValueChanges() const override { return !closing; }
    // The level-3 parts of the idle tick after the level-1 tick.
    void barIdle();

    bool zoomResizeRunning = false;
    // The frame's height in points at its normal size (the preset browser closed), on which the
    // zoom snaps to whole pixels.
    int32_t normalFrameHeight = 0;
    // Shows the plug-in's alerts in this editor while it is open.
    std::unique_ptr<EditorAlertSink> alertSink;

private:
    // Resizes the frame to the pixel size, pins the host's view to it and asks the host for it.
    void resizeEditor(int32_t width, int32_t height);
};

}  // namespace ZYQsonics
