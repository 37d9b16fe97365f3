// Preset bar: the undo and redo arrows. A click on an enabled undo arrow sends 0, one on an
// enabled redo arrow 1; the bar's idle tick keeps the enabled marks in step with the undo
// history.
#pragma once

#include "presetbar/PresetBarArrowPair.h"

class PresetBarUndoRedoControl : public PresetBarArrowPair {
public:
    PresetBarUndoRedoControl(const ZYQRect& viewRect, int32_t tag);

    void draw(ZYQDrawContext* context) override;
    int32_t onMouseDown(const ZYQPoint& where, const int32_t& buttons) override;

    // True when either mark changed.
    bool setAvailability(bool undoPossible, bool redoPossible);
    bool isUndoEnabled() const { return undoEnabled != 0; }
    bool isRedoEnabled() const { return redoEnabled != 0; }
    const ZYQRect& getUndoIconRect() const { return undoIconRect; }
    const ZYQRect& getRedoIconRect() const { return redoIconRect; }

protected:
    void layout() override;

private:
    uint8_t undoEnabled = 1;
    uint8_t redoEnabled = 1;
    ZYQRect undoIconRect;
    ZYQRect redoIconRect;
};
