// Preset browser: the footer line. For factory and designer presets it says they are part of
// the plug-in; for "My presets" it is a button that shows the user preset folder (or the chosen
// category's subfolder) in the file manager, its tooltip naming the preset's file.
#pragma once

#include "gui/engine/ZYQCustomControl.h"

#include <cstddef>
#include <cstdint>

constexpr size_t kFooterFolderNameSize = 256;
constexpr size_t kFooterDisplayTextSize = 64;
constexpr size_t kFooterTooltipSize = 1024;

class ZYQPresetMenuBottomTextInfo : public ZYQCustomControl {
public:
    ZYQPresetMenuBottomTextInfo(const ZYQRect& viewRect, int32_t tag);

    void setViewSize(const ZYQRect& rect) override;
    void draw(ZYQDrawContext* context) override;
    // For "My presets" a left click anywhere on the footer opens the folder.
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseEntered(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;

    // The group also decides where the text stands.
    void setGroup(int32_t value);
    void setCategory(int32_t value) { category = value; }
    void setPreset(int32_t value) { preset = value; }
    // Text, tooltip and the folder a click opens, for the group, category and preset set.
    void updateText();

    const char* displayText() const { return display; }
    const char* tooltipText() const { return tooltipBuffer; }
    const char* folderName() const { return categoryFolder; }
    const ZYQRect& textRect() const { return textArea; }
    int32_t getGroup() const { return group; }
    int32_t getCategory() const { return category; }
    int32_t getPreset() const { return preset; }

private:
    void placeText();
    void drawDisplayText(ZYQDrawContext* context, const ZYQColor& color);
    // The user group's tooltip: the folder of the preset, then its file name.
    void composeUserTooltip();

    char categoryFolder[kFooterFolderNameSize] = {};
    char display[kFooterDisplayTextSize] = {};
    char tooltipBuffer[kFooterTooltipSize] = {};
    int32_t group = 0;
    int32_t category = 0;
    int32_t preset = -1;
    ZYQRect textArea;
    uint8_t hover = 0;
};
