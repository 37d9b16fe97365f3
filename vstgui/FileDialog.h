// VSTGUI subset: the external file dialog program, started with posix_spawnp and an argument
// vector (never through a shell); its standard output carries the chosen paths.
#pragma once

#include "vstgui/CNewFileSelector.h"

#include <string>
#include <vector>

namespace VSTGUI {

class ExternalFileDialog : public IFileDialogRunner {
public:
    // Without a program the first one found on PATH runs.
    explicit ExternalFileDialog(std::string program = findProgram()) : program(std::move(program)) {}
    std::vector<std::string> run(const FileDialogRequest& request) override;

    // The argument vector for the program ("zenity" or "kdialog"), program name first.
    static std::vector<std::string> arguments(const std::string& program, const FileDialogRequest& request);
    // The first dialog program found on PATH, empty when none is installed.
    static std::string findProgram();

private:
    std::string program;
};

// Where a dialog starts: the initial directory, joined with the default name when saving.
std::string dialogStartPath(const FileDialogRequest& request);

// Runs the program with the arguments and returns its standard output; false when it could not
// be started or did not exit with status 0.
bool runAndCapture(const std::vector<std::string>& arguments, std::string& output);

}  // namespace VSTGUI
