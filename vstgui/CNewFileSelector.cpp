/*
 * Holds the request built by the setters and, on runModal, hands it to one dialog runner, storing
 * the returned paths as the selection. Process-wide overrides for the runner and for the
 * dialog-program search are checked before the defaults. run wraps runModal and then reports to a
 * callback.
 */
#include "vstgui/CNewFileSelector.h"

#include "vstgui/FileDialog.h"
#include "vstgui/InWindowFilePrompt.h"

namespace VSTGUI {

namespace {
// Function-local statics are shared by every selector and are built on first use.
std::shared_ptr<IFileDialogRunner>& runnerOverride() {
    static std::shared_ptr<IFileDialogRunner> runner;
    return runner;
}

std::function<std::string()>& programLookup() {
    static std::function<std::string()> lookup;
    return lookup;
}

std::string findDialogProgram() {
    const auto& lookup = programLookup();
    return lookup ? lookup() : ExternalFileDialog::findProgram();
}
}  // namespace

void CNewFileSelector::setRunner(std::shared_ptr<IFileDialogRunner> runner) { runnerOverride() = std::move(runner); }

void CNewFileSelector::setDialogProgramLookup(std::function<std::string()> lookup) {
    programLookup() = std::move(lookup);
}

CNewFileSelector* CNewFileSelector::create(CFrame* parent, Style style) { return new CNewFileSelector(parent, style); }

CNewFileSelector::CNewFileSelector(CFrame* frame, Style style) : frame(frame) {
    request.save = style == kSelectSaveFile;
    request.directory = style == kSelectDirectory;
}

void CNewFileSelector::setDefaultExtension(const CFileExtension& extension) {
    // The default extension goes first, ahead of any added before it.
    request.extensions.insert(request.extensions.begin(), extension);
}

bool CNewFileSelector::runModal() {
    // Clearing first means a cancelled or failed run leaves no stale selection.
    result.clear();
    // Order of choice: a set runner, then an external program when one is found or there is no
    // frame, and otherwise the prompt inside the frame.
    if (auto runner = runnerOverride()) {
        result = runner->run(request);
    } else if (std::string program = findDialogProgram(); !program.empty() || !frame) {
        // Without a program this only reports that none is installed.
        result = ExternalFileDialog(program).run(request);
    } else {
        result = InWindowFilePrompt(frame).run(request);
    }
    return !result.empty();
}

bool CNewFileSelector::run(const CallbackFunc& callback) {
    // This extra reference keeps the selector alive through the dialog and the callback, even if
    // the callback drops the caller's reference.
    SharedPointer<CNewFileSelector> self(this);
    const bool chosen = runModal();
    if (callback)
        callback(this);
    return chosen;
}

}  // namespace VSTGUI
