/*
 * parseCommandLine turns an argument vector into a CommandLine: the chosen Command plus separate
 * render and editor option sets. It returns false and fills the error text when an argument is
 * refused. The tests cover state-file options, the zero-to-one range of --param values, the editor
 * options with their default sample rate, and when a help flag counts as a request for usage.
 */
#include "host/CommandLine.h"

#include <gtest/gtest.h>

using namespace ZYQsonics::Host;

namespace {

// The state files are stored on the render options next to the --param entries, with no other flag
// needed to enable them.
TEST(CommandLine, StateFilesAreRenderOptions)
{
    CommandLine parsed;
    std::string error;
    ASSERT_TRUE(parseCommandLine({"render", "b.vst3", "in.wav", "out.wav", "--param", "6=0.5", "--state-in", "a.plist",
                                  "--state-out", "b.plist"},
                                 parsed, error))
        << error;
    EXPECT_EQ(parsed.render.stateIn, "a.plist");
    EXPECT_EQ(parsed.render.stateOut, "b.plist");
    ASSERT_EQ(parsed.render.parameters.size(), 1u);
}

TEST(CommandLine, StateOptionsWithoutAFileAreRefused)
{
    // A state option must be followed by a non-empty path. A missing or empty one is refused, and
    // the error text names the option.
    const std::vector<std::string> bad[] = {
        {"render", "b.vst3", "in.wav", "out.wav", "--state-in"},
        {"render", "b.vst3", "in.wav", "out.wav", "--state-out"},
        {"render", "b.vst3", "in.wav", "out.wav", "--state-in", ""},
    };
    for (const auto& args : bad) {
        CommandLine parsed;
        std::string error;
        EXPECT_FALSE(parseCommandLine(args, parsed, error)) << args.back();
        EXPECT_NE(error.find("--state-"), std::string::npos) << error;
    }
}

TEST(CommandLine, ParameterValuesFromZeroToOne)
{
    const struct Case {
        const char* argument;
        bool accepted;
    } cases[] = {
        {"6=0.5", true}, {"6=0", true}, {"6=1", true}, {"6=1e-320", true}, {"6=-0", true},
        {"6=1.5", false}, {"6=-0.1", false}, {"6=1e400", false}, {"6=nan", false},
        {"6=", false}, {"=0.5", false}, {"6=0.5x", false},
    };
    for (const Case& c : cases) {
        CommandLine parsed;
        std::string error;
        EXPECT_EQ(parseCommandLine({"render", "b.vst3", "in.wav", "out.wav", "--param", c.argument}, parsed, error),
                  c.accepted)
            << c.argument << ": " << error;
    }
}

TEST(CommandLine, EditorOptions)
{
    CommandLine parsed;
    std::string error;
    ASSERT_TRUE(parseCommandLine({"editor", "b.vst3", "--screenshot", "a.png", "--state-in", "in.plist", "--state-out",
                                  "out.plist", "--rate", "96000"},
                                 parsed, error))
        << error;
    EXPECT_EQ(parsed.command, Command::Editor);
    EXPECT_EQ(parsed.editor.screenshotPath, "a.png");
    EXPECT_EQ(parsed.editor.stateIn, "in.plist");
    EXPECT_EQ(parsed.editor.stateOut, "out.plist");
    EXPECT_EQ(parsed.editor.sampleRate, 96000.0);

    CommandLine plain;
    ASSERT_TRUE(parseCommandLine({"editor", "b.vst3"}, plain, error));
    EXPECT_EQ(plain.editor.sampleRate, 48000.0);

    // Refused: a missing, zero or suffixed rate, an empty or missing state path, and an option the
    // editor does not know.
    const std::vector<std::string> bad[] = {
        {"editor", "b.vst3", "--rate"},          {"editor", "b.vst3", "--rate", "0"},
        {"editor", "b.vst3", "--rate", "4.8k"},  {"editor", "b.vst3", "--state-out"},
        {"editor", "b.vst3", "--state-out", ""}, {"editor", "b.vst3", "--double"},
    };
    for (const auto& args : bad) {
        CommandLine refused;
        EXPECT_FALSE(parseCommandLine(args, refused, error)) << args.back();
    }
}

// Help is recognized only as the one and only argument. After another command, "--help" is taken
// as that command's bundle path. No arguments at all, or an unknown flag, is refused with an error
// message.
TEST(CommandLine, HelpAsTheFirstArgumentAsksForTheUsage)
{
    const struct Case {
        std::vector<std::string> args;
        bool accepted;
        Command command;
    } cases[] = {
        {{"--help"}, true, Command::Help},
        {{"-h"}, true, Command::Help},
        {{"--help", "b.vst3"}, false, Command::Help},
        {{"info", "--help"}, true, Command::Info},  // a bundle may be called that
        {{}, false, Command::Help},
        {{"-x"}, false, Command::Help},
    };
    for (const Case& c : cases) {
        CommandLine parsed;
        std::string error;
        const std::string shown = c.args.empty() ? "(nothing)" : c.args.front();
        ASSERT_EQ(parseCommandLine(c.args, parsed, error), c.accepted) << shown << ": " << error;
        if (c.accepted)
            EXPECT_EQ(parsed.command, c.command) << shown;
        else
            EXPECT_FALSE(error.empty()) << shown;
    }
}

}  // namespace
