// Presets and state: the process-wide preset library: the factory group (compiled-in presets
// by category), the designer group (the same by designer) and the user group (".zyq" files in
// the user preset folder and its subfolders). Built by the first preset manager, released by
// the last. A rescan builds the new user group completely and then swaps it in; readers go
// through the accessors below, which check every index against the real counts.
#pragma once

#include "presets/PresetRecord.h"

#include <cstdint>
#include <string>
#include <vector>

enum ZYQPresetGroupId : int32_t {
    kFactoryGroup = 0,
    kDesignerGroup = 1,
    kUserGroup = 2,
};
constexpr int32_t kPresetGroupCount = 3;
constexpr int32_t kMaxPresetCategories = 128;   // "All" and at most 126 subfolders are offered
constexpr int32_t kMaxPresetsPerCategory = 512;
// User group: the main folder's files in listing order, not counted among the categories.
constexpr int32_t kMainFolderSlot = kMaxPresetCategories - 1;

struct ZYQPresetItem {
    int32_t factoryIndex = -1;  // -1 for a user file
    std::string fileName;       // user file name without ".zyq"
    int32_t folderIndex = -1;   // user group: 0 the main folder, i the subfolder category i
};

struct ZYQPresetCategory {
    std::string name;
    std::vector<ZYQPresetItem> items;
};

// Category 0 is "All".
struct ZYQPresetGroup {
    std::vector<ZYQPresetCategory> categories;
    ZYQPresetCategory mainFolder;  // user group: slot kMainFolderSlot
};

class ZYQPresetLibrary {
public:
    static bool isBuilt();
    // Sets gUserPresetFolder and creates the folder when it is missing.
    static void makeUserFolder();
    // Fills the factory and designer groups and scans the user folder.
    static void build();
    static void rescanUserFolder();
    static void release();

    static void sortUserCategories(int32_t group);
    static void sortCategoryPresets(int32_t group, int32_t category);

    static int32_t categoryCount(int32_t group);
    static int32_t presetCount(int32_t group, int32_t category);
    // out holds 256 bytes; empty for a missing category.
    static void categoryName(int32_t group, int32_t category, char* out);
    // out holds 256 bytes; a group other than 0 to 2 leaves it untouched, a missing item
    // leaves it empty.
    static void presetName(int32_t group, int32_t category, int32_t index, char* out);
    // A copy of the item; false when there is none.
    static bool presetItem(int32_t group, int32_t category, int32_t index, ZYQPresetItem* out);
    // The name and the preset-stored parameters; a preset that cannot be read only renames
    // the record "error loading preset".
    static void loadPreset(int32_t group, int32_t category, int32_t index, ZYQPresetRecord* record);
    static bool readItemValues(const ZYQPresetItem& item, double values[kPresetParamCount]);
    static bool readUserPresetFile(const char* fileName, const char* categoryName,
                                   ZYQPresetRecord* record);
};

// Name order of the browser: ASCII letters upper-cased, bytes compared as signed 8-bit values,
// a prefix first. Negative, zero or positive.
int comparePresetNames(const std::string& a, const std::string& b);

// Show the user preset folder (or its subfolder `categoryName`) and the operation manual with
// the system's opener; an alert tells when that fails.
bool openUserPresetFolder(const char* categoryName);
bool openOperationManual();
