// Preset bar: the tooltips and hints of the strip's controls.
#pragma once

// The name field's tooltip runs over two lines split by a newline: the first tells what a click on
// the name does, the second what the 'E' icon does.
inline constexpr const char* kNameTooltip =
    "Click to see the pop-up menu of all the presets in the currently loaded bank.\n"
    "Click 'E' icon to edit the current preset name.";
inline constexpr const char* kSaveTooltip = "Click to save current setup as a *.zyq preset file.";
// The assign steps and the Shift-click clearing are told again in both slot helps below, so a
// change to how assignment works means editing all three texts.
inline constexpr const char* kAssignTooltip =
    "Click the Assign icon, then click on the selected favorite slot\n"
    "to assign current preset to the slot.\n"
    "Click Assign icon, then shift-click on a favorite slot to clear the preset assignment.";
inline constexpr const char* kNudgeTooltip = "Click the left/right arrow to switch the prev/next preset from the list.";
// Left is undo and right is redo, the order in which the undo/redo control lays out its arrows.
inline constexpr const char* kUndoRedoTooltip = "Click the left/right arrow to undo/redo action.";
inline constexpr const char* kCopyTooltip = "Click to copy the current preset to clipboard.";
inline constexpr const char* kPasteTooltip = "Click to paste the preset from clipboard.";
inline constexpr const char* kSetupSwitchTooltip = "Click to switch between A and B setups.";
inline constexpr const char* kSetupCopyTooltip = "Click to copy settings between A and B setups.";
inline constexpr const char* kConfigTooltip = "Click to open configuration menu.";
// Two lines: scrolling changes the zoom, and a double click goes back to 100%.
inline constexpr const char* kZoomTooltip =
    "Scroll this percentage up or down to change the GUIs zoom factor.\n"
    "Double click to reset its state to the default size (100%).";
inline constexpr const char* kCornerGripTooltip = "Drag to change the GUIs zoom factor";

// The favourite slots and the user-default slot.
inline constexpr const char* kNoPresetAssigned = "No preset assigned.";
inline constexpr const char* kPresetNamePrefix = "Preset name: ";
// The same text as kPresetNamePrefix followed by "Default", written out in full, so a change to
// the prefix must be made in both.
inline constexpr const char* kDefaultPresetName = "Preset name: Default";
inline constexpr const char* kFavoriteSlotHelp =
    "Click to recall the assigned favorite preset.\n"
    "Note: Click the Assign icon, then click the slot's icon\n"
    "to assign the current setting to this slot.\n"
    "Click the Assign icon, then Shift-click the slot icon to clear the preset assignment.";
// The favorite slot's help with one more line about new instances, and with "default slot" in
// place of "slot".
inline constexpr const char* kUserDefaultSlotHelp =
    "Click to recall the assigned user's default preset.\n"
    "This preset is used for new instances of the plug-in.\n"
    "Note: Click the Assign icon, then click the default slot's icon\n"
    "to assign the current setting to this slot.\n"
    "Click the Assign icon, then Shift-click the default slot icon to clear the preset assignment.";
