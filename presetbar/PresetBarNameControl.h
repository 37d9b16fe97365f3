// Preset bar: the preset name field. It shows the current preset's name (shortened in the
// middle when it does not fit, marked " *" while the preset is modified), opens and closes the
// preset browser with a click, and starts a rename with a right click or a click on its "E" box:
// a text edit over the field takes the new name.
#pragma once

#include "presetbar/PresetBarBasicControl.h"

#include "gui/engine/ZYQTextEdit.h"

class PresetBarRenameEdit;

constexpr size_t kNamePrefixSize = 8;
constexpr int32_t kNameTrianglePoints = 4;

class PresetBarNameControl : public PresetBarBasicControl {
public:
    PresetBarNameControl(const ZYQRect& viewRect, int32_t tag);
    // The rename edit goes with the control unless a container holds it.
    ~PresetBarNameControl() override;

    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseMoved(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseUp(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseEntered(const ZYQPoint& where, const int32_t& buttons) override;
    int32_t onMouseExited(const ZYQPoint& where, const int32_t& buttons) override;

    // A given prefix is kept (7 bytes at most); a given name (255 bytes at most) is shown and
    // becomes the rename edit's text.
    void setDisplayName(const char* prefix, const char* name);
    // The modified preset's name is drawn in another colour and followed by " *".
    void setModifiedMark(bool state) { modified = state ? 1 : 0; }
    // Whether a rename was under way (the mark clears). name points to the edit's text when it
    // holds 1 to 255 bytes, else null; a shown edit is taken away.
    bool takeEditedName(const char** name);

    const char* getDisplayName() const { return displayName; }
    const char* getPrefix() const { return prefix; }
    bool isModifiedMarked() const { return modified != 0; }
    bool isRenaming() const { return renaming != 0; }
    bool isEBoxHovered() const { return eHover != 0; }
    ZYQTextEdit* getRenameEdit() const;
    const ZYQRect& getTextRect() const { return textRect; }

protected:
    void layout() override;

private:
    friend class PresetBarRenameEdit;

    bool inEBox(const ZYQPoint& where) const;
    void drawName(ZYQDrawContext* context);
    void startRename();
    void endRename();
    bool renameEditShown() const;

    char prefix[kNamePrefixSize] = {};
    char displayName[kZYQControlTextSize] = {};
    char editedName[kZYQControlTextSize] = {};
    uint8_t modified = 0;
    uint8_t renaming = 0;
    uint8_t eHover = 0;
    ZYQRect textRect;
    ZYQRect eBox;
    ZYQPoint downTriangle[kNameTrianglePoints];
    ZYQPoint upTriangle[kNameTrianglePoints];
    PresetBarRenameEdit* renameEdit = nullptr;
};
