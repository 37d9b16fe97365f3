/*
 * Runs the lumenta-host program as a shell command and checks the state files it saves and
 * restores, the preferences it reads and writes, and the output files it leaves behind. The
 * StateTest fixture gives each test process its own temporary folder holding a stereo input WAV,
 * and points XDG_CONFIG_HOME at a folder inside it. It builds render command lines under a
 * 60-second timeout and collects each exit code with the standard error text. Tests compare
 * rendered samples with largestDifference and feed the program state and preferences files made by
 * the test support generators. SetUp must write in.wav before any render, and run reads stderr.txt
 * after each command it runs.
 */
#include "host/AudioFile.h"
#include "host/StateFile.h"
#include "platform/AtomicFile.h"
#include "platform/PlistDictionary.h"
#include "tests/support/DeepPlists.h"
#include "tests/support/LockHolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

using namespace ZYQsonics::Host;
namespace fs = std::filesystem;

namespace {

// The class-info state through the lumenta-host program: saved after one render, restored
// before another.
class StateTest : public ::testing::Test {
protected:
    // The folder is named by the process id, so two test processes running at once use different
    // folders. The input is written here, so every test starts with in.wav in place.
    void SetUp() override
    {
        folder = fs::temp_directory_path() / ("lumenta-state-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        writeInput();
    }
    // Removes the whole folder, including the config folder, any FIFO and every rendered file.
    void TearDown() override { fs::remove_all(folder); }

    std::string path(const std::string& name) const { return (folder / name).string(); }

    // The default of 12000 frames at 48000 Hz is a quarter of a second. The left channel is a 1
    // kHz sine at 0.3 and the right a 150 Hz sine at 0.2, so the two channels differ.
    void writeInput(size_t frames = 12000)
    {
        AudioBuffer buffer;
        buffer.sampleRate = 48000;
        buffer.channels.assign(2, std::vector<double>(frames));
        // t is in seconds. For example, i = 48 gives t = 0.001, one full cycle of the 1 kHz tone.
        for (size_t i = 0; i < buffer.frameCount(); ++i) {
            double t = static_cast<double>(i) / buffer.sampleRate;
            buffer.channels[0][i] = 0.3 * std::sin(2 * M_PI * 1000 * t);
            buffer.channels[1][i] = 0.2 * std::sin(2 * M_PI * 150 * t);
        }
        std::string error;
        ASSERT_TRUE(writeAudioFile(path("in.wav"), buffer, true, error)) << error;
    }

    // "lumenta-host render BUNDLE in.wav OUT extra" with the preferences in the test's folder,
    // stopped after a minute at most (exit code 124), its standard error into `errorFile`.
    std::string renderCommand(const std::string& out, const std::string& extra, const std::string& errorFile)
    {
        // Every path is quoted, but `extra` is pasted in as it stands, so callers quote their own
        // paths inside it. Standard output is discarded. timeout exits with 124 when it has to
        // stop the program.
        return "XDG_CONFIG_HOME=\"" + path("config") + "\" timeout 60 \"" + ZYQ_HOST_PATH + "\" render \"" +
               ZYQ_BUNDLE_PATH + "\" \"" + path("in.wav") + "\" \"" + path(out) + "\" " + extra + " >/dev/null 2>\"" +
               path(errorFile) + "\"";
    }

    // The exit code of a shell command; the standard error of the last render in errors.
    int run(const std::string& command)
    {
        // std::system returns a wait status. A shell that did not exit normally gives -1.
        // stderr.txt is read whatever file the command wrote its errors to; if that file is
        // absent, errors ends up empty.
        int status = std::system(command.c_str());
        std::ifstream stderrFile(path("stderr.txt"));
        errors.assign(std::istreambuf_iterator<char>(stderrFile), std::istreambuf_iterator<char>());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    int render(const std::string& out, const std::string& extra) { return run(renderCommand(out, extra, "stderr.txt")); }

    // Uses EXPECT rather than ASSERT, so a file that cannot be read yields an empty buffer and the
    // test goes on.
    AudioBuffer read(const std::string& name)
    {
        AudioBuffer buffer;
        std::string error;
        EXPECT_TRUE(readAudioFile(path(name), buffer, error)) << error;
        return buffer;
    }

    fs::path folder;
    std::string errors;
};

// Only channels and frames present in both buffers are compared, so a length mismatch alone never
// raises the result; callers check frameCount separately. Two empty buffers give 0.0.
double largestDifference(const AudioBuffer& a, const AudioBuffer& b)
{
    double worst = 0.0;
    for (size_t ch = 0; ch < a.channels.size() && ch < b.channels.size(); ++ch)
        for (size_t i = 0; i < a.frameCount() && i < b.frameCount(); ++i)
            worst = std::max(worst, std::abs(a.channels[ch][i] - b.channels[ch][i]));
    return worst;
}

TEST_F(StateTest, SavedStateRendersTheSameSamples)
{
    // Output level -6 dB, a mid boost and the low cut on.
    ASSERT_EQ(render("edited.wav", "--param 6=0.35 --param 23=0.8 --param 8=1 --state-out \"" + path("s.plist") + "\""), 0)
        << errors;
    // The restore passes no --param options, so any edits heard in restored.wav can only come from
    // s.plist. default.wav is the unedited control.
    ASSERT_EQ(render("restored.wav", "--state-in \"" + path("s.plist") + "\""), 0) << errors;
    ASSERT_EQ(render("default.wav", ""), 0) << errors;

    AudioBuffer edited = read("edited.wav"), restored = read("restored.wav"), plain = read("default.wav");
    ASSERT_EQ(restored.frameCount(), edited.frameCount());
    // Restored samples must be bit-identical to the edited render, not merely close.
    EXPECT_EQ(largestDifference(restored, edited), 0.0);
    EXPECT_GT(largestDifference(plain, edited), 0.05) << "the edits must change the sound for this test to mean anything";

    plist_t state = nullptr;
    std::string error;
    ASSERT_TRUE(readStateFile(path("s.plist"), state, error)) << error;
    // A saved state is a dictionary holding both keys, each as a data item.
    EXPECT_TRUE(PLIST_IS_DATA(plist_dict_get_item(state, "Processor State")));
    EXPECT_TRUE(PLIST_IS_DATA(plist_dict_get_item(state, "Controller State")));
    plist_free(state);
    std::ifstream file(path("s.plist"));
    std::string firstLine;
    std::getline(file, firstLine);
    // rfind with position 0 matches only at the very start, so this checks that the text begins
    // with the XML declaration.
    EXPECT_EQ(firstLine.rfind("<?xml", 0), 0u) << "an XML property list";
}

TEST_F(StateTest, StateSavedAfterARestoreRestoresAgain)
{
    // Restores and saves in a chain a → b → c, so the state written after a restore must itself
    // restore to the same sound.
    ASSERT_EQ(render("a.wav", "--param 23=0.9 --state-out \"" + path("a.plist") + "\""), 0) << errors;
    ASSERT_EQ(render("b.wav", "--state-in \"" + path("a.plist") + "\" --state-out \"" + path("b.plist") + "\""), 0)
        << errors;
    ASSERT_EQ(render("c.wav", "--state-in \"" + path("b.plist") + "\""), 0) << errors;
    EXPECT_EQ(largestDifference(read("a.wav"), read("c.wav")), 0.0);
    // No file containing ".tmp-" may be left in the folder after the state writes.
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
}

// Legacy dictionaries made from a saved state: the controller state (version 0x3000) and the
// processor's values as big-endian floats (version 0x1000 with a reversed product code).
TEST_F(StateTest, LegacyDictionariesRestoreTheSameSound)
{
    ASSERT_EQ(render("edited.wav", "--param 6=0.35 --param 23=0.8 --state-out \"" + path("s.plist") + "\""), 0) << errors;
    plist_t saved = nullptr;
    std::string error;
    ASSERT_TRUE(readStateFile(path("s.plist"), saved, error)) << error;
    uint64_t controllerLength = 0, processorLength = 0;
    const char* controllerState = plist_get_data_ptr(plist_dict_get_item(saved, "Controller State"), &controllerLength);
    const char* processorState = plist_get_data_ptr(plist_dict_get_item(saved, "Processor State"), &processorLength);
    // 320 bytes is 40 eight-byte doubles, which is exactly what the loop below reads.
    ASSERT_TRUE(controllerState && processorState && processorLength >= 320);

    std::string floats;
    // Each native double becomes a float, and its four bytes are appended most significant first.
    // The 40 values give 160 bytes; for example, 1.0f (bits 0x3F800000) is appended as 3F 80 00
    // 00.
    for (size_t i = 0; i < 40; ++i) {
        double value = 0.0;
        std::memcpy(&value, processorState + 8 * i, 8);
        float single = static_cast<float>(value);
        uint32_t bits = 0;
        std::memcpy(&bits, &single, 4);
        for (int b = 3; b >= 0; --b)
            floats.push_back(static_cast<char>(bits >> (8 * b)));
    }
    struct Case {
        const char* name;
        std::string data;
        const char* uniqueId;
        uint64_t version;
        // Whether the state saved after restoring this dictionary is expected to keep a unique_id
        // key.
        bool savedAsLegacy;
    };
    const Case cases[] = {
        {"controller state 0x3000", std::string(controllerState, controllerLength), "TNML", 0x3000, true},
        {"big-endian floats 0x1000", floats, "LMNT", 0x1000, false},
    };
    for (const auto& c : cases) {
        plist_t legacy = plist_new_dict();
        plist_dict_set_item(legacy, "name", plist_new_string(""));
        plist_dict_set_item(legacy, "data", plist_new_data(c.data.data(), c.data.size()));
        plist_dict_set_item(legacy, "unique_id", plist_new_data(c.uniqueId, 4));
        plist_dict_set_item(legacy, "version", plist_new_uint(c.version));
        ASSERT_TRUE(writeStateFile(path("legacy.plist"), legacy, error)) << error;
        plist_free(legacy);

        ASSERT_EQ(render("legacy.wav", "--state-in \"" + path("legacy.plist") + "\" --state-out \"" +
                                           path("again.plist") + "\""),
                  0)
            << c.name << ": " << errors;
        // The tolerance is 1e-6 rather than exact equality, since the float case has lost the
        // doubles' precision.
        EXPECT_LT(largestDifference(read("legacy.wav"), read("edited.wav")), 1e-6) << c.name;
        plist_t again = nullptr;
        ASSERT_TRUE(readStateFile(path("again.plist"), again, error)) << error;
        // Checks whether the saved state kept the legacy key, against what each case expects.
        EXPECT_EQ(plist_dict_get_item(again, "unique_id") != nullptr, c.savedAsLegacy) << c.name;
        plist_free(again);
    }
    plist_free(saved);
}

TEST_F(StateTest, UnusableStateFilesStopTheRenderWithExitCodeTwo)
{
    std::ofstream(path("garbage.plist")) << "this is not a property list <dict>";
    std::ofstream(path("array.plist")) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<plist version=\"1.0\"><array/></plist>\n";
    std::ofstream(path("empty-dict.plist")) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                               "<plist version=\"1.0\"><dict/></plist>\n";
    // A zero-byte file.
    std::ofstream(path("empty.plist")) << "";
    struct Case {
        const char* file;
        const char* message;
    };
    // missing.plist is never created, so it fails at reading, before any parsing. The empty
    // dictionary parses but is refused by the plug-in.
    const Case cases[] = {
        {"garbage.plist", "not a property-list dictionary"},
        {"array.plist", "not a property-list dictionary"},
        {"empty.plist", "not a property-list dictionary"},
        {"missing.plist", "cannot read the state file"},
        {"empty-dict.plist", "refused the state"},
    };
    for (const auto& c : cases) {
        // Every unusable file must end the render with exit code 2, leave the matching message on
        // standard error and produce no output file.
        EXPECT_EQ(render("x.wav", std::string("--state-in \"") + path(c.file) + "\""), 2) << c.file;
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.file << ": " << errors;
        EXPECT_FALSE(fs::exists(path("x.wav"))) << c.file;
    }
    // A bare --state-in with no file name after it is refused the same way.
    EXPECT_EQ(render("x.wav", "--state-in"), 2) << "a missing file name";
}

// Files that would crash the property-list library, or keep it busy for minutes, each with
// what it does: nesting that overflows the stack (one hidden behind its document type), shared
// references that expand beyond any memory or to a gigabyte of data, dictionaries of keys
// that share one hash in the library.
struct HostilePlist {
    // The file name the bytes are written to inside the test's folder.
    const char* name;
    std::string bytes;
};

std::vector<HostilePlist> hostilePlists()
{
    using namespace ZYQsonics::Testing;
    // Converts the binary generators' byte vectors to strings for writing.
    auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    return {
        {"deep.plist", deepXmlPlist(175000)},
        {"doctype.plist", doctypeHiddenDeepPlist(200000)},
        {"deep.bplist", text(deepBinaryPlist(16000))},
        {"shared.bplist", text(sharedReferencePlist())},
        {"shared-data.bplist", text(sharedDataPlist(17, 1u << 20))},
        {"keys.plist", keysXmlPlist(collidingKeys(16384))},
        {"keys.bplist", text(keysBinaryPlist(collidingKeys(16384)))},
    };
}

// Files the library reads into texts it aborts the process on, or reads at a cost no bound of
// its tree counts: texts of one NUL under every key the product and its host read, and texts
// split by comments into pieces the library allocates one by one, within the size allowed and
// beyond it.
std::vector<HostilePlist> costlyTextPlists()
{
    using namespace ZYQsonics::Testing;
    // Built once, then copied into the returned string.
    const std::vector<uint8_t> binary = nulTextsBinaryPlist();
    return {
        {"nul.plist", nulTextsXmlPlist()},
        {"nul.bplist", std::string(binary.begin(), binary.end())},
        {"pieces.plist", commentSplitXmlPlist("updres", 20000)},
        {"large.plist", commentSplitXmlPlist("updres", 600000)},
    };
}

TEST_F(StateTest, HostileStateFilesAreRefusedBeforeTheyAreParsed)
{
    // Binary mode writes the bytes unchanged, including NUL bytes.
    for (const auto& plists : {hostilePlists(), costlyTextPlists()})
        for (const HostilePlist& hostile : plists)
            std::ofstream(path(hostile.name), std::ios::binary) << hostile.bytes;
    // Opening a FIFO for reading blocks while no writer is present, so a program that opened it
    // would hang until the timeout. The case below expects it to be refused as not a regular file.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
    std::ofstream(path("huge.plist")).close();
    // 65 << 20 is 68157440 bytes, 65 MiB, well above the 4 MiB limit the expected message names.
    fs::resize_file(path("huge.plist"), (size_t{65} << 20));  // sparse: no disk space is used

    struct Case {
        std::string file;
        const char* message;
    };
    const Case cases[] = {
        {path("deep.plist"), "nests deeper"},
        {path("doctype.plist"), "not a property-list dictionary"},
        {path("deep.bplist"), "nests deeper"},
        {path("shared.bplist"), "holds far more"},
        {path("shared-data.bplist"), "holds far more"},
        {path("keys.plist"), "holds far more"},
        {path("keys.bplist"), "holds far more"},
        {path("nul.plist"), "holds a NUL character"},
        {path("nul.bplist"), "holds a NUL character"},
        {path("pieces.plist"), "holds far more"},
        {path("large.plist"), "larger than 4 MiB"},
        {"/dev/zero", "not a regular file"},
        {path("fifo"), "not a regular file"},
        {path("huge.plist"), "larger than 4 MiB"},
    };
    for (const auto& c : cases) {
        // An exit code of 124 here means timeout stopped a render that did not end.
        EXPECT_EQ(render("x.wav", "--state-in \"" + c.file + "\""), 2) << c.file << " (124: it did not end)";
        EXPECT_NE(errors.find(c.message), std::string::npos) << c.file << ": " << errors;
        EXPECT_FALSE(fs::exists(path("x.wav"))) << c.file;
    }
}

TEST_F(StateTest, PreferencesLockHeldByAnotherProcessDoesNotStopTheRender)
{
    // The first render creates the host's preferences file, which is then overwritten with plain
    // text.
    ASSERT_EQ(render("first.wav", ""), 0) << errors;
    const std::string preferences = path("config") + "/ZYQsonics/host-lumenta-host.plist";
    ASSERT_TRUE(fs::exists(preferences)) << "the render writes the host's user defaults";
    std::ofstream(preferences) << "kept as it is";

    // While this lock is held, the second render must still finish with 0 and leave the text
    // exactly as it was.
    ZYQsonics::Testing::LockHolder holder(preferences + ".lock");
    ASSERT_TRUE(holder.locked());
    EXPECT_EQ(render("second.wav", ""), 0) << "124 means the render waited for the lock: " << errors;
    std::ifstream in(preferences);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()), "kept as it is");
}

// A hostile preferences file neither crashes nor slows the render: the product's is read and
// refused, the host's is moved aside as it is when the render writes its own settings.
TEST_F(StateTest, HostilePreferencesFilesAreRefusedAndTheRenderCarriesOn)
{
    const std::string preferences = path("config") + "/ZYQsonics";
    // Every hostile file is tried in each of the three preference files in turn, with a freshly
    // emptied folder each time.
    for (const char* file : {"com.zyqsonics.lumenta.plist", "com.zyqsonics.shared.plist", "host-lumenta-host.plist"}) {
        for (const HostilePlist& hostile : hostilePlists()) {
            fs::remove_all(preferences);
            fs::create_directories(preferences);
            std::ofstream(preferences + "/" + file, std::ios::binary) << hostile.bytes;
            const std::string shown = std::string(file) + " as " + hostile.name;
            ASSERT_EQ(render("x.wav", ""), 0) << shown << " (124: it did not end): " << errors;
            EXPECT_EQ(read("x.wav").frameCount(), 12000u) << shown;
            std::vector<std::string> keptAside;
            // Counts the files, at the original name or with ".unreadable-" in their name, whose
            // bytes equal the hostile bytes. Exactly one means the file was kept once, in place or
            // moved aside, and was neither lost nor duplicated.
            for (const auto& entry : fs::directory_iterator(preferences)) {
                const std::string name = entry.path().filename().string();
                if (name.find(".unreadable-") == std::string::npos && name != file)
                    continue;
                std::ifstream in(entry.path(), std::ios::binary);
                if (std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()) == hostile.bytes)
                    keptAside.push_back(name);
            }
            EXPECT_EQ(keptAside.size(), 1u) << shown << ": the file itself, at its name or aside";
            std::vector<uint8_t> userDefaults;
            // The host's file must be readable within 1 MiB and parse as a dictionary, showing it
            // was written again.
            ASSERT_EQ(ZYQsonics::readWholeFile(preferences + "/host-lumenta-host.plist", 1 << 20, &userDefaults),
                      ZYQsonics::FileReadStatus::Ok)
                << shown << ": the host's settings are written again";
            EXPECT_TRUE(ZYQsonics::PlistDictionary::parse(userDefaults)) << shown;
        }
    }
}

// The same for lists the library would abort on or read slowly, in all three files at once: the
// product's and the maker's are read and refused, the host's is moved aside as it is when the
// render writes its own settings again.
TEST_F(StateTest, PreferencesOfNulTextsOrTextsInManyPiecesAreRefused)
{
    const std::string preferences = path("config") + "/ZYQsonics";
    const std::vector<std::string> files = {"com.zyqsonics.lumenta.plist", "com.zyqsonics.shared.plist",
                                            "host-lumenta-host.plist"};
    for (const HostilePlist& hostile : costlyTextPlists()) {
        fs::remove_all(preferences);
        fs::create_directories(preferences);
        for (const std::string& file : files)
            std::ofstream(preferences + "/" + file, std::ios::binary) << hostile.bytes;
        const int exitCode = render("x.wav", "");
        // A shell reports a child ended by SIGABRT as 134 (128 + 6).
        EXPECT_EQ(exitCode, 0) << hostile.name << " (134: aborted, 124: it did not end): " << errors;
        // The file checks below only mean something after a finished render.
        if (exitCode != 0)
            continue;
        EXPECT_EQ(read("x.wav").frameCount(), 12000u) << hostile.name;
        size_t keptAside = 0;
        for (const auto& entry : fs::directory_iterator(preferences)) {
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string content(std::istreambuf_iterator<char>(in), {});
            // Adds one for every file in the folder, whatever its name, whose bytes equal the
            // hostile bytes.
            keptAside += content == hostile.bytes;
        }
        // Each of the three files must survive once, so the count must equal files.size(), three.
        EXPECT_EQ(keptAside, files.size()) << hostile.name << ": each file itself, at its name or aside";
        std::vector<uint8_t> userDefaults;
        ASSERT_EQ(ZYQsonics::readWholeFile(preferences + "/host-lumenta-host.plist", 1 << 20, &userDefaults),
                  ZYQsonics::FileReadStatus::Ok)
            << hostile.name << ": the host's settings are written again";
        EXPECT_TRUE(ZYQsonics::PlistDictionary::parse(userDefaults)) << hostile.name;
    }
}

// What lies at a name an earlier version used for its temporary files stays as it is.
TEST_F(StateTest, OutputsNeverTouchFilesAtTemporaryNames)
{
    std::ofstream(path("victim.txt")) << "keep me";
    // A symbolic link to victim.txt and a plain file sit at the names "<output>.tmp", which the
    // renders of linked.wav and owned.wav must not write through or replace.
    fs::create_symlink(path("victim.txt"), path("linked.wav.tmp"));
    std::ofstream(path("owned.wav.tmp")) << "mine";
    for (const char* out : {"linked.wav", "owned.wav"})
        ASSERT_EQ(render(out, ""), 0) << out << ": " << errors;

    plist_t state = nullptr;
    std::string error;
    ASSERT_EQ(render("s.wav", "--state-out \"" + path("s.plist") + "\""), 0) << errors;
    ASSERT_TRUE(readStateFile(path("s.plist"), state, error)) << error;
    // The link is named with this test process's id, and this process is the one that calls
    // writeStateFile next.
    fs::create_symlink(path("victim.txt"), path("again.plist.tmp-") + std::to_string(::getpid()));
    EXPECT_TRUE(writeStateFile(path("again.plist"), state, error)) << error;
    plist_free(state);

    auto content = [this](const char* name) {
        std::ifstream in(path(name));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(content("victim.txt"), "keep me");
    EXPECT_EQ(content("owned.wav.tmp"), "mine");
    // The link is still a link, and victim.txt above still holds its text.
    EXPECT_TRUE(fs::is_symlink(path("linked.wav.tmp")));
    // linked.wav and s.wav are both renders with default settings, so their samples must match
    // exactly.
    EXPECT_EQ(largestDifference(read("linked.wav"), read("s.wav")), 0.0);
    EXPECT_EQ(content("again.plist"), content("s.plist"));
}

TEST_F(StateTest, TwoRendersToOneFileAtOnceLeaveOneWholeFile)
{
    // 960000 frames at 48000 Hz is 20 seconds of input.
    writeInput(960000);  // long enough for the two writes to overlap
    ASSERT_EQ(render("low.wav", "--param 23=0.2"), 0) << errors;
    ASSERT_EQ(render("high.wav", "--param 23=0.8"), 0) << errors;
    // Both exit codes in one: 16 * first + second.
    const int both = run(renderCommand("same.wav", "--param 23=0.2", "first.txt") + " & first=$!; " +
                         renderCommand("same.wav", "--param 23=0.8", "second.txt") + " & second=$!; " +
                         "wait $first; a=$?; wait $second; b=$?; exit $((a * 16 + b))");
    EXPECT_EQ(both, 0);
    const AudioBuffer same = read("same.wav");
    ASSERT_EQ(same.frameCount(), 960000u);
    // The file must equal one of the two single renders exactly, not a mix of both.
    EXPECT_TRUE(largestDifference(same, read("low.wav")) == 0.0 || largestDifference(same, read("high.wav")) == 0.0)
        << "the file must be one render whole";
    for (const auto& entry : fs::directory_iterator(folder))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

}  // namespace
