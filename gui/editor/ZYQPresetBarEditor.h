// Editor: the preset bar's side of the editor. The bar's shared state (preset manager, requested
// and effective zoom) and the six operations the bar needs of the editor live here; the bar itself
// is an IZYQPresetBar made by the installed maker. Without a maker the editor runs a null bar, so
// the shell works with or without a preset bar.
#pragma once

#include "gui/engine/ZYQGeometry.h"

#include <cstdint>
#include <memory>

class ZYQBaseControl;
class ZYQMasterGraphicalEngine;
class ZYQPresetManager;
class ZYQViewContainer;

namespace ZYQsonics {

class ZYQPresetBarEditor;

// What the editor feeds the bar with: its build, control events, notifications, idle ticks and
// the product area's size.
class IZYQPresetBar {
public:
    virtual ~IZYQPresetBar() = default;
    virtual void build(int32_t productWidth, int32_t productHeight) = 0;
    virtual void onControlEvent(int32_t tag, double value) = 0;
    virtual void onNotification(int32_t id, double value) = 0;
    virtual void onIdle() = 0;
    virtual void onResize(int32_t productWidth, int32_t productHeight) = 0;
    virtual void attachPresetNameControl(ZYQViewContainer* background, ZYQBaseControl* control) = 0;
    // The editor closed: the bar's controls went with the frame; forget them.
    virtual void forgetControls() = 0;
};

using PresetBarMaker = IZYQPresetBar* (*)(ZYQPresetBarEditor* editor);
// Installed by the preset bar when it is part of the build; null restores the null bar.
void setPresetBarMaker(PresetBarMaker maker);

class ZYQPresetBarEditor {
public:
    ZYQPresetBarEditor();
    virtual ~ZYQPresetBarEditor();

    // The six operations the bar needs of the editor.
    virtual void setHintsShown(int32_t shown) = 0;
    // outPath holds 1024 bytes.
    virtual bool runOpenFileDialog(const char* title, const char* initialPath, const char* filterDescription,
                                   const char* extension, char* outPath) = 0;
    virtual bool runSaveFileDialog(const char* title, const char* initialPath, const char* defaultName,
                                   const char* filterDescription, const char* extension, char* outPath) = 0;
    virtual void setZoom(double zoom) = 0;
    // A container over the whole editor (frame level); null without a frame.
    virtual ZYQViewContainer* createBarContainer(const ZYQRect& rect) = 0;
    virtual void releaseFocus() = 0;

    void buildPresetBar(int32_t productWidth, int32_t productHeight);
    void onControlEvent(int32_t tag, double value);
    void onNotification(int32_t id, double value);
    void onIdle();
    void onResize(int32_t productWidth, int32_t productHeight);
    void attachBarPresetNameControl(ZYQViewContainer* background, ZYQBaseControl* control);
    void forgetBarControls();

    // The editor shell the bar's containers live in (the shell itself).
    ZYQMasterGraphicalEngine* engine = nullptr;
    ZYQPresetManager* presetManager = nullptr;
    double requestedZoom = 1.0;
    double effectiveZoom = 1.0;

private:
    IZYQPresetBar& bar();

    std::unique_ptr<IZYQPresetBar> presetBar;
};

}  // namespace ZYQsonics
