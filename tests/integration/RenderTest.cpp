/*
 * Tests the host library's render and bundle description in-process and the host program as a
 * child process through the shell. The RenderTest fixture creates a folder per process in SetUp
 * and deletes it in TearDown. It writes a synthetic input WAV there, builds RenderOptions that
 * send output to out.wav in that folder, and reads that file back, so a test calls writeInput,
 * then options, then render, then readOutput. Tests compare output samples with the input and
 * check the RenderSummary fields. HostProgram adds a run helper that captures the program's exit
 * code, standard output and standard error for the tests that check its messages.
 */
#include "host/AudioFile.h"
#include "host/Info.h"
#include "host/Render.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <string>

using namespace ZYQsonics::Host;
namespace fs = std::filesystem;

namespace {

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps concurrent test processes out of each other's folders; every file a
        // test writes lands here, so TearDown's remove_all clears them all.
        folder = fs::temp_directory_path() / ("lumenta-render-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    // A 1 kHz sine with a little 80 Hz under it, on every channel.
    std::string writeInput(int channels, double rate, size_t frames = 24000)
    {
        AudioBuffer buffer;
        buffer.sampleRate = rate;
        // Each channel starts as frames zeros; the default 24000 frames at 48 kHz last half a
        // second.
        buffer.channels.assign(static_cast<size_t>(channels), std::vector<double>(frames));
        for (size_t i = 0; i < frames; ++i) {
            double t = static_cast<double>(i) / rate;
            // The two components peak at no more than 0.3 + 0.1 = 0.4, well under full scale, so a
            // flat render has no reason to clip.
            double v = 0.3 * std::sin(2 * M_PI * 1000 * t) + 0.1 * std::sin(2 * M_PI * 80 * t);
            for (auto& channel : buffer.channels)
                channel[i] = v;
        }
        std::string file = path("in.wav");
        std::string error;
        // EXPECT rather than ASSERT, so the path is still returned on failure and the caller's
        // later assertions report the problem.
        EXPECT_TRUE(writeAudioFile(file, buffer, true, error)) << error;
        return file;
    }

    RenderOptions options(const std::string& input)
    {
        RenderOptions o;
        o.bundle = ZYQ_BUNDLE_PATH;
        o.inputPath = input;
        // Every render goes to the same out.wav, which readOutput reads back; a test changing
        // outputPath must read the file itself.
        o.outputPath = path("out.wav");
        return o;
    }

    AudioBuffer readOutput()
    {
        AudioBuffer buffer;
        std::string error;
        // On failure the buffer stays empty, so callers' channel and frame count assertions fail
        // next.
        EXPECT_TRUE(readAudioFile(path("out.wav"), buffer, error)) << error;
        return buffer;
    }

    fs::path folder;
};

// Walks a's frames from skip onward and keeps the largest absolute difference; b must have at
// least as many frames, and a skip past the end returns 0.
double largestDifference(const AudioBuffer& a, const AudioBuffer& b, size_t channelOfA, size_t channelOfB,
                         size_t skip)
{
    double worst = 0.0;
    for (size_t i = skip; i < a.frameCount(); ++i)
        worst = std::max(worst, std::abs(a.channels[channelOfA][i] - b.channels[channelOfB][i]));
    return worst;
}

}  // namespace

TEST_F(RenderTest, BundleDescribesItsProcessorClass)
{
    nlohmann::ordered_json info;
    std::string error;
    // The first class in the description must be the processor, with exactly these strings and
    // values.
    ASSERT_TRUE(describeBundle(ZYQ_BUNDLE_PATH, info, error)) << error;
    ASSERT_GE(info["classes"].size(), 1u);
    const auto& processor = info["classes"][0];
    EXPECT_EQ(processor["name"], "ZYQ Lumenta");
    EXPECT_EQ(processor["category"], "Audio Module Class");
    EXPECT_EQ(processor["subCategories"], "Fx|EQ");
    EXPECT_EQ(processor["classFlags"], 1);
    EXPECT_EQ(processor["version"], "1.9.0");
    EXPECT_EQ(processor["sdkVersion"], "VST 3.7.14");
}

TEST_F(RenderTest, FlatSettingsKeepTheSignalInEveryFormat)
{
    // Each case gives the latency the render must report for its rate. Odd block sizes leave a
    // short final block: 24000 frames in blocks of 37 end with 24 frames, and blocks of 512 end
    // with 448.
    struct Case {
        int channels;
        double rate;
        bool doublePrecision;
        int block;
        unsigned latency;
    } cases[] = {
        {2, 48000, false, 512, 48}, {1, 48000, false, 512, 48}, {2, 44100, true, 100, 46},
        {1, 96000, true, 512, 64},  {2, 192000, false, 37, 96},
    };
    for (const Case& c : cases) {
        std::string input = writeInput(c.channels, c.rate);
        RenderOptions o = options(input);
        o.doublePrecision = c.doublePrecision;
        o.blockFrames = c.block;
        // The default factory settings are flat: every band at 0 dB, low cut off.
        RenderSummary summary;
        std::string error;
        ASSERT_TRUE(render(o, summary, error)) << error;
        EXPECT_EQ(summary.latencySamples, c.latency) << c.rate;
        EXPECT_EQ(summary.sampleRate, c.rate);

        AudioBuffer in, out = readOutput();
        ASSERT_TRUE(readAudioFile(input, in, error));
        // Output is always stereo; a mono input is compared on both output channels against its
        // only channel, since min(1, 0) picks channel 0.
        ASSERT_EQ(out.channelCount(), 2);
        ASSERT_EQ(out.frameCount(), in.frameCount());
        // The filters glide from their reset state for 50 ms; compare after that.
        size_t settle = static_cast<size_t>(c.rate * 0.1);
        for (size_t ch = 0; ch < 2; ++ch)
            EXPECT_LT(largestDifference(out, in, ch, std::min<size_t>(ch, in.channels.size() - 1), settle), 0.01)
                << c.channels << " channels at " << c.rate << " Hz, channel " << ch;
    }
}

TEST_F(RenderTest, BypassIsTheInputExactly)
{
    std::string input = writeInput(2, 48000);
    RenderOptions o = options(input);
    o.bypass = true;
    // With bypass and double precision the output must equal the input bit for bit, so the
    // comparisons below skip no frames and allow no difference.
    o.doublePrecision = true;
    o.parameters = {{23, 1.0}};  // a big mid boost that the bypass must not let through
    RenderSummary summary;
    std::string error;
    ASSERT_TRUE(render(o, summary, error)) << error;
    AudioBuffer in, out = readOutput();
    ASSERT_TRUE(readAudioFile(input, in, error));
    EXPECT_EQ(largestDifference(out, in, 0, 0, 0), 0.0);
    EXPECT_EQ(largestDifference(out, in, 1, 1, 0), 0.0);
}

// OUT and the state file are written through temporary files beside them; those keep within
// the 255-byte limit on a file name however long the given names are.
TEST_F(RenderTest, LongOutputNamesAreWritten)
{
    // Builds names of an exact byte length from multibyte pieces: 127 two-byte pieces make 254
    // bytes, and 85 three-byte pieces make 255.
    const auto repeated = [](const std::string& piece, size_t times) {
        std::string text;
        for (size_t i = 0; i < times; ++i)
            text += piece;
        return text;
    };
    const struct {
        const char* label;
        std::string out;
        std::string state;
    } cases[] = {
        {"1 byte", "o", "s"},
        {"200 bytes", std::string(200, 'o'), std::string(200, 's')},
        {"254 bytes", std::string(254, 'o'), std::string(254, 's')},
        {"255 bytes", std::string(255, 'o'), std::string(255, 's')},
        {"254 bytes of 2-byte characters", repeated("\xC3\xA9", 127), repeated("\xC3\xA8", 127)},
        {"255 bytes of 3-byte characters", repeated("\xE2\x82\xAC", 85), repeated("\xE2\x82\xA4", 85)},
    };
    // A short input of 2400 frames keeps the six renders quick.
    const std::string input = writeInput(2, 48000, 2400);
    for (const auto& c : cases) {
        RenderOptions o = options(input);
        o.outputPath = path(c.out);
        o.stateOut = path(c.state);
        RenderSummary summary;
        std::string error;
        EXPECT_TRUE(render(o, summary, error)) << c.label << ": " << error;
        EXPECT_TRUE(fs::is_regular_file(o.outputPath)) << c.label;
        EXPECT_TRUE(fs::is_regular_file(o.stateOut)) << c.label;
        // No name containing ".tmp-" may remain in the folder after any render, even at 255-byte
        // names.
        for (const auto& entry : fs::directory_iterator(folder))
            EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << c.label;
    }
    RenderOptions o = options(input);
    // One byte over the limit; render must fail and its error must carry the system's message.
    o.outputPath = path(std::string(256, 'o'));
    RenderSummary summary;
    std::string error;
    EXPECT_FALSE(render(o, summary, error));
    EXPECT_NE(error.find("File name too long"), std::string::npos) << error;
}

// A float file of samples so large that the loudest settings would take them beyond the float
// range renders as the same file with NaN in their place does: finite throughout.
TEST_F(RenderTest, HugeSamplesRenderAsNaNDoes)
{
    const double kFloatMax = std::numeric_limits<float>::max();
    const double kInf = std::numeric_limits<double>::infinity();
    const double kNan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* label;
        std::vector<double> pattern;
    } cases[] = {
        {"+-3e38", {3e38, -3e38}},
        {"+-FLT_MAX", {kFloatMax, kFloatMax, -kFloatMax}},
        {"+inf", {kInf}},
        {"mixed", {3e38, -kInf, kNan, -kFloatMax}},
    };
    // Frames 1000 to 2999 carry the pattern, with the right channel one step ahead, and the rest
    // is a quiet sine and cosine. With {3e38, -3e38}, frame 1000 gets 3e38 on the left and -3e38
    // on the right.
    const auto renderOf = [&](const std::vector<double>& pattern, std::string& error) {
        AudioBuffer in;
        in.sampleRate = 44100;
        in.channels.assign(2, std::vector<double>(4096));
        for (size_t i = 0; i < 4096; ++i) {
            in.channels[0][i] = i < 1000 || i >= 3000 ? 0.3 * std::sin(0.05 * i) : pattern[i % pattern.size()];
            in.channels[1][i] = i < 1000 || i >= 3000 ? 0.3 * std::cos(0.05 * i) : pattern[(i + 1) % pattern.size()];
        }
        // Written with false, unlike writeInput, to give the float file the case needs.
        EXPECT_TRUE(writeAudioFile(path("in.wav"), in, false, error)) << error;
        RenderOptions o = options(path("in.wav"));
        // The four parameters at their maximum give the loudest settings the case needs.
        o.parameters = {{6, 1.0}, {15, 1.0}, {23, 1.0}, {27, 1.0}};
        RenderSummary summary;
        EXPECT_TRUE(render(o, summary, error)) << error;
        return readOutput();
    };
    std::string error;
    // The all-NaN render is the reference; the element-wise == below fails if either side still
    // holds a NaN.
    const AudioBuffer expected = renderOf({kNan}, error);
    for (const auto& c : cases) {
        const AudioBuffer out = renderOf(c.pattern, error);
        ASSERT_EQ(out.channelCount(), 2) << c.label;
        for (size_t ch = 0; ch < 2; ++ch) {
            size_t nonFinite = 0;
            for (double v : out.channels[ch])
                nonFinite += std::isfinite(v) ? 0 : 1;
            EXPECT_EQ(nonFinite, 0u) << c.label << ", channel " << ch;
            EXPECT_TRUE(out.channels[ch] == expected.channels[ch]) << c.label << ", channel " << ch;
        }
    }
}

TEST_F(RenderTest, ParametersChangeTheSound)
{
    std::string input = writeInput(2, 48000);
    RenderOptions o = options(input);
    // This is normalized 0.35, which the test expects to come out as -6 dB.
    o.parameters = {{6, 0.35}};  // output level -6 dB
    RenderSummary summary;
    std::string error;
    ASSERT_TRUE(render(o, summary, error)) << error;
    AudioBuffer in, out = readOutput();
    ASSERT_TRUE(readAudioFile(input, in, error));
    double peakIn = 0, peakOut = 0;
    // Only the second half is measured, well past the glide. Halving the peak gives 20 log10(0.5)
    // ≈ -6.02 dB, inside the 0.1 tolerance.
    for (size_t i = in.frameCount() / 2; i < in.frameCount(); ++i) {
        peakIn = std::max(peakIn, std::abs(in.channels[0][i]));
        peakOut = std::max(peakOut, std::abs(out.channels[0][i]));
    }
    EXPECT_NEAR(20 * std::log10(peakOut / peakIn), -6.0, 0.1);
    EXPECT_GT(summary.meter, 0.0);
}

TEST_F(RenderTest, ProgramReportsBadInputWithExitCodeTwo)
{
    std::string input = writeInput(2, 48000, 4800);
    // Quoted so that spaces in the build paths survive the shell.
    const std::string host = std::string("\"") + ZYQ_HOST_PATH + "\"";
    const std::string bundle = std::string("\"") + ZYQ_BUNDLE_PATH + "\"";
    struct Case {
        const char* name;
        std::string arguments;
        int exitCode;
    } cases[] = {
        {"good render", "render " + bundle + " " + input + " " + path("ok.wav"), 0},
        {"no command", "", 2},
        {"unknown command", "play " + bundle, 2},
        {"missing bundle", "render /nonexistent.vst3 " + input + " " + path("x.wav"), 2},
        {"unreadable input", "render " + bundle + " /nonexistent.wav " + path("x.wav"), 2},
        {"value out of range", "render " + bundle + " " + input + " " + path("x.wav") + " --param 6=1.5", 2},
        {"tiny value", "render " + bundle + " " + input + " " + path("ok.wav") + " --param 6=1e-320", 0},
        {"read-only output", "render " + bundle + " " + input + " " + path("x.wav") + " --param 41=0.5", 2},
        {"spare id", "render " + bundle + " " + input + " " + path("x.wav") + " --param 40=0.5", 2},
        {"unknown id", "render " + bundle + " " + input + " " + path("x.wav") + " --param 99999=0.5", 2},
        {"bad block", "render " + bundle + " " + input + " " + path("x.wav") + " --block 0", 2},
        {"unwritable output", "render " + bundle + " " + input + " /nonexistent/dir/x.wav", 2},
    };
    for (const Case& c : cases) {
        // Output is discarded; WIFEXITED is false if the program died by a signal, which fails the
        // case.
        int status = std::system((host + " " + c.arguments + " >/dev/null 2>&1").c_str());
        ASSERT_TRUE(WIFEXITED(status)) << c.name;
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.name;
    }
    EXPECT_FALSE(fs::exists(path("x.wav")));
}

namespace {

struct HostRun {
    // Stays -1 when the program did not exit normally.
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string readText(const fs::path& file)
{
    // A missing file yields an empty string.
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

class HostProgram : public RenderTest {
protected:
    HostRun run(const std::string& arguments)
    {
        HostRun result;
        // Both streams go to files in the test folder, overwritten on each run and removed by
        // TearDown.
        const std::string command = std::string("\"") + ZYQ_HOST_PATH + "\" " + arguments + " >" + path("stdout") +
                                    " 2>" + path("stderr");
        const int status = std::system(command.c_str());
        result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.out = readText(path("stdout"));
        result.err = readText(path("stderr"));
        return result;
    }
    std::string bundle() const { return std::string("\"") + ZYQ_BUNDLE_PATH + "\""; }
};

TEST_F(HostProgram, RefusalsNameWhatIsWrong)
{
    const std::string input = writeInput(2, 48000, 4800);
    // The refusal must name the offending parameter id.
    const HostRun param = run("render " + bundle() + " " + input + " " + path("x.wav") + " --param 41=0.5");
    EXPECT_EQ(param.exitCode, 2);
    EXPECT_NE(param.err.find("41"), std::string::npos) << param.err;

    // 8000 Hz is below the accepted 20000 to 400000 Hz range, and the error must say so.
    const std::string slow = writeInput(2, 8000, 800);
    const HostRun rate = run("render " + bundle() + " " + slow + " " + path("x.wav"));
    EXPECT_EQ(rate.exitCode, 2);
    EXPECT_NE(rate.err.find("8000 Hz"), std::string::npos) << rate.err;
    EXPECT_NE(rate.err.find("accepts 20000 Hz to 400000 Hz"), std::string::npos) << rate.err;
    EXPECT_FALSE(fs::exists(path("x.wav")));
}

// A WAV file cut short: its header announces more frames than it holds.
TEST_F(HostProgram, TruncatedInputIsProcessedAsFarAsItGoes)
{
    const std::string input = writeInput(2, 48000, 4800);  // 64-bit float samples: 16 bytes a frame
    const auto size = fs::file_size(input);
    // 4800 stereo frames hold 76800 bytes of samples; cutting 1800 × 16 = 28800 bytes leaves
    // exactly 3000 whole frames.
    fs::resize_file(input, size - 1800 * 16);
    const HostRun cut = run("render " + bundle() + " " + input + " " + path("out.wav"));
    ASSERT_EQ(cut.exitCode, 0) << cut.err;
    const auto summary = nlohmann::json::parse(cut.out);
    // The JSON summary on standard output counts the frames actually read, and standard error
    // reports the 1800 frames that were missing.
    EXPECT_EQ(summary["framesRead"], 3000);
    EXPECT_NE(cut.err.find("1800 frames"), std::string::npos) << cut.err;
    EXPECT_EQ(readOutput().frameCount(), 3000u);

    // writeInput overwrites in.wav with a complete file, which must render without any message on
    // standard error.
    const HostRun whole = run("render " + bundle() + " " + writeInput(2, 48000, 4800) + " " + path("out.wav"));
    ASSERT_EQ(whole.exitCode, 0) << whole.err;
    EXPECT_EQ(nlohmann::json::parse(whole.out)["framesRead"], 4800);
    EXPECT_EQ(whole.err, "");
}

// "--help" and "-h" print the usage on standard output and succeed; nothing at all is a mistake
// that shows the usage on standard error.
TEST_F(HostProgram, HelpPrintsTheUsage)
{
    const struct Case {
        const char* arguments;
        int exitCode;
        bool onStandardOutput;
    } cases[] = {
        {"--help", 0, true},
        {"-h", 0, true},
        {"", 2, false},
    };
    for (const Case& c : cases) {
        const HostRun help = run(c.arguments);
        EXPECT_EQ(help.exitCode, c.exitCode) << c.arguments << ": " << help.err;
        // The usage goes to one stream according to the case, and the other stream must stay
        // empty.
        const std::string& usage = c.onStandardOutput ? help.out : help.err;
        for (const char* line : {"usage:", "lumenta-host info   BUNDLE", "lumenta-host render BUNDLE IN.wav OUT.wav",
                                 "lumenta-host editor BUNDLE"})
            EXPECT_NE(usage.find(line), std::string::npos) << c.arguments << " lacks \"" << line << "\":\n" << usage;
        EXPECT_EQ((c.onStandardOutput ? help.err : help.out), "") << c.arguments;
    }
}
