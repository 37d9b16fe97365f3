/*
 * Turns the argument list, without the program name, into a CommandLine. The first argument picks
 * help, info, editor or render, the second is the bundle, and the rest are options for that
 * command. parseCommandLine dispatches on the command, parseEditorOptions reads the editor's
 * options, and parseRenderOption reads one render option at a time, moving the shared index past
 * any value it consumes. parseInteger and parseNumber reject trailing text and out-of-range
 * numbers. On failure the result is false with a message in error, and out may already be partly
 * filled.
 */
#include "host/CommandLine.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace ZYQsonics::Host {

// Lists the same commands and options that parseCommandLine accepts.
const char* const kUsage =
    "usage:\n"
    "  lumenta-host --help | -h\n"
    "  lumenta-host info   BUNDLE\n"
    "  lumenta-host render BUNDLE IN.wav OUT.wav [--param ID=VALUE]... [--bypass]\n"
    "                      [--block FRAMES] [--double] [--state-in FILE] [--state-out FILE]\n"
    "  lumenta-host editor BUNDLE [--screenshot OUT.png] [--state-in FILE] [--state-out FILE]\n"
    "                      [--rate HZ]\n";

namespace {

// Accepts base-10 text that strtol consumes completely within [minimum, maximum]: "12abc" fails at
// 'a', and "8193" fails against a maximum of 8192. value is untouched on failure.
bool parseInteger(const std::string& text, long minimum, long maximum, long& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    // strtol only sets errno on overflow, so a stale ERANGE from an earlier call would otherwise
    // reject valid text.
    errno = 0;
    long parsed = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || parsed < minimum || parsed > maximum)
        return false;
    value = parsed;
    return true;
}

// A finite number; one too small to represent exactly (such as 1e-320) is taken as it rounds.
bool parseNumber(const std::string& text, double& value)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    errno = 0;
    double parsed = std::strtod(text.c_str(), &end);
    // strtod reports ERANGE both for overflow, which returns an infinite value caught below, and
    // for underflow, which returns a tiny or zero value; only the latter passes this magnitude
    // test.
    const bool underflow = errno == ERANGE && std::fabs(parsed) <= std::numeric_limits<double>::min();
    // "inf" and "nan" parse without error, so isfinite is what keeps them out.
    if ((errno != 0 && !underflow) || *end != '\0' || !std::isfinite(parsed))
        return false;
    value = parsed;
    return true;
}

// "3=0.5" gives id 3 and value 0.5. "=0.5", "3=" and "3=1.5" fail, and "3=0.5=1" fails because the
// value text after the first '=' has trailing characters.
bool parseParameter(const std::string& text, RenderOptions& options, std::string& error)
{
    size_t equals = text.find('=');
    long id = 0;
    double value = 0.0;
    // The id range stops at 0x7fffffff, so the cast to unsigned below never wraps.
    if (equals == std::string::npos || !parseInteger(text.substr(0, equals), 0, 0x7fffffffL, id) ||
        !parseNumber(text.substr(equals + 1), value) || value < 0.0 || value > 1.0) {
        error = "--param wants ID=VALUE with a parameter id and a normalised value from 0 to 1, not \"" + text + "\"";
        return false;
    }
    // Repeated ids are kept as separate entries, in command-line order.
    options.parameters.emplace_back(static_cast<unsigned>(id), value);
    return true;
}

// With "--block 512" at i = 4, needValue moves i to 5, and the caller's ++i then lands on 6, the
// next option.
bool parseRenderOption(const std::vector<std::string>& args, size_t& i, RenderOptions& options, std::string& error)
{
    const std::string& option = args[i];
    // Returns nullptr, with the message in error, when the option is the last argument.
    auto needValue = [&]() -> const std::string* {
        if (i + 1 >= args.size()) {
            error = option + " needs a value";
            return nullptr;
        }
        return &args[++i];
    };
    if (option == "--bypass") {
        options.bypass = true;
    } else if (option == "--double") {
        options.doublePrecision = true;
    } else if (option == "--param") {
        const std::string* value = needValue();
        return value && parseParameter(*value, options, error);
    } else if (option == "--state-in" || option == "--state-out") {
        const std::string* value = needValue();
        if (!value)
            return false;
        // A repeated --state-in or --state-out replaces the earlier name.
        if (value->empty()) {
            error = option + " wants a file name";
            return false;
        }
        (option == "--state-in" ? options.stateIn : options.stateOut) = *value;
    } else if (option == "--block") {
        const std::string* value = needValue();
        long frames = 0;
        if (!value)
            return false;
        // Both "--block 0" and "--block 9000" are refused.
        if (!parseInteger(*value, 1, 8192, frames)) {
            error = "--block wants a frame count from 1 to 8192, not \"" + *value + "\"";
            return false;
        }
        options.blockFrames = static_cast<int>(frames);
    } else {
        error = "unknown option \"" + option + "\"";
        return false;
    }
    return true;
}

// Every editor option takes a value, starting after the command and bundle at index 2; a repeated
// option overwrites the earlier one. --rate must be whole Hz, so "44100.5" is refused before it is
// stored as a double.
bool parseEditorOptions(const std::vector<std::string>& args, CommandLine& out, std::string& error)
{
    out.command = Command::Editor;
    EditorOptions& options = out.editor;
    for (size_t i = 2; i < args.size(); ++i) {
        const std::string& option = args[i];
        // Points at the string field to fill, or is nullptr for --rate and for unknown options.
        std::string* file = option == "--screenshot"  ? &options.screenshotPath
                            : option == "--state-in"  ? &options.stateIn
                            : option == "--state-out" ? &options.stateOut
                                                      : nullptr;
        if (!file && option != "--rate") {
            error = "unknown option \"" + option + "\"";
            return false;
        }
        // An empty following argument counts as a missing value.
        if (i + 1 >= args.size() || args[i + 1].empty()) {
            error = option + (file ? " needs a file" : " needs a sample rate in Hz");
            return false;
        }
        const std::string& value = args[++i];
        if (file) {
            *file = value;
            continue;
        }
        long rate = 0;
        if (!parseInteger(value, 1, 10000000L, rate)) {
            error = "--rate wants a sample rate in Hz, not \"" + value + "\"";
            return false;
        }
        options.sampleRate = static_cast<double>(rate);
    }
    return true;
}

}  // namespace

// Help is checked first, so "-h" needs no bundle; "--help extra" fails with out.command already
// set to Help.
bool parseCommandLine(const std::vector<std::string>& args, CommandLine& out, std::string& error)
{
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
        out.command = Command::Help;
        if (args.size() != 1) {
            error = args[0] + " takes nothing after it";
            return false;
        }
        return true;
    }
    // Any other command needs at least a name and a bundle, so ["info"] alone fails here.
    if (args.size() < 2) {
        error = "missing command or bundle";
        return false;
    }
    // Set before the command name is checked, so an unknown command still leaves the bundle filled
    // in.
    out.bundle = args[1];
    if (args[0] == "info") {
        out.command = Command::Info;
        if (args.size() != 2) {
            error = "info takes only the bundle";
            return false;
        }
        return true;
    }
    if (args[0] == "editor")
        return parseEditorOptions(args, out, error);
    if (args[0] != "render") {
        error = "unknown command \"" + args[0] + "\"";
        return false;
    }
    out.command = Command::Render;
    // Render needs three positional arguments, so its options begin at index 4.
    if (args.size() < 4) {
        error = "render needs BUNDLE IN.wav OUT.wav";
        return false;
    }
    out.render.bundle = args[1];
    out.render.inputPath = args[2];
    out.render.outputPath = args[3];
    // i is passed by reference so that parseRenderOption can step over an option's value.
    for (size_t i = 4; i < args.size(); ++i) {
        if (!parseRenderOption(args, i, out.render, error))
            return false;
    }
    return true;
}

}  // namespace ZYQsonics::Host
