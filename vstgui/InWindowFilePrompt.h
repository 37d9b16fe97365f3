// VSTGUI subset: the file dialog drawn inside the frame's own window, for when no dialog program
// is installed. A modal view session shows the folder and, in a text field, the file name; a
// nested event loop pumps only the frame's window-system events until the user answers, the
// frame goes away or the program is asked to end (SIGINT, SIGTERM, SIGHUP).
#pragma once

#include "vstgui/CNewFileSelector.h"

#include <optional>
#include <string>

namespace VSTGUI {

class FilePromptView;

class InWindowFilePrompt : public IFileDialogRunner {
public:
    explicit InWindowFilePrompt(CFrame* frame) : frame(frame) {}

    // One path, or none when cancelled or when the frame closed or has no window.
    std::vector<std::string> run(const FileDialogRequest& request) override;

    // The folder the prompt shows: the request's initial folder, else the working folder.
    static std::string shownFolder(const FileDialogRequest& request);
    // The path the typed text names: an absolute path as it is, "~/..." under the home folder,
    // anything else (a plain name or one with a folder part) under the shown folder; nothing
    // typed names the shown folder itself.
    static std::string typedPath(const std::string& typed, const std::string& folder);
    // The path the prompt answers for a typed path; none when it is refused: for opening, a
    // regular file with one of the extensions; for saving, not a folder, with the first
    // extension appended unless it already has one of them, a name that is neither blank (empty
    // or only spaces) nor made only of dots once its extensions are taken off, and a file name
    // the file system can hold (NAME_MAX bytes); for a folder, an existing one.
    static std::optional<std::string> acceptedPath(const std::string& path, const FileDialogRequest& request);
    // Why the prompt refuses a typed path, shown in the prompt; empty when it is accepted.
    static std::string refusal(const std::string& path, const FileDialogRequest& request);

private:
    std::optional<std::string> waitForAnswer(FilePromptView& view, const FileDialogRequest& request);

    CFrame* frame;
};

}  // namespace VSTGUI
