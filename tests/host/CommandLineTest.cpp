#include "host/CommandLine.h"

#include <gtest/gtest.h>

using namespace ZYQsonics::Host;

namespace {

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

}  // namespace
