// Preset bar: the tags of the bar's controls and of its overlays' controls. They share the id
// space of the parameters and GUI messages; every value change of the editor's controls reaches
// the bar with its tag.
#pragma once

#include <cstdint>

using ZYQPresetBarTag = int32_t;
enum : ZYQPresetBarTag {
    kTagFirstBarTag = 51,
    kTagPresetName = 51,
    kTagNudge = 53,
    kTagSave = 57,
    kTagCopy = 70,
    kTagPaste = 72,
    kTagZoom = 81,
    kTagBrowserGroup = 96,
    kTagBrowserCategory = 97,
    kTagBrowserPresets = 98,
    kTagBrowserFooter = 99,
    kTagBrowserReserved1 = 100,
    kTagUndoRedo = 102,
    kTagSetupSwitch = 103,
    kTagSetupCopy = 104,
    kTagBrowserReserved2 = 105,
    kTagBrowserReserved3 = 106,
    kTagCloseOverlays = 108,
    kTagDesignerLogo = 109,
    kTagUserDefaultSlot = 116,
    kTagAssign = 117,
    kTagFavoriteSlot0 = 118,
    // Tags 118 to 127 address slots 0 to 9; the bar shows slots 0 to 3.
    kTagLastFavoriteSlot = 127,
};

using ZYQConfigMenuTag = int32_t;
enum : ZYQConfigMenuTag {
    kTagManualOpen = 76,
    kTagHintsSwitch = 78,
    kTagConfigGroup = 83,
    kTagConfigMenu = 84,
    kTagNewsText = 128,
    kTagNewsDownload = 129,
    kTagNewsSite = 130,
    kTagNewsHistory = 131,
    kTagAutomaticCheck = 133,
    kTagCheckNow = 134,
    kTagNewsCheckItOut = 135,
    kTagLastBarTag = 135,
};
