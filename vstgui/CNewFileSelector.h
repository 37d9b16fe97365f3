// VSTGUI subset: the open and save file dialog. On Linux an external dialog program runs it, or,
// when none is installed, a prompt drawn inside the selector's frame; tests replace either
// through the file dialog runner.
#pragma once

#include "vstgui/CBaseObject.h"
#include "vstgui/UTF8String.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace VSTGUI {

class CFrame;

class CFileExtension {
public:
    CFileExtension(const UTF8String& description, const UTF8String& extension, const UTF8String& mimeType = "",
                   int32_t macType = 0, const UTF8String& uti = "")
        : description(description), extension(extension), mimeType(mimeType), uti(uti), macType(macType) {}
    const UTF8String& getDescription() const { return description; }
    const UTF8String& getExtension() const { return extension; }
    const UTF8String& getMimeType() const { return mimeType; }
    const UTF8String& getUTI() const { return uti; }
    int32_t getMacType() const { return macType; }

private:
    UTF8String description;
    UTF8String extension;
    UTF8String mimeType;
    UTF8String uti;
    int32_t macType;
};

// What a dialog is asked to do.
struct FileDialogRequest {
    bool save = false;
    bool directory = false;
    bool multiple = false;
    std::string title;
    std::string initialDirectory;
    std::string defaultSaveName;
    // The most bytes of UTF-8 the in-window prompt's name field takes; 0: no limit.
    size_t maxNameLength = 0;
    std::vector<CFileExtension> extensions;
};

// Runs a dialog to its end and answers the chosen paths (none when cancelled or failed).
class IFileDialogRunner {
public:
    virtual ~IFileDialogRunner() = default;
    virtual std::vector<std::string> run(const FileDialogRequest& request) = 0;
};

class CNewFileSelector : public CBaseObject {
public:
    enum Style : int32_t { kSelectFile, kSelectSaveFile, kSelectDirectory };
    using CallbackFunc = std::function<void(CNewFileSelector*)>;

    // One reference for the caller.
    static CNewFileSelector* create(CFrame* parent = nullptr, Style style = kSelectFile);
    // Replaces the runner of every selector (tests script the answer); null restores the
    // external dialog.
    static void setRunner(std::shared_ptr<IFileDialogRunner> runner);
    // Replaces the search for an installed dialog program (an empty name: none is installed);
    // null restores the search on PATH.
    static void setDialogProgramLookup(std::function<std::string()> lookup);

    // Runs the dialog to its end; true when something was chosen. Without a dialog program the
    // prompt in the frame answers, and without a frame nothing does.
    bool runModal();
    // Runs the dialog and then calls the callback (also when nothing was chosen).
    bool run(const CallbackFunc& callback);
    void cancel() {}

    void setTitle(const UTF8String& title) { request.title = title.getString(); }
    void setInitialDirectory(const UTF8String& path) { request.initialDirectory = path.getString(); }
    void setDefaultSaveName(const UTF8String& name) { request.defaultSaveName = name.getString(); }
    void setDefaultExtension(const CFileExtension& extension);
    void setMaxNameLength(size_t bytes) { request.maxNameLength = bytes; }
    void addFileExtension(const CFileExtension& extension) { request.extensions.push_back(extension); }
    void setAllowMultiFileSelection(bool state) { request.multiple = state; }

    uint32_t getNumSelectedFiles() const { return static_cast<uint32_t>(result.size()); }
    UTF8StringPtr getSelectedFile(uint32_t index) const {
        return index < result.size() ? result[index].c_str() : nullptr;
    }

private:
    CNewFileSelector(CFrame* frame, Style style);

    CFrame* frame;
    FileDialogRequest request;
    std::vector<std::string> result;
};

}  // namespace VSTGUI
