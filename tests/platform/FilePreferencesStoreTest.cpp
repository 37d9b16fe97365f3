#include "platform/AtomicFile.h"
#include "platform/FilePreferencesProvider.h"
#include "platform/FilePreferencesStore.h"
#include "platform/PlistDictionary.h"
#include "platform/TemporaryFolder.h"
#include "tests/support/DeepPlists.h"
#include "tests/support/LockHolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace ZYQsonics {
namespace {

class FilePreferencesStoreTest : public ::testing::Test {
protected:
    std::string file() const { return folder / "sub/com.example.test.plist"; }

    // What a fresh reader (another process, say) finds in the file.
    std::optional<PreferenceValue> readFresh(const std::string& key) {
        FilePreferencesStore reader(file());
        return reader.get(key);
    }

    TemporaryFolder folder;
};

TEST_F(FilePreferencesStoreTest, StoresEachTypeAndReadsItBack) {
    FilePreferencesStore store(file());
    const std::vector<uint8_t> blob = {0, 1, 2, 0xff};
    ASSERT_TRUE(store.set("number", PreferenceValue(0.25)));
    ASSERT_TRUE(store.set("text", PreferenceValue(std::string("h\xc3\xa9llo <&>"))));
    ASSERT_TRUE(store.set("data", PreferenceValue(blob)));

    EXPECT_EQ(readFresh("number"), PreferenceValue(0.25));
    EXPECT_EQ(readFresh("text"), PreferenceValue(std::string("h\xc3\xa9llo <&>")));
    EXPECT_EQ(readFresh("data"), PreferenceValue(blob));
    EXPECT_FALSE(readFresh("missing"));
}

TEST_F(FilePreferencesStoreTest, RemoveDeletesOnlyThatKey) {
    FilePreferencesStore store(file());
    ASSERT_TRUE(store.set("a", PreferenceValue(1.0)));
    ASSERT_TRUE(store.set("b", PreferenceValue(2.0)));
    ASSERT_TRUE(store.remove("a"));
    ASSERT_TRUE(store.remove("never-set"));
    EXPECT_FALSE(readFresh("a"));
    EXPECT_EQ(readFresh("b"), PreferenceValue(2.0));
}

TEST_F(FilePreferencesStoreTest, TwoStoresOnOneFileKeepEachOthersKeys) {
    FilePreferencesStore first(file());
    FilePreferencesStore second(file());
    ASSERT_TRUE(first.set("first", PreferenceValue(1.0)));
    ASSERT_TRUE(second.set("second", PreferenceValue(2.0)));
    ASSERT_TRUE(first.set("first", PreferenceValue(3.0)));
    EXPECT_EQ(second.get("first"), PreferenceValue(3.0));
    EXPECT_EQ(first.get("second"), PreferenceValue(2.0));
}

TEST_F(FilePreferencesStoreTest, ConcurrentWritersFromManyThreadsLoseNothing) {
    FilePreferencesStore shared(file());
    FilePreferencesStore other(file());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            FilePreferencesStore& store = t % 2 ? shared : other;
            for (int i = 0; i < 10; ++i)
                store.set("t" + std::to_string(t) + "-" + std::to_string(i), PreferenceValue(double(i)));
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 4; ++t)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(readFresh("t" + std::to_string(t) + "-" + std::to_string(i)),
                      PreferenceValue(double(i)));
}

TEST_F(FilePreferencesStoreTest, WriterKilledMidLoopLeavesAParsableFile) {
    {
        FilePreferencesStore store(file());
        ASSERT_TRUE(store.set("counter", PreferenceValue(0.0)));
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FilePreferencesStore store(file());
        const std::string padding(4000, 'x');
        for (int i = 1;; ++i) {
            store.set("padding", PreferenceValue(padding + std::to_string(i)));
            store.set("counter", PreferenceValue(double(i)));
        }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);

    std::vector<uint8_t> bytes;
    ASSERT_EQ(readWholeFile(file(), 1 << 20, &bytes), FileReadStatus::Ok);
    auto dictionary = PlistDictionary::parse(bytes);
    ASSERT_TRUE(dictionary) << "the file must stay whole";
    const auto counter = dictionary->get("counter");
    ASSERT_TRUE(counter);
    EXPECT_GE(std::get<double>(*counter), 0.0);
    // A leftover temporary file of the killed writer does not stop the next write.
    FilePreferencesStore store(file());
    EXPECT_TRUE(store.set("after", PreferenceValue(1.0)));
    EXPECT_EQ(readFresh("after"), PreferenceValue(1.0));
}

TEST_F(FilePreferencesStoreTest, LockHeldElsewhereFailsTheWriteSoonAndKeepsTheFile) {
    FilePreferencesStore store(file());
    ASSERT_TRUE(store.set("key", PreferenceValue(1.0)));
    Testing::LockHolder holder(file() + ".lock");
    ASSERT_TRUE(holder.locked());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(store.set("key", PreferenceValue(2.0)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the wait is bounded";
    EXPECT_EQ(readFresh("key"), PreferenceValue(1.0));
    EXPECT_EQ(store.get("key"), PreferenceValue(2.0)) << "the process keeps its view";

    holder.release();
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(readFresh("key"), PreferenceValue(2.0));
}

TEST_F(FilePreferencesStoreTest, NamesATemporaryFileMightHaveAreLeftAlone) {
    FilePreferencesStore store(file());
    ASSERT_TRUE(store.set("key", PreferenceValue(1.0)));
    const std::string victim = folder / "victim.txt";
    std::ofstream(victim) << "keep me";
    std::ofstream(file() + ".tmp") << "mine";
    std::filesystem::create_symlink(victim, file() + ".tmp-1");
    std::filesystem::create_symlink(victim, file() + ".tmp-" + std::to_string(::getpid()) + "-0");

    ASSERT_TRUE(store.set("key", PreferenceValue(2.0)));
    EXPECT_EQ(readFresh("key"), PreferenceValue(2.0));
    auto content = [](const std::string& path) {
        std::ifstream in(path);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    EXPECT_EQ(content(victim), "keep me");
    EXPECT_EQ(content(file() + ".tmp"), "mine");
    EXPECT_TRUE(std::filesystem::is_symlink(file() + ".tmp-1"));
}

TEST_F(FilePreferencesStoreTest, ReadOnlyFolderRefusesTheWrite) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    FilePreferencesStore store(file());
    ASSERT_TRUE(store.set("key", PreferenceValue(1.0)));
    const std::string sub = folder / "sub";
    ::chmod(sub.c_str(), 0555);
    EXPECT_FALSE(store.set("key", PreferenceValue(2.0)));
    ::chmod(sub.c_str(), 0755);
    EXPECT_EQ(readFresh("key"), PreferenceValue(1.0));
}

TEST_F(FilePreferencesStoreTest, UnparsableFilesReadEmptyAndAreEachMovedAsideOnWrite) {
    std::filesystem::create_directories(folder / "sub");
    FilePreferencesStore store(file());
    // In quick succession: no copy may replace another. The nested list would overflow the
    // parser's stack if it were parsed, the shared references exhaust its memory.
    const std::vector<uint8_t> shared = Testing::sharedReferencePlist();
    const std::vector<std::string> garbages = {"this is not a property list", "nor is this",
                                               Testing::deepXmlPlist(175000), std::string(shared.begin(), shared.end())};
    for (const std::string& garbage : garbages) {
        std::ofstream(file(), std::ios::binary) << garbage;
        const std::string shown = garbage.substr(0, 40);
        EXPECT_FALSE(store.get("anything")) << shown;
        ASSERT_TRUE(store.set("key", PreferenceValue(1.0))) << shown;
        EXPECT_EQ(readFresh("key"), PreferenceValue(1.0)) << shown;
    }
    std::set<std::string> keptAside;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "sub")) {
        if (entry.path().filename().string().find(".unreadable-") != std::string::npos) {
            std::ifstream in(entry.path(), std::ios::binary);
            keptAside.insert(std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>()));
        }
    }
    EXPECT_EQ(keptAside, std::set<std::string>(garbages.begin(), garbages.end()));
}

TEST_F(FilePreferencesStoreTest, ValuesOfOtherTypesSurviveARewrite) {
    std::filesystem::create_directories(folder / "sub");
    std::ofstream(file()) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<plist version=\"1.0\"><dict><key>flag</key><true/>"
                             "<key>n</key><integer>7</integer></dict></plist>\n";
    FilePreferencesStore store(file());
    EXPECT_EQ(store.get("n"), PreferenceValue(7.0));
    EXPECT_FALSE(store.get("flag"));
    ASSERT_TRUE(store.set("other", PreferenceValue(1.0)));
    std::ifstream in(file());
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(content.find("<true/>"), std::string::npos);
}

TEST(FilePreferencesProviderTest, HostNamesAndDomainsBecomeSafeFileNames) {
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Live", "Live"},
        {"my host (x64)", "my_host__x64_"},
        {"../../etc/passwd", "_._.._etc_passwd"},
        {".hidden", "_hidden"},
        {"", "unnamed"},
    };
    for (const auto& c : cases) EXPECT_EQ(safeFileNamePart(c.name), c.expected) << c.name;
    EXPECT_EQ(safeFileNamePart(std::string(100, 'a')).size(), 64u);
}

TEST(FilePreferencesProviderTest, DomainsAndHostDefaultsLiveInSeparateFiles) {
    TemporaryFolder folder;
    FilePreferencesProvider provider(folder.path(), "some/host");
    ASSERT_TRUE(provider.domainStore("com.a").set("k", PreferenceValue(1.0)));
    ASSERT_TRUE(provider.hostUserDefaults().set("k", PreferenceValue(2.0)));
    EXPECT_FALSE(provider.domainStore("com.b").get("k"));
    EXPECT_TRUE(std::filesystem::exists(folder / "com.a.plist"));
    EXPECT_TRUE(std::filesystem::exists(folder / "host-some_host.plist"));
    EXPECT_EQ(&provider.domainStore("com.a"), &provider.domainStore("com.a"));
}

}  // namespace
}  // namespace ZYQsonics
