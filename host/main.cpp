// lumenta-host: loads the plug-in bundle and runs it from the command line.
#include "host/CommandLine.h"
#include "host/EditorCommand.h"
#include "host/Info.h"
#include "host/Render.h"

#include <nlohmann/json.hpp>

#include <iostream>

using namespace ZYQsonics::Host;

namespace {

// The exit status of every failure reported here; a render stopped by a signal exits with 128 plus
// its number instead.
constexpr int kExitFailure = 2;

int fail(const std::string& message)
{
    std::cerr << "lumenta-host: " << message << "\n";
    return kExitFailure;
}

int runInfo(const CommandLine& commandLine)
{
    nlohmann::ordered_json info;
    std::string error;
    if (!describeBundle(commandLine.bundle, info, error))
        return fail(error);
    std::cout << info.dump(2) << "\n";
    return 0;
}

int runRender(const CommandLine& commandLine)
{
    RenderSummary summary;
    std::string error;
    if (!render(commandLine.render, summary, error)) {
        if (summary.stopSignal != 0) {  // the shell's convention: 128 + the signal
            std::cerr << "lumenta-host: " << error << "\n";
            // Example: a render stopped by SIGINT (2) exits with 130, as a shell reports a process
            // ended by that signal.
            return 128 + summary.stopSignal;
        }
        return fail(error);
    }
    // A short input is not a failure: the render still succeeds and only a warning goes to
    // standard error.
    if (summary.framesMissing > 0)
        std::cerr << "lumenta-host: \"" << commandLine.render.inputPath << "\" ends "
                  << summary.framesMissing << " frames before the length its header gives; processed the "
                  << summary.framesRead << " frames it holds\n";
    // ordered_json keeps these keys in this order, and dump() without an indent prints the summary
    // on one line, unlike the indented info output.
    nlohmann::ordered_json json = {{"latencySamples", summary.latencySamples},
                                   {"meter", summary.meter},
                                   {"sampleRate", summary.sampleRate},
                                   {"blocks", summary.blocks},
                                   {"framesRead", summary.framesRead}};
    std::cout << json.dump() << "\n";
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // argv[0], the program's own name, is left out.
    std::vector<std::string> args(argv + 1, argv + argc);
    CommandLine commandLine;
    std::string error;
    if (!parseCommandLine(args, commandLine, error)) {
        std::cerr << "lumenta-host: " << error << "\n" << kUsage;
        return kExitFailure;
    }
    switch (commandLine.command) {
    case Command::Help:
        std::cout << kUsage;
        return 0;
    case Command::Info:
        return runInfo(commandLine);
    case Command::Render:
        return runRender(commandLine);
    case Command::Editor:
        return runEditorCommand(commandLine.bundle, commandLine.editor);
    }
    // Reached only for a command value none of the cases handles.
    return kExitFailure;
}
