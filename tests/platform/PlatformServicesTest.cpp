/*
 * Exercises the Linux platform services: XdgOpener handing a file or URL to the desktop launcher,
 * LinuxFileSystem listing, creating and locating folders, the registry that lets scoped test
 * doubles stand in for the built-in opener, clock and alert sink, and SystemClock. The opener
 * tests run against a fake "xdg-open" script placed first on PATH, which appends each argument it
 * receives as one line to a "calls" file and exits with FAKE_STATUS. The fixture saves PATH before
 * changing it and puts it back, and clears FAKE_STATUS, after every test.
 */
#include "platform/Platform.h"
#include "platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ZYQsonics {
namespace {

// Returns the whole file as one string, or an empty string when the file cannot be opened.
std::string readText(const std::string& path) {
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Puts a fake "xdg-open" first on PATH that records its arguments, one per line.
class XdgOpenerTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* path = std::getenv("PATH");
        savedPath_ = path ? path : "";
        const std::string script = folder / "xdg-open";
        // The script writes each argument on its own line, so one argument holding spaces or shell
        // syntax shows up as exactly one line, and "${FAKE_STATUS:-0}" makes it exit 0 unless a
        // test sets a status.
        std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '"
                              << (folder / "calls") << "'; done\nexit ${FAKE_STATUS:-0}\n";
        ::chmod(script.c_str(), 0755);
        ::setenv("PATH", (folder.path() + ":" + savedPath_).c_str(), 1);
    }
    void TearDown() override {
        ::setenv("PATH", savedPath_.c_str(), 1);
        ::unsetenv("FAKE_STATUS");
    }

    TemporaryFolder folder;
    std::string savedPath_;
};

TEST_F(XdgOpenerTest, PassesTheTargetAsOneArgumentWithoutAShell) {
    XdgOpener opener;
    // Spaces, a semicolon and a command substitution: a shell would split this and run both
    // touches, so a single recorded line and no "pwned" files show the target reached the launcher
    // as one argument.
    const std::string tricky = folder / "a b; touch pwned $(touch pwned2)";
    EXPECT_TRUE(opener.openFile(tricky));
    EXPECT_TRUE(opener.openUrl("https://example.com/?a=1&b=2"));
    EXPECT_EQ(readText(folder / "calls"), tricky + "\nhttps://example.com/?a=1&b=2\n");
    EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
    // A command substitution run by a shell would create this in the current directory, not in the
    // temporary folder.
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
}

// A non-zero exit from the launcher must turn into false; "/nonexistent" is absolute, so it gets
// past the opener's own refusals.
TEST_F(XdgOpenerTest, ReportsTheLaunchersFailure) {
    ::setenv("FAKE_STATUS", "4", 1);
    XdgOpener opener;
    EXPECT_FALSE(opener.openFile("/nonexistent"));
}

TEST_F(XdgOpenerTest, RefusesTargetsThatCouldBeOptionsOrHoldControlCharacters) {
    XdgOpener opener;
    for (const std::string target : {"", "--help", "-x", "relative/path", "/a\nb"})
        EXPECT_FALSE(opener.openFile(target)) << target;
    for (const std::string target : {"", "--version", "http://a\tb"})
        EXPECT_FALSE(opener.openUrl(target)) << target;
    // No "calls" file means the launcher was never started for any refused target.
    EXPECT_FALSE(std::filesystem::exists(folder / "calls"));
}

// listFolder and createFolders return true on failure and false on success.
TEST(LinuxFileSystemTest, ListsCreatesAndReportsErrorsAsCodes) {
    TemporaryFolder folder;
    LinuxFileSystem files;
    std::vector<FolderEntry> entries;
    EXPECT_TRUE(files.listFolder(folder / "missing", &entries));

    EXPECT_FALSE(files.createFolders(folder / "a/b/c"));
    EXPECT_FALSE(files.createFolders(folder / "a/b/c")) << "an existing folder is success";
    std::ofstream(folder / "a/file.txt") << "x";
    // A path under a regular file cannot be created, and neither can a folder where a file already
    // stands.
    EXPECT_TRUE(files.createFolders(folder / "a/file.txt/sub"));
    EXPECT_TRUE(files.createFolders(folder / "a/file.txt"));

    ASSERT_FALSE(files.listFolder(folder / "a", &entries));
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& x, const FolderEntry& y) { return x.name < y.name; });
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].name, "b");
    EXPECT_TRUE(entries[0].isFolder);
    EXPECT_EQ(entries[1].name, "file.txt");
    EXPECT_FALSE(entries[1].isFolder);
}

TEST(LinuxFileSystemTest, HomeComesFromTheEnvironmentAndDocumentsLiesBelowIt) {
    const char* saved = std::getenv("HOME");
    const std::string savedHome = saved ? saved : "";
    ::setenv("HOME", "/some/home", 1);
    LinuxFileSystem files;
    EXPECT_EQ(files.homeFolder(), "/some/home");
    EXPECT_EQ(files.documentsFolder(), "/some/home/Documents");
    ::setenv("HOME", "relative", 1);
    // A relative HOME still yields an absolute home folder.
    EXPECT_EQ(files.homeFolder().front(), '/');
    ::setenv("HOME", savedHome.c_str(), 1);
}

// Test programs never touch the real home: each runs with a temporary one, also outside ctest.
TEST(LinuxFileSystemTest, ATestProgramRunsWithATemporaryHomeOfItsOwn) {
    // Relies on the test program giving itself a temporary HOME with XDG_CONFIG_HOME below it,
    // which holds even when a test binary is run directly.
    const char* home = std::getenv("HOME");
    const char* config = std::getenv("XDG_CONFIG_HOME");
    ASSERT_NE(home, nullptr);
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(std::string(config), std::string(home) + "/.config");
    EXPECT_NE(std::string(home).find("/zyq-test-home-"), std::string::npos) << home;
    EXPECT_TRUE(std::filesystem::is_directory(home));
    const passwd* user = ::getpwuid(::getuid());
    ASSERT_NE(user, nullptr);
    // The home folder must differ from the account's real home in the password database.
    EXPECT_NE(std::string(home), std::string(user->pw_dir));
}

// Each Scoped* guard installs its double for the length of the block; comparing addresses
// afterwards shows the same built-in objects come back.
TEST(PlatformRegistryTest, InstalledDoublesReplaceTheBuiltInsUntilRemoved) {
    SystemOpener* builtinOpener = &platformOpener();
    Clock* builtinClock = &platformClock();
    {
        RecordingOpener opener;
        FakeClock clock;
        RecordingAlertSink alerts;
        ScopedOpener scopedOpener(&opener);
        ScopedClock scopedClock(&clock);
        ScopedAlertSink scopedAlerts(&alerts);
        EXPECT_TRUE(platformOpener().openUrl("https://example.com"));
        clock.advance(1234);
        EXPECT_EQ(platformClock().monotonicMilliseconds(), 1234u);
        platformAlertSink().showAlert({"message", "", "OK"});
        EXPECT_EQ(opener.urls, std::vector<std::string>{"https://example.com"});
        ASSERT_EQ(alerts.alerts.size(), 1u);
        EXPECT_EQ(alerts.alerts[0].message, "message");
    }
    EXPECT_EQ(&platformOpener(), builtinOpener);
    EXPECT_EQ(&platformClock(), builtinClock);
}

TEST(SystemClockTest, MonotonicClockNeverGoesBackAndLocalTimeIsAvailable) {
    SystemClock clock;
    const uint64_t first = clock.monotonicMilliseconds();
    EXPECT_GE(clock.monotonicMilliseconds(), first);
    std::tm now{};
    EXPECT_TRUE(clock.localTime(&now));
    // tm_year counts years from 1900, so a value of at least 100 shows the struct was really
    // filled in rather than left zeroed.
    EXPECT_GE(now.tm_year, 100);
}

}  // namespace
}  // namespace ZYQsonics
