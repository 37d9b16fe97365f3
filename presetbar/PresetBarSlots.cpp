// The texts and dimming of the favourite slots and the user-default slot.
#include "presetbar/ZYQPresetBar.h"

#include "gui/engine/ZYQBaseControl.h"
#include "gui/engine/ZYQTextCopy.h"
#include "presetbar/PresetBarLabelOnOffButton.h"
#include "presetbar/PresetBarText.h"
#include "presetbar/PresetBarTexts.h"
#include "presets/PresetManager.h"

#include <string>

namespace {

// Preset names in slot hints wrap at this many columns.
constexpr int kSlotNameColumns = 80;
// Room for a favourite name plus the newlines that wrapText may insert; wrapText is given this
// size as its capacity.
constexpr size_t kSlotNameBufferSize = 264;

// "Preset name: " and the stored preset's wrapped name, cut to a hint's size; false when the
// slot's preset name cannot be read.
bool slotPresetHint(ZYQPresetManager* manager, int32_t slot, char (&hint)[kZYQHintSize]) {
    char name[kSlotNameBufferSize] = {};
    if (!manager->favoriteName(slot, name))
        return false;
    // The name is wrapped before the prefix is added, so its lines break within 80 columns of the
    // name alone.
    wrapText(name, kSlotNameColumns, sizeof name);
    copyTextTruncated(hint, sizeof hint, (std::string(kPresetNamePrefix) + name).c_str());
    return true;
}

void setSlotTexts(ZYQBaseControl* slot, const char* hint, const std::string& tooltip) {
    slot->setHint(hint);
    slot->setTooltip(tooltip.c_str());
}

void applyFavoriteTexts(ZYQBaseControl* slot, ZYQPresetManager* manager, int32_t index) {
    // Without a preset manager, the dimming is left as it was and only the unassigned texts are
    // set.
    if (!manager) {
        setSlotTexts(slot, kNoPresetAssigned, kFavoriteSlotHelp);
        return;
    }
    const bool assigned = manager->isFavoriteAssigned(index);
    slot->setDimmed(!assigned);
    if (!assigned) {
        setSlotTexts(slot, kNoPresetAssigned, kFavoriteSlotHelp);
        return;
    }
    char hint[kZYQHintSize];
    // When the name cannot be read, the assigned slot is undimmed but keeps its earlier texts.
    if (slotPresetHint(manager, index, hint))
        setSlotTexts(slot, hint, std::string(hint) + "\n" + kFavoriteSlotHelp);
}

void applyUserDefaultTexts(ZYQBaseControl* slot, ZYQPresetManager* manager) {
    if (!manager) {
        setSlotTexts(slot, kNoPresetAssigned, kUserDefaultSlotHelp);
        return;
    }
    // The user-default slot is never dimmed; without a readable name, its hint falls back to the
    // default preset name.
    slot->setDimmed(false);
    char hint[kZYQHintSize];
    if (!slotPresetHint(manager, kFavoriteUserDefault, hint))
        copyTextTruncated(hint, sizeof hint, kDefaultPresetName);
    setSlotTexts(slot, hint, std::string(hint) + "\n" + kUserDefaultSlotHelp);
}

}  // namespace

void ZYQPresetBar::applySlotTexts() {
    ZYQPresetManager* manager = presetManager();
    for (int32_t i = 0; i < kBarFavoriteSlots; ++i) {
        if (views.favoriteSlots[i]) {
            applyFavoriteTexts(views.favoriteSlots[i], manager, i);
            views.favoriteSlots[i]->setDirty(true);
        }
    }
    if (views.userDefaultSlot) {
        applyUserDefaultTexts(views.userDefaultSlot, manager);
        views.userDefaultSlot->setDirty(true);
    }
}

void ZYQPresetBar::refreshSlotTexts() {
    // Without a manager nothing changes, whereas applySlotTexts would then set the unassigned
    // texts.
    if (presetManager())
        applySlotTexts();
}
