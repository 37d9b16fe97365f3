/*
 * Tests ZYQPresetLibrary, a library of presets in factory, designer and user groups reached
 * through static calls. Factory and designer presets come from the product tables; user presets
 * are scanned from the user folder under the test's home. In the user group, an "All" entry comes
 * first, followed by the user folder's subfolders sorted with comparePresetNames, and each
 * category takes at most 512 files. A test adds files through PresetEnvironment, may install a
 * file system with a different listing order, calls build, then reads names, items and loaded
 * records back. Failed loads set the record's name to an error text and keep its values.
 */
#include "presets/PresetLibrary.h"

#include "presets/PresetPaths.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

using namespace presets_test;

namespace {

// Collects every category name of a group in index order.
std::vector<std::string> categoryNames(int32_t group) {
    std::vector<std::string> names;
    for (int32_t c = 0; c < ZYQPresetLibrary::categoryCount(group); ++c) {
        char name[256];
        ZYQPresetLibrary::categoryName(group, c, name);
        names.push_back(name);
    }
    return names;
}

// Collects the names of a category's presets in the library's order.
std::vector<std::string> presetNames(int32_t group, int32_t category) {
    std::vector<std::string> names;
    for (int32_t i = 0; i < ZYQPresetLibrary::presetCount(group, category); ++i) {
        char name[256];
        ZYQPresetLibrary::presetName(group, category, i, name);
        names.push_back(name);
    }
    return names;
}

// The library as a preset manager builds it, on the test's own home folder.
class PresetLibraryTest : public ::testing::Test {
protected:
    void build() {
        ZYQPresetLibrary::makeUserFolder();
        ZYQPresetLibrary::build();
    }
    // The library's state is global, so each test releases it so that the next one starts from
    // nothing.
    void TearDown() override { ZYQPresetLibrary::release(); }

    PresetEnvironment env;
};

TEST_F(PresetLibraryTest, FactoryAndDesignerGroupsComeFromTheProductTables) {
    build();
    EXPECT_EQ(categoryNames(kFactoryGroup), (std::vector<std::string>{"All", "Miscellaneous"}));
    const std::vector<std::string> factory = {"Default", "Vox 1", "Vox 2", "Heavy Drums", "Big Bass"};
    EXPECT_EQ(presetNames(kFactoryGroup, 0), factory);
    // Category 0 is "All", and here it lists the same five presets as "Miscellaneous".
    EXPECT_EQ(presetNames(kFactoryGroup, 1), factory);
    ASSERT_EQ(ZYQPresetLibrary::categoryCount(kDesignerGroup), 2);
    // The designer group's second category lists the factory presets too.
    EXPECT_EQ(presetNames(kDesignerGroup, 1), factory);
}

TEST_F(PresetLibraryTest, MakesTheUserFolderWhenMissing) {
    build();
    // build sets the global user folder path to the environment's folder and creates that folder.
    EXPECT_EQ(std::string(gUserPresetFolder), env.userFolder());
    EXPECT_TRUE(std::filesystem::is_directory(env.userFolder()));
    EXPECT_EQ(categoryNames(kUserGroup), std::vector<std::string>{"All"});
}

TEST_F(PresetLibraryTest, ScansCategoriesAndFilesInNameOrder) {
    env.addPreset("", "b.zyq", makeRecord("inside b", 0.1f));
    env.addPreset("", "A.zyq", makeRecord("inside A", 0.1f));
    // Only a lower-case ".zyq" suffix counts. A file named just ".zyq" has no name left and is
    // skipped, and folders starting with a dot are not categories.
    env.addPreset("", "Bass.ZYQ", makeRecord("ignored", 0.1f));
    env.addPreset("", ".zyq", makeRecord("too short", 0.1f));
    env.addPreset("Pads", "Warm.zyq", makeRecord("w", 0.1f));
    env.addPreset("drums", "Kick.zyq", makeRecord("k", 0.1f));
    env.addPreset(".hidden", "Secret.zyq", makeRecord("s", 0.1f));
    // A folder whose name ends in ".zyq" is still a category, not a preset.
    std::filesystem::create_directories(env.userFolder() + "/folder.zyq");
    build();

    // Category names sort case-blind, so "drums" precedes "Pads". "All" lists the main folder's
    // presets together with those of every category, with names shown without ".zyq".
    EXPECT_EQ(categoryNames(kUserGroup), (std::vector<std::string>{"All", "drums", "folder.zyq", "Pads"}));
    EXPECT_EQ(presetNames(kUserGroup, 0), (std::vector<std::string>{"A", "b", "Kick", "Warm"}));
    EXPECT_EQ(presetNames(kUserGroup, 1), std::vector<std::string>{"Kick"});
    EXPECT_EQ(presetNames(kUserGroup, 3), std::vector<std::string>{"Warm"});
}

TEST_F(PresetLibraryTest, NameOrderIsCaseBlindWithHighBytesFirstAndPrefixesFirst) {
    // The cases say that names are equal regardless of case, that a prefix sorts before the longer
    // name, that a name starting with a byte above 127 sorts before plain letters, and that '_'
    // sorts after 'a'.
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"abc", "ABC", 0}, {"ab", "abc", -1}, {"b", "A", 1},
        {"\xc3\xa9t\xc3\xa9", "a", -1}, {"\xc3\xa9", "", -1}, {"Z", "a", 1}, {"_", "a", 1},
    };
    for (const auto& c : cases) {
        const int order = comparePresetNames(c.a, c.b);
        // Only the sign of the comparison is checked, mapped to -1, 0 or 1.
        EXPECT_EQ((order > 0) - (order < 0), c.order) << c.a << " vs " << c.b;
    }
}

TEST_F(PresetLibraryTest, EqualNamesSortToADefinedOrder) {
    env.addPreset("One", "Same.zyq", makeRecord("1", 0.1f));
    env.addPreset("Two", "Same.zyq", makeRecord("2", 0.2f));
    env.addPreset("Two", "same.zyq", makeRecord("3", 0.3f));
    build();
    // The two "Same" files are told apart by folderIndex: 1 for One and 2 for Two.
    EXPECT_EQ(presetNames(kUserGroup, 0), (std::vector<std::string>{"Same", "Same", "same"}));
    ZYQPresetItem first, second;
    ASSERT_TRUE(ZYQPresetLibrary::presetItem(kUserGroup, 0, 0, &first));
    ASSERT_TRUE(ZYQPresetLibrary::presetItem(kUserGroup, 0, 1, &second));
    EXPECT_EQ(first.folderIndex, 1);
    EXPECT_EQ(second.folderIndex, 2);
}

TEST_F(PresetLibraryTest, TakesAtMost512FilesPerCategory) {
    std::filesystem::create_directories(env.userFolder());
    const auto image = buildPresetImage(makeRecord("x", 0.1f), 0, 100);
    for (int i = 0; i < 600; ++i) {
        // Each file holds only the first 10 bytes of an image and is still counted, so the cap
        // applies to listed files, readable or not.
        std::ofstream(env.userFolder() + "/p" + std::to_string(i) + ".zyq", std::ios::binary)
            .write(reinterpret_cast<const char*>(image.data()), 10);
    }
    build();
    // Of 600 files, 512 are kept.
    EXPECT_EQ(ZYQPresetLibrary::presetCount(kUserGroup, 0), 512);
}

// Lists every folder in descending name order, the reverse of the browser's order.
class DescendingListing : public ZYQsonics::FixedHomeFileSystem {
public:
    using FixedHomeFileSystem::FixedHomeFileSystem;
    // Lists the folder as the fixed-home file system does, then reverses the order; the error is
    // returned unchanged.
    std::error_code listFolder(const std::string& path, std::vector<ZYQsonics::FolderEntry>* entries) override {
        const std::error_code error = FixedHomeFileSystem::listFolder(path, entries);
        std::sort(entries->begin(), entries->end(), [](const auto& a, const auto& b) { return a.name > b.name; });
        return error;
    }
};

TEST_F(PresetLibraryTest, AllTakesFoldersInListingOrderUpTo512ThenSorts) {
    const auto image = buildPresetImage(makeRecord("x", 0.1f), 0, 100);
    for (const char* folder : {"alpha", "zeta"}) {
        std::filesystem::create_directories(env.userFolder() + "/" + folder);
        for (int i = 0; i < 300; ++i) {
            char name[16];
            // Names are the folder's first letter and a three-digit number, so a000 to a299 and
            // z000 to z299.
            std::snprintf(name, sizeof(name), "/%c%03d.zyq", folder[0], i);
            std::ofstream(env.userFolder() + "/" + folder + name, std::ios::binary)
                .write(reinterpret_cast<const char*>(image.data()), 10);
        }
    }
    // The override is installed only for this test's scope, so build lists folders in descending
    // order.
    DescendingListing listing(env.home());
    ZYQsonics::ScopedFileSystem scoped(&listing);
    build();

    EXPECT_EQ(categoryNames(kUserGroup), (std::vector<std::string>{"All", "alpha", "zeta"}));
    const std::vector<std::string> all = presetNames(kUserGroup, 0);
    ASSERT_EQ(all.size(), 512u);
    // In descending order, zeta gives all 300 of its files, and alpha gives the 212 it lists
    // first, a299 down to a088. 300 + 212 = 512, and once sorted, a088 comes first.
    EXPECT_EQ(all.front(), "a088") << "zeta came first: all of it, then alpha's last 212 as listed";
    EXPECT_EQ(std::count_if(all.begin(), all.end(), [](const std::string& n) { return n[0] == 'z'; }), 300);
    ZYQPresetItem first, last;
    ASSERT_TRUE(ZYQPresetLibrary::presetItem(kUserGroup, 0, 0, &first));
    ASSERT_TRUE(ZYQPresetLibrary::presetItem(kUserGroup, 0, 511, &last));
    // The first entry is alpha's and the last is zeta's, so folder indexes follow sorted folder
    // order, not listing order.
    EXPECT_EQ(first.folderIndex, 1) << "renumbered after the sort";
    EXPECT_EQ(last.folderIndex, 2);
}

TEST_F(PresetLibraryTest, MainFolderListStaysInListingOrderInSlot127) {
    env.addPreset("", "A.zyq", makeRecord("inside A", 0.1f));
    env.addPreset("", "b.zyq", makeRecord("inside b", 0.2f));
    env.addPreset("Pads", "Warm.zyq", makeRecord("w", 0.3f));
    DescendingListing listing(env.home());
    ZYQsonics::ScopedFileSystem scoped(&listing);
    build();

    char name[256];
    // The main folder has its own slot, kMainFolderSlot, named "#MAIN FOLDER".
    ZYQPresetLibrary::categoryName(kUserGroup, kMainFolderSlot, name);
    EXPECT_STREQ(name, "#MAIN FOLDER");
    // Unlike the categories, this list is not sorted, so it keeps the reversed listing: b, then A.
    EXPECT_EQ(presetNames(kUserGroup, kMainFolderSlot), (std::vector<std::string>{"b", "A"}));
    EXPECT_EQ(ZYQPresetLibrary::categoryCount(kUserGroup), 2) << "not counted among the categories";
    ZYQPresetRecord record = makeRecord("before", 0.9f);
    // Index 1 of that slot loads A, and the record takes its file name.
    ZYQPresetLibrary::loadPreset(kUserGroup, kMainFolderSlot, 1, &record);
    EXPECT_STREQ(record.name, "A");
}

TEST_F(PresetLibraryTest, RescanSeesAddedAndRemovedFilesAndShrinksSafely) {
    env.addPreset("Keys", "One.zyq", makeRecord("1", 0.1f));
    env.addPreset("Keys", "Two.zyq", makeRecord("2", 0.2f));
    build();
    ASSERT_EQ(ZYQPresetLibrary::presetCount(kUserGroup, 1), 2);

    std::filesystem::remove(env.userFolder() + "/Keys/Two.zyq");
    env.addPreset("", "Main.zyq", makeRecord("m", 0.3f));
    // rescanUserFolder reads the folder again without a release and build.
    ZYQPresetLibrary::rescanUserFolder();
    EXPECT_EQ(presetNames(kUserGroup, 1), std::vector<std::string>{"One"});
    EXPECT_EQ(presetNames(kUserGroup, 0), (std::vector<std::string>{"Main", "One"}));

    char name[256] = "stale";
    ZYQPresetLibrary::presetName(kUserGroup, 1, 1, name);
    EXPECT_STREQ(name, "") << "an index past the new count finds nothing";
    ZYQPresetRecord record = makeRecord("before", 0.5f);
    // Loading at an index no longer present gives the error name.
    ZYQPresetLibrary::loadPreset(kUserGroup, 1, 1, &record);
    EXPECT_STREQ(record.name, "error loading preset");
}

TEST_F(PresetLibraryTest, LoadsUserPresetsUnderTheirFileName) {
    env.addPreset("Keys", "File Name.zyq", makeRecord("stored name", 0.25f));
    build();
    ZYQPresetRecord record = makeRecord("before", 0.5f);
    ZYQPresetLibrary::loadPreset(kUserGroup, 1, 0, &record);
    // The record is named after the file, not after the name stored in the image. 0.28 is
    // parameter 3 of a record made from 0.25.
    EXPECT_STREQ(record.name, "File Name");
    EXPECT_FLOAT_EQ(record.params[3], 0.28f);
}

TEST_F(PresetLibraryTest, UnreadablePresetsLoadAsAnErrorWithThePreviousValues) {
    ZYQPresetRecord noParameterZero = makeRecord("np", 0.2f);
    env.addPreset("", "Broken.zyq", makeRecord("b", 0.2f));
    // Opening for both input and output keeps the file's length and overwrites only its first four
    // bytes, breaking the magic.
    std::ofstream(env.userFolder() + "/Broken.zyq", std::ios::binary | std::ios::in) << "XXXX";
    auto image = buildPresetImage(noParameterZero, 0, 100);
    // Parameter chunk 0 starts at 465 and its index field is 12 bytes further in. 45 is outside
    // the parameters, so the file has no value for parameter 0.
    putField(image, 465 + 12, 45);  // parameter chunk 0 carries index 45
    std::ofstream(env.userFolder() + "/NoZero.zyq", std::ios::binary)
        .write(reinterpret_cast<const char*>(image.data()), static_cast<std::streamsize>(image.size()));
    build();

    // Broken and NoZero are at indexes 0 and 1 of All; the other cases are out of range by index,
    // category or group.
    const struct {
        int32_t group, category, index;
    } cases[] = {{kUserGroup, 0, 0}, {kUserGroup, 0, 1}, {kUserGroup, 0, 600}, {kUserGroup, 0, -1},
                 {kUserGroup, -1, 0}, {kFactoryGroup, 5, 0}, {7, 0, 0}};
    for (const auto& c : cases) {
        ZYQPresetRecord record = makeRecord("before", 0.5f);
        ZYQPresetLibrary::loadPreset(c.group, c.category, c.index, &record);
        EXPECT_STREQ(record.name, "error loading preset") << c.group << "/" << c.category << "/" << c.index;
        // Parameter 0 keeps the 0.5 it had before the failed load.
        EXPECT_EQ(record.params[0], 0.5f);
    }
}

TEST_F(PresetLibraryTest, ReleaseForgetsEverything) {
    build();
    ASSERT_TRUE(ZYQPresetLibrary::isBuilt());
    ZYQPresetLibrary::release();
    EXPECT_FALSE(ZYQPresetLibrary::isBuilt());
    // After release, counts read 0 and a name lookup leaves the buffer untouched.
    EXPECT_EQ(ZYQPresetLibrary::categoryCount(kFactoryGroup), 0);
    char name[256] = "untouched";
    ZYQPresetLibrary::presetName(5, 0, 0, name);
    EXPECT_STREQ(name, "untouched");
}

TEST_F(PresetLibraryTest, OpenersUseTheSystemOpenerAndAlertOnFailure) {
    build();
    // A null folder name opens the user folder itself; a name opens that subfolder.
    EXPECT_TRUE(openUserPresetFolder(nullptr));
    EXPECT_TRUE(openUserPresetFolder("Keys"));
    EXPECT_EQ(env.opener.files, (std::vector<std::string>{env.userFolder(), env.userFolder() + "/Keys"}));
    EXPECT_TRUE(env.alerts.alerts.empty());

    env.opener.result = false;
    EXPECT_FALSE(openUserPresetFolder(nullptr));
    // The manual is looked for under the home's Documents folder.
    EXPECT_FALSE(openOperationManual());
    EXPECT_EQ(env.opener.files.back(),
              env.home() + "/Documents/ZYQsonics/ZYQ Lumenta/ZYQ Lumenta Operation Manual.pdf");
    ASSERT_EQ(env.alerts.alerts.size(), 2u);
    // Each failure raises one alert. The folder message shows the full path, while the manual's
    // shows its path after "~/" in quotes.
    EXPECT_EQ(env.alerts.alerts[0].message, "Could not open user's presets' folder:\n" + env.userFolder());
    EXPECT_EQ(env.alerts.alerts[1].message,
              "Could not open manual file:\n~/\"Documents/ZYQsonics/ZYQ Lumenta/ZYQ Lumenta Operation Manual.pdf\"");
    EXPECT_EQ(env.alerts.alerts[1].button, "OK");
}

}  // namespace
