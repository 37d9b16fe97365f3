/*
 * Tests for the file-backed preferences store and its provider: values written through one store
 * are checked by reading the file with a second, separate store, across threads, a killed child
 * process, a lock held elsewhere, decoy temporary names, a read-only folder, unparsable or
 * oversized files, and symbolic links. Each test gets its own TemporaryFolder through the fixture,
 * and the preferences file sits in a "sub" folder there. Tests that write the file by hand create
 * "sub" first; tests that go only through the store do not, so the store's first write must make
 * it. The last two tests cover how the provider turns host names and domains into file names.
 */
#include "platform/AtomicFile.h"
#include "platform/FilePreferencesProvider.h"
#include "platform/FilePreferencesStore.h"
#include "platform/PlistDictionary.h"
#include "platform/PlistNesting.h"
#include "platform/TemporaryFolder.h"
#include "tests/support/DeepPlists.h"
#include "tests/support/LockHolder.h"
#include "tests/support/PlistBytes.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <algorithm>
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
    // Tests that put bytes into this path themselves must create "sub" first; a store's set is
    // expected to make it.
    std::string file() const { return folder / "sub/com.example.test.plist"; }

    // What a fresh reader (another process, say) finds in the file.
    std::optional<PreferenceValue> readFresh(const std::string& key) {
        // A separate store has none of the in-memory state of the store under test, so what it
        // returns must come from the file on disk.
        FilePreferencesStore reader(file());
        return reader.get(key);
    }

    // gtest builds a new fixture object for each test, so every test starts in an empty folder.
    TemporaryFolder folder;
};

// The text holds a two-byte UTF-8 character and the three characters XML must escape; the data
// holds a NUL and 0xff. Both must come back byte for byte.
TEST_F(FilePreferencesStoreTest, StoresEachTypeAndReadsItBack) {
    FilePreferencesStore store(file());
    const std::vector<uint8_t> blob = {0, 1, 2, 0xff};
    ASSERT_TRUE(store.set("number", PreferenceValue(0.25)));
    ASSERT_TRUE(store.set("text", PreferenceValue(std::string("h\xc3\xa9llo <&>"))));
    ASSERT_TRUE(store.set("data", PreferenceValue(blob)));

    EXPECT_EQ(readFresh("number"), PreferenceValue(0.25));
    EXPECT_EQ(readFresh("text"), PreferenceValue(std::string("h\xc3\xa9llo <&>")));
    EXPECT_EQ(readFresh("data"), PreferenceValue(blob));
    // A key that was never set gives an empty optional, not a default value.
    EXPECT_FALSE(readFresh("missing"));
}

// Removing a key that was never set still counts as success.
TEST_F(FilePreferencesStoreTest, RemoveDeletesOnlyThatKey) {
    FilePreferencesStore store(file());
    ASSERT_TRUE(store.set("a", PreferenceValue(1.0)));
    ASSERT_TRUE(store.set("b", PreferenceValue(2.0)));
    ASSERT_TRUE(store.remove("a"));
    ASSERT_TRUE(store.remove("never-set"));
    EXPECT_FALSE(readFresh("a"));
    EXPECT_EQ(readFresh("b"), PreferenceValue(2.0));
}

// The second store's write must merge into the file rather than overwrite it from a stale view.
// Its later get of "first" must also see 3.0, a change made by the other store after it last
// wrote.
TEST_F(FilePreferencesStoreTest, TwoStoresOnOneFileKeepEachOthersKeys) {
    FilePreferencesStore first(file());
    FilePreferencesStore second(file());
    ASSERT_TRUE(first.set("first", PreferenceValue(1.0)));
    ASSERT_TRUE(second.set("second", PreferenceValue(2.0)));
    ASSERT_TRUE(first.set("first", PreferenceValue(3.0)));
    EXPECT_EQ(second.get("first"), PreferenceValue(3.0));
    EXPECT_EQ(first.get("second"), PreferenceValue(2.0));
}

// Two threads share each store, and all four write ten distinct keys. All 40 keys must be on disk
// at the end, so each set has to re-read, merge and write under a lock that covers both threads on
// one store and separate stores.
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

// A child process writes in an endless loop and is killed at an arbitrary moment. The file must
// then parse whole, because it is only ever replaced by a finished temporary file.
TEST_F(FilePreferencesStoreTest, WriterKilledMidLoopLeavesAParsableFile) {
    {
        FilePreferencesStore store(file());
        ASSERT_TRUE(store.set("counter", PreferenceValue(0.0)));
    }
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child never leaves this loop; it ends only through SIGKILL. The 4000-byte padding makes
    // each write long enough that the kill is likely to land mid-write.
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
    // The read is capped at 1 MiB, well above what these writes produce.
    ASSERT_EQ(readWholeFile(file(), 1 << 20, &bytes), FileReadStatus::Ok);
    auto dictionary = PlistDictionary::parse(bytes);
    ASSERT_TRUE(dictionary) << "the file must stay whole";
    const auto counter = dictionary->get("counter");
    ASSERT_TRUE(counter);
    // Any counter value that a completed write left behind is fine, including the 0 set before the
    // fork.
    EXPECT_GE(std::get<double>(*counter), 0.0);
    // A leftover temporary file of the killed writer does not stop the next write.
    FilePreferencesStore store(file());
    EXPECT_TRUE(store.set("after", PreferenceValue(1.0)));
    EXPECT_EQ(readFresh("after"), PreferenceValue(1.0));
}

TEST_F(FilePreferencesStoreTest, LockHeldElsewhereFailsTheWriteSoonAndKeepsTheFile) {
    FilePreferencesStore store(file());
    ASSERT_TRUE(store.set("key", PreferenceValue(1.0)));
    // The lock the store takes lives in a file beside the preferences file named with ".lock"
    // added; holding it here shuts out the store's writes.
    Testing::LockHolder holder(file() + ".lock");
    ASSERT_TRUE(holder.locked());

    const auto start = std::chrono::steady_clock::now();
    // The write must give up instead of waiting for the holder. Five seconds is the bound the test
    // allows for the wait.
    EXPECT_FALSE(store.set("key", PreferenceValue(2.0)));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5)) << "the wait is bounded";
    EXPECT_EQ(readFresh("key"), PreferenceValue(1.0));
    // A failed write still changes what this store returns, while the file keeps the old value.
    EXPECT_EQ(store.get("key"), PreferenceValue(2.0)) << "the process keeps its view";

    holder.release();
    // Once the lock is free, synchronize writes the pending value.
    EXPECT_TRUE(store.synchronize());
    EXPECT_EQ(readFresh("key"), PreferenceValue(2.0));
}

// Decoys: a plain ".tmp" file and two symbolic links to a victim, named like temporary files the
// store might pick, one including this process's id. The store's write must neither reuse nor
// follow any of them.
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
    // Root ignores the folder's permission bits, so the write would succeed and the test would
    // mean nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root writes into read-only folders";
    FilePreferencesStore store(file());
    ASSERT_TRUE(store.set("key", PreferenceValue(1.0)));
    const std::string sub = folder / "sub";
    ::chmod(sub.c_str(), 0555);
    EXPECT_FALSE(store.set("key", PreferenceValue(2.0)));
    ::chmod(sub.c_str(), 0755);
    EXPECT_EQ(readFresh("key"), PreferenceValue(1.0));
}

// Each garbage is written over the file in turn. Get must find nothing, set must succeed with a
// fresh file, and the garbage must be moved to a name containing ".unreadable-". At the end, the
// set of moved-aside contents must equal the set of garbages, so no two moves may reuse a name.
TEST_F(FilePreferencesStoreTest, UnparsableFilesReadEmptyAndAreEachMovedAsideOnWrite) {
    std::filesystem::create_directories(folder / "sub");
    FilePreferencesStore store(file());
    // In quick succession: no copy may replace another. The nested lists would overflow the
    // parser's stack if they were parsed (one hides its nesting behind its document type), the
    // shared references exhaust its memory, the keys of one hash take it seconds, the shared
    // data would be written back as a file of 20 MB, a text of NULs aborts the process when it is
    // read, a text split by comments costs an allocation each, and the last is larger than any
    // preferences file.
    auto text = [](const std::vector<uint8_t>& bytes) { return std::string(bytes.begin(), bytes.end()); };
    const std::string before = "<plist><dict><!--", after = "--></dict></plist>";
    // The padding makes the file exactly one byte over the limit: before is 17 bytes and after is
    // 18, so the spaces number kMaxPlistFileBytes + 1 - 35.
    const std::string tooLarge =
        before + std::string(kMaxPlistFileBytes + 1 - before.size() - after.size(), ' ') + after;
    const std::vector<std::string> garbages = {"this is not a property list",
                                               "nor is this",
                                               Testing::deepXmlPlist(175000),
                                               Testing::doctypeHiddenDeepPlist(200000),
                                               text(Testing::sharedReferencePlist()),
                                               Testing::keysXmlPlist(Testing::collidingKeys(16384)),
                                               text(Testing::keysBinaryPlist(Testing::collidingKeys(16384))),
                                               text(Testing::sharedDataPlist(17, 1u << 20)),
                                               Testing::nulTextsXmlPlist(),
                                               text(Testing::nulTextsBinaryPlist()),
                                               Testing::commentSplitXmlPlist("updres", 20000),
                                               tooLarge};
    for (const std::string& garbage : garbages) {
        std::ofstream(file(), std::ios::binary) << garbage;
        // Only the first 40 bytes label a failure, since some garbages are megabytes long.
        const std::string shown = garbage.substr(0, 40);
        EXPECT_FALSE(store.get("updres")) << shown;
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
    // Equality with the set of garbages means each one was kept, in a file of its own, and no
    // other file carries the marker.
    EXPECT_EQ(keptAside, std::set<std::string>(garbages.begin(), garbages.end()));
}

// A binary list holding `value` under "big", written by the library.
std::string binaryPreferences(const PreferenceValue& value) {
    // The caller must pass text or data; any other alternative makes std::get throw.
    plist_t dictionary = plist_new_dict();
    if (const auto* text = std::get_if<std::string>(&value)) {
        plist_dict_set_item(dictionary, "big", plist_new_string(text->c_str()));
    } else {
        const auto& data = std::get<std::vector<uint8_t>>(value);
        plist_dict_set_item(dictionary, "big", plist_new_data(reinterpret_cast<const char*>(data.data()), data.size()));
    }
    return Testing::writtenPlist(dictionary, true);
}

// Whatever a read takes is written back, as XML, in a form the next read takes too; what
// could only be written back in a form it refuses (text whose every byte the XML escapes, so
// that the library would take seconds to decode it) is kept aside as it is.
TEST_F(FilePreferencesStoreTest, WhatIsReadIsWrittenBackReadableOrKeptAside) {
    // The first two cases are the same size: max - 116 + 100 = max - 16 bytes, the same as the
    // data. Only the fully escaped text, which XML would write as 65,536 "&amp;" entities, is
    // refused on write-back.
    std::filesystem::create_directories(folder / "sub");
    const struct {
        const char* name;
        PreferenceValue value;
        bool writtenBack;
    } cases[] = {
        {"data as large as allowed", PreferenceValue(std::vector<uint8_t>(kMaxPlistPayloadBytes - 16, 0xA5)), true},
        {"text as large as allowed, a few bytes escaped",
         PreferenceValue(std::string(kMaxPlistPayloadBytes - 116, 'x') + std::string(100, '&')), true},
        {"text of 65,536 escaped bytes", PreferenceValue(std::string(65536, '&')), false},
    };
    for (const auto& c : cases) {
        // Emptying "sub" between cases means any ".unreadable-" file found belongs to this case.
        for (const auto& entry : std::filesystem::directory_iterator(folder / "sub"))
            std::filesystem::remove(entry.path());
        const std::string original = binaryPreferences(c.value);
        std::ofstream(file(), std::ios::binary) << original;

        FilePreferencesStore store(file());
        // A read takes all three values in binary form; the difference shows only when the value
        // is written back.
        ASSERT_EQ(store.get("big"), c.value) << c.name;
        ASSERT_TRUE(store.set("other", PreferenceValue(1.0))) << c.name;
        EXPECT_EQ(readFresh("other"), PreferenceValue(1.0)) << c.name;
        if (c.writtenBack) {
            EXPECT_EQ(readFresh("big"), c.value) << c.name;
            continue;
        }
        // The refused value is dropped from the rewritten file rather than written in a form the
        // next read would refuse.
        EXPECT_FALSE(readFresh("big")) << c.name;
        std::vector<std::string> keptAside;
        for (const auto& entry : std::filesystem::directory_iterator(folder / "sub")) {
            if (entry.path().filename().string().find(".unreadable-") == std::string::npos) continue;
            std::ifstream in(entry.path(), std::ios::binary);
            keptAside.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        // Exactly one file is kept aside, holding the binary bytes as they were, not a rewritten
        // form.
        EXPECT_EQ(keptAside, std::vector<std::string>{original}) << c.name;
    }
}

// A change that would make the file larger than a read takes is not written.
TEST_F(FilePreferencesStoreTest, AWriteTheNextReadWouldRefuseIsNotMade) {
    FilePreferencesStore store(file());
    ASSERT_TRUE(store.set("small", PreferenceValue(1.0)));
    // The data is one byte over the payload limit, so writing it would make a file no read
    // accepts.
    EXPECT_FALSE(store.set("huge", PreferenceValue(std::vector<uint8_t>(kMaxPlistPayloadBytes + 1, 1))));
    EXPECT_EQ(readFresh("small"), PreferenceValue(1.0));
    EXPECT_FALSE(readFresh("huge"));
    // A file this small shows that none of the huge value reached disk.
    EXPECT_LT(std::filesystem::file_size(file()), 4096u);
}

TEST_F(FilePreferencesStoreTest, ValuesOfOtherTypesSurviveARewrite) {
    std::filesystem::create_directories(folder / "sub");
    std::ofstream(file()) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                             "<plist version=\"1.0\"><dict><key>flag</key><true/>"
                             "<key>n</key><integer>7</integer></dict></plist>\n";
    FilePreferencesStore store(file());
    // An XML integer is read back as a double, and a boolean is not offered by get at all.
    EXPECT_EQ(store.get("n"), PreferenceValue(7.0));
    EXPECT_FALSE(store.get("flag"));
    ASSERT_TRUE(store.set("other", PreferenceValue(1.0)));
    std::ifstream in(file());
    const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The boolean the store cannot return is still carried through its rewrite.
    EXPECT_NE(content.find("<true/>"), std::string::npos);
}

std::string fileContent(const std::string& path) {
    // Anything not a regular file, such as a FIFO or a missing path, reads as empty, so the check
    // never blocks on opening a FIFO.
    if (!std::filesystem::is_regular_file(path)) return "";
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename());
    // Sorting lets the directory listing be compared with a fixed expected list.
    std::sort(names.begin(), names.end());
    return names;
}

// A preferences file that is a symbolic link (a dotfile manager keeps the real file in a folder
// of its own) is written through: the file at the end of the links takes the change, replaced
// in its own folder, and every link stays as it was. Paths are relative to the test folder.
TEST_F(FilePreferencesStoreTest, LinkedFilesAreWrittenThroughAndTheLinksKept) {
    // What the link's final target holds before the write: nothing, a valid file, unparsable
    // bytes, or a FIFO.
    enum class Target { None, Preferences, Garbage, Fifo };
    struct Link {
        const char* at;
        const char* text;
        bool absolute;  // the text is made absolute by putting the test folder before it
    };
    const char* const kLinked = "sub/com.example.test.plist";
    const struct {
        const char* name;
        std::vector<Link> links;
        const char* target;  // where the write lands; null when it must fail
        Target content;      // what the target holds before
    } cases[] = {
        {"absolute link", {{kLinked, "dotfiles/prefs.plist", true}}, "dotfiles/prefs.plist", Target::Preferences},
        {"relative link", {{kLinked, "../dotfiles/prefs.plist", false}}, "dotfiles/prefs.plist", Target::Preferences},
        {"chain of two links",
         {{kLinked, "../chain/step.plist", false}, {"chain/step.plist", "dotfiles/prefs.plist", true}},
         "dotfiles/prefs.plist",
         Target::Preferences},
        {"link to an unreadable file", {{kLinked, "../dotfiles/prefs.plist", false}}, "dotfiles/prefs.plist",
         Target::Garbage},
        {"dangling link into a folder that exists", {{kLinked, "../dotfiles/prefs.plist", false}},
         "dotfiles/prefs.plist", Target::None},
        {"dangling link into a missing folder", {{kLinked, "../gone/prefs.plist", false}}, nullptr, Target::None},
        {"loop", {{kLinked, "../loop/a", false}, {"loop/a", "b", false}, {"loop/b", "a", false}}, nullptr,
         Target::None},
        {"link to a FIFO", {{kLinked, "../dotfiles/prefs.plist", false}}, nullptr, Target::Fifo},
    };
    const std::string garbage = "not a property list";
    for (const auto& c : cases) {
        // remove_all deletes the links themselves and does not follow them, so each case starts
        // from an empty folder.
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) std::filesystem::remove_all(entry);
        for (const char* made : {"sub", "dotfiles", "chain", "loop"}) std::filesystem::create_directories(folder / made);
        const std::string target = folder / "dotfiles/prefs.plist";
        if (c.content == Target::Preferences) {
            FilePreferencesStore direct(target);
            ASSERT_TRUE(direct.set("old", PreferenceValue(1.0))) << c.name;
            // The direct store's lock file is removed so that the lock file expected later must
            // have been made by the write through the link, beside the real file.
            std::filesystem::remove(target + ".lock");
        }
        if (c.content == Target::Garbage) std::ofstream(target) << garbage;
        if (c.content == Target::Fifo) {
            ASSERT_EQ(::mkfifo(target.c_str(), 0644), 0) << c.name;
        }
        for (const Link& link : c.links)
            std::filesystem::create_symlink(link.absolute ? folder / link.text : link.text, folder / link.at);

        FilePreferencesStore store(file());
        // The write must succeed exactly when the case names a target. A dangling link into a
        // missing folder, a loop and a FIFO must all fail.
        ASSERT_EQ(store.set("key", PreferenceValue(2.0)), c.target != nullptr) << c.name;

        for (const Link& link : c.links) {
            EXPECT_TRUE(std::filesystem::is_symlink(folder / link.at)) << c.name << ": " << link.at;
            std::error_code notALink;
            // The error_code form returns an empty path instead of throwing when the entry is no
            // longer a link, so the comparison fails cleanly.
            EXPECT_EQ(std::filesystem::read_symlink(folder / link.at, notALink),
                      link.absolute ? folder / link.text : link.text)
                << c.name << ": " << link.at;
        }
        // No temporary, lock or moved-aside file may appear beside the link; all of them belong
        // next to the real file.
        EXPECT_EQ(namesIn(folder / "sub"), std::vector<std::string>{"com.example.test.plist"})
            << c.name << ": nothing is made beside the link";
        if (!c.target) {
            // A failed write must not create the missing folder a dangling link points into.
            EXPECT_FALSE(std::filesystem::exists(folder / "gone")) << c.name;
            if (c.content == Target::Fifo) {
                // The FIFO must stay a FIFO, neither replaced by a regular file nor removed.
                EXPECT_TRUE(std::filesystem::is_fifo(target)) << c.name;
            }
            continue;
        }
        EXPECT_TRUE(std::filesystem::is_regular_file(folder / c.target)) << c.name;
        EXPECT_EQ(FilePreferencesStore(folder / c.target).get("key"), PreferenceValue(2.0)) << c.name;
        EXPECT_EQ(readFresh("key"), PreferenceValue(2.0)) << c.name;
        if (c.content == Target::Preferences) {
            EXPECT_EQ(readFresh("old"), PreferenceValue(1.0)) << c.name;
        }
        // The real file's folder holds the file and its lock; a garbage target adds its
        // moved-aside copy there too.
        std::vector<std::string> expected = {"prefs.plist", "prefs.plist.lock"};
        if (c.content == Target::Garbage) {
            std::string aside;
            for (const std::string& name : namesIn(folder / "dotfiles"))
                if (name.rfind("prefs.plist.unreadable-", 0) == 0) aside = name;
            EXPECT_EQ(fileContent(folder / ("dotfiles/" + aside)), garbage) << c.name << ": kept beside its file";
            expected.push_back(aside);
        }
        EXPECT_EQ(namesIn(folder / "dotfiles"), expected) << c.name;
    }
}

// Two links to one file share its lock, beside the file, so writers through either lose nothing.
TEST_F(FilePreferencesStoreTest, WritersThroughTwoLinksToOneFileLoseNothing) {
    // One link is absolute and the other relative, and both point at a file that does not exist
    // yet. Both stores must resolve to one file and one lock, or the two threads would overwrite
    // each other's keys.
    std::filesystem::create_directories(folder / "sub");
    std::filesystem::create_directories(folder / "dotfiles");
    const std::string other = folder / "sub/other.plist";
    std::filesystem::create_symlink(folder / "dotfiles/prefs.plist", file());
    std::filesystem::create_symlink("../dotfiles/prefs.plist", other);
    FilePreferencesStore first(file());
    FilePreferencesStore second(other);
    std::vector<std::thread> threads;
    for (int t = 0; t < 2; ++t) {
        threads.emplace_back([&, t] {
            for (int i = 0; i < 10; ++i)
                (t ? second : first).set("t" + std::to_string(t) + "-" + std::to_string(i), PreferenceValue(double(i)));
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(readFresh("t" + std::to_string(t) + "-" + std::to_string(i)), PreferenceValue(double(i)));
    EXPECT_TRUE(std::filesystem::is_symlink(file()));
    EXPECT_TRUE(std::filesystem::is_symlink(other));
}

// Characters such as '/', space and parentheses become '_', and a leading dot does too.
// "../../etc/passwd" therefore becomes "_._.._etc_passwd": the first dot is replaced, the later
// dots are kept, and each slash is replaced.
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
    // Long names are cut to 64 bytes.
    EXPECT_EQ(safeFileNamePart(std::string(100, 'a')).size(), 64u);
}

// Domains go to "<domain>.plist" and host defaults to "host-<safe name>.plist", here "some/host"
// to "host-some_host.plist". Separate domains never see each other's keys.
TEST(FilePreferencesProviderTest, DomainsAndHostDefaultsLiveInSeparateFiles) {
    TemporaryFolder folder;
    FilePreferencesProvider provider(folder.path(), "some/host");
    ASSERT_TRUE(provider.domainStore("com.a").set("k", PreferenceValue(1.0)));
    ASSERT_TRUE(provider.hostUserDefaults().set("k", PreferenceValue(2.0)));
    EXPECT_FALSE(provider.domainStore("com.b").get("k"));
    EXPECT_TRUE(std::filesystem::exists(folder / "com.a.plist"));
    EXPECT_TRUE(std::filesystem::exists(folder / "host-some_host.plist"));
    // The provider hands back the same store object each time for a given domain, so all callers
    // share one in-memory view.
    EXPECT_EQ(&provider.domainStore("com.a"), &provider.domainStore("com.a"));
}

}  // namespace
}  // namespace ZYQsonics
