// VSTGUI subset: the file dialog drawn inside the frame's own window, for when no dialog program
// is installed. A modal view session shows the path in a text field; a nested event loop pumps
// only the frame's window-system events until the user answers or the frame goes away.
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

    // The path the prompt answers for the typed text; none when it is refused: for opening, a
    // regular file with one of the extensions; for saving, not a folder, with the first
    // extension appended unless it already has one of them; for a folder, an existing one.
    static std::optional<std::string> acceptedPath(const std::string& typed, const FileDialogRequest& request);

private:
    std::optional<std::string> waitForAnswer(FilePromptView& view, const FileDialogRequest& request);

    CFrame* frame;
};

}  // namespace VSTGUI
