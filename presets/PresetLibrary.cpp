/*
 * Keeps a process-wide preset library of factory, designer and user groups. Each group is a list
 * of categories of items, with "All" at index 0. build makes the product groups from the factory
 * tables and then scans the user folder that makeUserFolder set up. rescanUserFolder rebuilds only
 * the user group, and release drops everything. The ZYQPresetLibrary methods lock one recursive
 * mutex, so one may call another while holding it. An item names either a factory preset by index
 * or a user file by name and folder index; loadPreset resolves either to parameter values.
 */
#include "presets/PresetLibrary.h"

#include "effect/tables/ProductTables.h"
#include "platform/Platform.h"
#include "presets/PresetFile.h"
#include "presets/PresetPaths.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

namespace {

const char* const kMakerFolder = "ZYQsonics";
const char* const kProductFolder = "ZYQ Lumenta";
const char* const kManualFile = "ZYQ Lumenta Operation Manual.pdf";
const char* const kPresetExtension = ".zyq";
constexpr size_t kMaxFolderEntriesLooked = 127;
constexpr int32_t kMaxUserSubfolders = 126;
constexpr size_t kMaxCategoryNameLength = 255;

std::recursive_mutex gLibraryMutex;
bool gLibraryBuilt = false;
std::unique_ptr<ZYQPresetGroup> gGroups[kPresetGroupCount];

// Categories by index; in the user group, slot 127 is the main folder's list.
ZYQPresetCategory* findCategory(int32_t group, int32_t category) {
    // Null for an unbuilt group or an out-of-range index, which callers turn into 0, an empty name
    // or false.
    if (group < 0 || group >= kPresetGroupCount || !gGroups[group]) return nullptr;
    // The main folder's items are kept apart from the categories, so only this slot reaches them
    // and categoryCount does not count it.
    if (group == kUserGroup && category == kMainFolderSlot) return &gGroups[group]->mainFolder;
    auto& categories = gGroups[group]->categories;
    if (category < 0 || static_cast<size_t>(category) >= categories.size()) return nullptr;
    return &categories[static_cast<size_t>(category)];
}

const ZYQPresetItem* findItem(int32_t group, int32_t category, int32_t index) {
    const ZYQPresetCategory* found = findCategory(group, category);
    if (!found || index < 0 || static_cast<size_t>(index) >= found->items.size()) return nullptr;
    return &found->items[static_cast<size_t>(index)];
}

std::string factoryPresetName(int32_t index) {
    char name[kPresetNameSize] = {};
    // Only the name is asked for; the values and info outputs are passed as null.
    getFactoryPreset(index, nullptr, name, nullptr);
    return name;
}

std::string itemName(const ZYQPresetItem& item) {
    // A factory index of 0 or more wins; otherwise the file name, stored without its extension, is
    // the display name.
    return item.factoryIndex >= 0 ? factoryPresetName(item.factoryIndex) : item.fileName;
}

// Factory or designer group: "All", then one category per product category (or designer).
std::unique_ptr<ZYQPresetGroup> buildProductGroup(bool byDesigner) {
    auto group = std::make_unique<ZYQPresetGroup>();
    group->categories.push_back({"All", {}});
    std::vector<int32_t> productIndex;
    // Product indexes run from 0 to kMaxPresetCategories - 2. An empty name leaves an index out,
    // and productIndex records which index the category at position c + 1 came from.
    for (int32_t i = 0; i < kMaxPresetCategories - 1; ++i) {
        char name[kPresetNameSize] = {};
        if (byDesigner) {
            ZYQDesignerInfo info{};
            getDesignerInfo(i, &info);
            std::memcpy(name, info.name, sizeof(name) - 1);
        } else {
            getPresetCategoryName(i, name);
        }
        if (name[0] == '\0') continue;
        group->categories.push_back({name, {}});
        productIndex.push_back(i);
    }
    for (int32_t preset = 0; preset < kFactoryPresetCount; ++preset) {
        char name[kPresetNameSize] = {};
        ZYQFactoryPresetInfo info{};
        getFactoryPreset(preset, nullptr, name, &info);
        // A preset with an empty name is left out of "All".
        if (name[0] != '\0') group->categories[0].items.push_back({preset, {}, -1});
        // The designer group files presets by designer index and the factory group by category
        // index; a key matching no kept index places the preset in "All" only.
        const int32_t key = byDesigner ? info.designerIndex : info.categoryIndex;
        for (size_t c = 0; c < productIndex.size(); ++c)
            if (productIndex[c] == key) group->categories[c + 1].items.push_back({preset, {}, -1});
    }
    return group;
}

bool isPresetFileName(const std::string& name) {
    const size_t extension = std::strlen(kPresetExtension);
    // At least one byte must precede the extension, so a file named just ".zyq" is not a preset.
    return name.size() >= extension + 1 &&
           name.compare(name.size() - extension, extension, kPresetExtension) == 0;
}

// The ".zyq" files of one folder, in listing order, at most 512.
std::vector<ZYQPresetItem> scanPresetFiles(const std::string& folder, int32_t folderIndex) {
    ZYQsonics::FileSystem& files = ZYQsonics::platformFileSystem();
    std::vector<ZYQsonics::FolderEntry> entries;
    std::vector<ZYQPresetItem> items;
    if (files.listFolder(folder, &entries)) return items;
    for (const auto& entry : entries) {
        // Stops at kMaxPresetsPerCategory files; later entries in the listing are not looked at.
        if (items.size() == static_cast<size_t>(kMaxPresetsPerCategory)) break;
        if (!isPresetFileName(entry.name)) continue;
        const std::string path = folder + "/" + entry.name;
        // Skips entries whose full path would not fit the path buffer, that no longer exist, or
        // that are folders.
        if (path.size() >= kPresetPathBufferSize || !files.exists(path) || files.isFolder(path)) continue;
        // The stored name drops the extension; readUserPresetFile appends it again.
        items.push_back({-1, entry.name.substr(0, entry.name.size() - std::strlen(kPresetExtension)),
                         folderIndex});
    }
    return items;
}

// Subfolders offered as categories: among the first 127 entries, visible folders with names
// of at most 255 bytes, at most 126 of them.
std::vector<std::string> scanSubfolders(const std::string& folder) {
    ZYQsonics::FileSystem& files = ZYQsonics::platformFileSystem();
    std::vector<ZYQsonics::FolderEntry> entries;
    std::vector<std::string> names;
    if (files.listFolder(folder, &entries)) return names;
    // Only the first 127 listing entries are examined, even if fewer than 126 folders have been
    // found by then.
    const size_t looked = std::min(entries.size(), kMaxFolderEntriesLooked);
    for (size_t k = 0; k < looked && names.size() < static_cast<size_t>(kMaxUserSubfolders); ++k) {
        const std::string& name = entries[k].name;
        // Empty names, names starting with '.' and names over 255 bytes do not become categories.
        if (name.empty() || name[0] == '.' || name.size() > kMaxCategoryNameLength) continue;
        const std::string path = folder + "/" + name;
        if (path.size() < kPresetPathBufferSize && files.isFolder(path)) names.push_back(name);
    }
    return names;
}

// Name order with a defined result for equal names: raw bytes, then the folder.
bool itemBefore(const ZYQPresetItem& a, const ZYQPresetItem& b) {
    // Names equal apart from case fall back to raw bytes: "Pad" and "PAD" tie here, then "PAD"
    // sorts first; then the folder index decides.
    const int order = comparePresetNames(itemName(a), itemName(b));
    if (order != 0) return order < 0;
    if (a.fileName != b.fileName) return a.fileName < b.fileName;
    return a.folderIndex < b.folderIndex;
}

void sortCategories(ZYQPresetGroup& group) {
    // With "All" and one other category there is nothing to reorder; "All" stays at index 0
    // because sorting starts at begin() + 1.
    if (group.categories.size() < 3) return;
    std::stable_sort(group.categories.begin() + 1, group.categories.end(),
                     [](const ZYQPresetCategory& a, const ZYQPresetCategory& b) {
                         const int order = comparePresetNames(a.name, b.name);
                         return order != 0 ? order < 0 : a.name < b.name;
                     });
    // After reordering, each category's items take their new position as folderIndex, which
    // readItemValues uses to find the file's folder.
    for (size_t c = 1; c < group.categories.size(); ++c)
        for (ZYQPresetItem& item : group.categories[c].items) item.folderIndex = static_cast<int32_t>(c);
}

void sortItems(ZYQPresetCategory& category) {
    std::stable_sort(category.items.begin(), category.items.end(), itemBefore);
}

// Sorts the user categories; "All" keeps copies of the items, so those are renumbered from
// the categories' new order (folder names are unique).
void sortUserCategoriesOf(ZYQPresetGroup& user) {
    std::vector<std::string> oldNames;
    // Old names are captured before sorting because "All" holds copies whose folderIndex still
    // refers to the old positions.
    for (const auto& category : user.categories) oldNames.push_back(category.name);
    sortCategories(user);
    for (ZYQPresetItem& item : user.categories[0].items) {
        // Main-folder items (folderIndex 0) keep 0. Others are matched by their old category's
        // name: an item from old position 3, "Pads", that moved to 1 gets 1.
        if (item.folderIndex < 1 || static_cast<size_t>(item.folderIndex) >= oldNames.size()) continue;
        const std::string& name = oldNames[static_cast<size_t>(item.folderIndex)];
        for (size_t c = 1; c < user.categories.size(); ++c)
            if (user.categories[c].name == name) item.folderIndex = static_cast<int32_t>(c);
    }
}

std::unique_ptr<ZYQPresetGroup> scanUserGroup(const std::string& folder) {
    auto group = std::make_unique<ZYQPresetGroup>();
    // Main-folder items get folderIndex 0, and each subfolder's items the index their category has
    // at this point; sortUserCategoriesOf renumbers them afterwards.
    group->mainFolder = {"#MAIN FOLDER", scanPresetFiles(folder, 0)};
    group->categories.push_back({"All", {}});
    for (const std::string& name : scanSubfolders(folder)) {
        const int32_t index = static_cast<int32_t>(group->categories.size());
        group->categories.push_back({name, scanPresetFiles(folder + "/" + name, index)});
    }
    // "All" takes the folders in listing order, so the listing decides which files make its
    // 512; only then are the categories sorted.
    auto& all = group->categories[0].items;
    auto addToAll = [&all](const std::vector<ZYQPresetItem>& items) {
        for (const ZYQPresetItem& item : items)
            if (all.size() < static_cast<size_t>(kMaxPresetsPerCategory)) all.push_back(item);
    };
    addToAll(group->mainFolder.items);
    for (size_t c = 1; c < group->categories.size(); ++c) addToAll(group->categories[c].items);
    sortUserCategoriesOf(*group);
    for (ZYQPresetCategory& category : group->categories) sortItems(category);
    return group;
}

void copyName(char* out, const std::string& name) {
    copyTruncated(out, kPresetNameSize, name.c_str());
}

}  // namespace

// Folds only ASCII a–z to upper case and compares bytes as signed, with a missing byte counting as
// 0. So "ab" and "AB" give 0, "AB" against "ABC" gives -1, and a byte of 0x80 or above sorts
// before any ASCII character.
int comparePresetNames(const std::string& a, const std::string& b) {
    const size_t length = std::max(a.size(), b.size());
    for (size_t i = 0; i < length; ++i) {
        auto byteAt = [i](const std::string& s) -> int {
            if (i >= s.size()) return 0;
            char c = s[i];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            return static_cast<int8_t>(c);
        };
        const int x = byteAt(a);
        const int y = byteAt(b);
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

bool ZYQPresetLibrary::isBuilt() {
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    return gLibraryBuilt;
}

void ZYQPresetLibrary::makeUserFolder() {
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    ZYQsonics::FileSystem& files = ZYQsonics::platformFileSystem();
    const std::string folder = files.documentsFolder() + "/" + kMakerFolder + "/User Presets/" + kProductFolder;
    // Cleared first so an overlong path leaves the folder empty rather than stale.
    gUserPresetFolder[0] = '\0';
    if (folder.size() >= kPresetPathBufferSize) return;
    copyTruncated(gUserPresetFolder, kPresetPathBufferSize, folder.c_str());
    // Creates the whole chain of folders when the folder is missing.
    if (!files.exists(folder)) files.createFolders(folder);
}

void ZYQPresetLibrary::build() {
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    gGroups[kFactoryGroup] = buildProductGroup(false);
    gGroups[kDesignerGroup] = buildProductGroup(true);
    // A placeholder user group holding only "All" is needed because rescanUserFolder does nothing
    // while the user group is null.
    gGroups[kUserGroup] = std::make_unique<ZYQPresetGroup>();
    gGroups[kUserGroup]->categories.push_back({"All", {}});
    gLibraryBuilt = true;
    // Runs with the lock still held; the recursive mutex lets it lock again.
    rescanUserFolder();
}

void ZYQPresetLibrary::rescanUserFolder() {
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    if (!gGroups[kUserGroup]) return;
    // The whole user group is replaced, so category and item indexes handed out before a rescan
    // may now point at other entries.
    gGroups[kUserGroup] = scanUserGroup(gUserPresetFolder);
}

void ZYQPresetLibrary::release() {
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    // After release, rescanUserFolder does nothing until build runs again.
    for (auto& group : gGroups) group.reset();
    gUserPresetFolder[0] = '\0';
    gPresetPathFolderPart[0] = '\0';
    gPresetPathNamePart[0] = '\0';
    gLibraryBuilt = false;
}

void ZYQPresetLibrary::sortUserCategories(int32_t group) {
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    if (group != kUserGroup || !gGroups[kUserGroup]) return;
    sortUserCategoriesOf(*gGroups[kUserGroup]);
}

void ZYQPresetLibrary::sortCategoryPresets(int32_t group, int32_t category) {
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    // Only user categories are re-sorted; any other group leaves found null.
    ZYQPresetCategory* found = group == kUserGroup ? findCategory(group, category) : nullptr;
    if (found) sortItems(*found);
}

int32_t ZYQPresetLibrary::categoryCount(int32_t group) {
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    if (group < 0 || group >= kPresetGroupCount || !gGroups[group]) return 0;
    return static_cast<int32_t>(gGroups[group]->categories.size());
}

int32_t ZYQPresetLibrary::presetCount(int32_t group, int32_t category) {
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    const ZYQPresetCategory* found = findCategory(group, category);
    return found ? static_cast<int32_t>(found->items.size()) : 0;
}

void ZYQPresetLibrary::categoryName(int32_t group, int32_t category, char* out) {
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    const ZYQPresetCategory* found = findCategory(group, category);
    copyName(out, found ? found->name : std::string());
}

void ZYQPresetLibrary::presetName(int32_t group, int32_t category, int32_t index, char* out) {
    // A null buffer or a bad group leaves `out` untouched; an unknown category or index writes an
    // empty name.
    if (!out || group < 0 || group >= kPresetGroupCount) return;
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    const ZYQPresetItem* item = findItem(group, category, index);
    copyName(out, item ? itemName(*item) : std::string());
}

bool ZYQPresetLibrary::presetItem(int32_t group, int32_t category, int32_t index, ZYQPresetItem* out) {
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    const ZYQPresetItem* item = findItem(group, category, index);
    if (!item || !out) return false;
    *out = *item;
    return true;
}

void ZYQPresetLibrary::loadPreset(int32_t group, int32_t category, int32_t index,
                                  ZYQPresetRecord* record) {
    if (!record) return;
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    const ZYQPresetItem* found = findItem(group, category, index);
    double values[kPresetParamCount];
    if (!found || !readItemValues(*found, values)) {
        // On failure only the name changes; the record's parameters keep their values.
        setPresetName(record, "error loading preset");
        return;
    }
    for (int32_t id = 0; id < kPresetParamCount; ++id)
        if (getParameterFlags(id) & kParamStoredInPreset) record->params[id] = static_cast<float>(values[id]);
    setPresetName(record, itemName(*found).c_str());
}

bool ZYQPresetLibrary::readItemValues(const ZYQPresetItem& item, double values[kPresetParamCount]) {
    if (item.factoryIndex >= 0) {
        getFactoryPreset(item.factoryIndex, values, nullptr, nullptr);
        return true;
    }
    if (item.fileName.empty()) return false;
    ZYQPresetRecord record = makeDefaultPresetRecord("");
    // -1 is a marker. presetParameterValue never leaves a value below 0, so a still-negative
    // params[0] means the file was refused or had no chunk for parameter 0.
    record.params[0] = -1.0f;
    std::lock_guard<std::recursive_mutex> guard(gLibraryMutex);
    const ZYQPresetCategory* category =
        item.folderIndex >= 1 ? findCategory(kUserGroup, item.folderIndex) : nullptr;
    // A user item's folderIndex of 1 or more must still name an existing category; folderIndex 0
    // reads from the user folder itself.
    if (item.folderIndex >= 1 && !category) return false;
    readUserPresetFile(item.fileName.c_str(), category ? category->name.c_str() : nullptr, &record);
    if (record.params[0] < 0.0f) return false;
    for (int32_t id = 0; id < kPresetParamCount; ++id) values[id] = record.params[id];
    return true;
}

bool ZYQPresetLibrary::readUserPresetFile(const char* fileName, const char* categoryName,
                                          ZYQPresetRecord* record) {
    if (!fileName || !record) return false;
    std::string path = std::string(gUserPresetFolder) + "/";
    if (categoryName) path += std::string(categoryName) + "/";
    // The path is the user folder, an optional category folder, then the name with ".zyq"
    // appended, such as folder/Pads/Warm.zyq.
    path += std::string(fileName) + kPresetExtension;
    if (path.size() >= kPresetPathBufferSize) return false;
    return readPresetFile(path.c_str(), record);
}

bool openUserPresetFolder(const char* categoryName) {
    std::string path = gUserPresetFolder;
    if (categoryName && categoryName[0] != '\0') path += std::string("/") + categoryName;
    if (ZYQsonics::platformOpener().openFile(path)) return true;
    // The alert names the root user folder even when a category folder was asked for.
    ZYQsonics::platformAlertSink().showAlert(
        {std::string("Could not open user's presets' folder:\n") + gUserPresetFolder, "", "OK"});
    return false;
}

bool openOperationManual() {
    // belowHome only feeds the alert text; the file actually opened is built from documentsFolder.
    const std::string belowHome =
        std::string("Documents/") + kMakerFolder + "/" + kProductFolder + "/" + kManualFile;
    const std::string path = ZYQsonics::platformFileSystem().documentsFolder() + "/" + kMakerFolder +
                             "/" + kProductFolder + "/" + kManualFile;
    if (ZYQsonics::platformOpener().openFile(path)) return true;
    ZYQsonics::platformAlertSink().showAlert(
        {"Could not open manual file:\n~/\"" + belowHome + "\"", "", "OK"});
    return false;
}
