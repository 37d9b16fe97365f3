// Renaming the current preset and saving it as a preset file.
#include "presetbar/ZYQPresetBar.h"

#include "gui/engine/ZYQTextCopy.h"
#include "platform/Platform.h"
#include "presetbar/PresetBarPresetMenu.h"
#include "presets/PresetLibrary.h"
#include "presets/PresetManager.h"
#include "presets/PresetPaths.h"
#include "presets/Utf8.h"

#include <climits>
#include <cstdio>
#include <string>

namespace {

constexpr const char* kPresetExtension = ".zyq";
// The longest preset name; a longer file name is listed cut to it.
constexpr size_t kMaxPresetName = kPresetNameSize - 1;

bool endsWith(const std::string& text, const std::string& ending) {
    return text.size() >= ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0;
}

// However often the name ends with the extension, it ends with it once.
std::string withSingleExtension(std::string name) {
    const std::string extension = kPresetExtension;
    while (endsWith(name, extension))
        name.resize(name.size() - extension.size());
    return name + extension;
}

// The file name without folder and without its last extension. Only "/" separates folders: a
// backslash is a character of the name like any other, so the bar, the browser and the file
// all show it.
std::string baseNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = name.rfind('.');
    if (dot != std::string::npos)
        name.resize(dot);
    return name.substr(0, kPresetPathBufferSize - 1);
}

// A preset needs a name: not blank (empty, a hidden ".zyq" file the browser never lists, or only
// spaces, which the bar shows as no name), and not made only of dots ("." and ".." name folders).
bool isUsablePresetName(const std::string& name) {
    return name.find_first_not_of(" \t") != std::string::npos && name.find_first_not_of('.') != std::string::npos;
}

std::string fileNameOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A path as a message shows it: a long one keeps its start and its end around "..", cut between
// characters, so that the message around it stays readable.
std::string shownPath(const std::string& path) {
    constexpr size_t kHead = 40;
    constexpr size_t kTail = 60;
    if (path.size() <= kHead + kTail)
        return path;
    size_t tailStart = path.size() - kTail;
    while (tailStart < path.size() && (static_cast<unsigned char>(path[tailStart]) & 0xC0) == 0x80)
        ++tailStart;
    return path.substr(0, utf8SafeCutLength(path.c_str(), path.size(), kHead)) + ".." + path.substr(tailStart);
}

void showAlert(const std::string& message) { ZYQsonics::platformAlertSink().showAlert({message, "", "OK"}); }

}  // namespace

void ZYQPresetBar::renameCurrentPreset(const char* name) {
    ZYQPresetManager* manager = presetManager();
    if (!manager || !name || !name[0])
        return;
    char cut[kPresetNameSize];
    copyTextTruncated(cut, sizeof cut, name);
    manager->renameActivePreset(cut);
    updatePresetNameLabel();
}

// The preset takes the name of the file it was saved to. A file that cannot be written is
// reported, and the preset keeps its name and its modified mark.
void ZYQPresetBar::savePresetToFile() {
    ZYQPresetManager* manager = presetManager();
    if (!manager)
        return;
    char currentName[kPresetNameSize];
    copyTextTruncated(currentName, sizeof currentName, manager->liveRecord().name);
    copyTruncated(gPresetPathNamePart, sizeof gPresetPathNamePart, withSingleExtension(currentName).c_str());
    char chosen[kPresetPathBufferSize] = {};
    if (!editor->runSaveFileDialog("Save preset", gUserPresetFolder, gPresetPathNamePart, "ZYQ Preset", "zyq",
                                   chosen))
        return;
    const std::string path = withSingleExtension(chosen);
    const std::string baseName = baseNameOf(path);
    if (!isUsablePresetName(baseName)) {
        showAlert("The preset was not saved: its name is empty, only spaces or only dots.");
        return;
    }
    if (path.size() >= kMaxPresetFilePath) {
        showAlert("The preset could not be saved: the path \"" + shownPath(path) + "\" is longer than " +
                  std::to_string(kMaxPresetFilePath - 1) + " bytes.");
        return;
    }
    if (fileNameOf(path).size() > NAME_MAX) {
        showAlert("The preset could not be saved: its file name is longer than " + std::to_string(NAME_MAX) +
                  " bytes.");
        return;
    }
    if (!manager->writePresetFile(path.c_str())) {
        showAlert("The preset could not be saved to the file \"" + shownPath(path) + "\".");
        return;
    }
    if (baseName.size() > kMaxPresetName) {
        char message[kPresetNameSize];
        std::snprintf(message, sizeof message,
                      "The preset has been saved, but its file name is longer than %d characters.\n"
                      "The preset list will show the name truncated to %d characters.",
                      static_cast<int>(kMaxPresetName), static_cast<int>(kMaxPresetName));
        showAlert(message);
    }
    renameCurrentPreset(baseName.c_str());
    ZYQPresetLibrary::rescanUserFolder();
    if (browser)
        browser->refreshFromModel();
}
