/*
 * Tests writePresetFile and readPresetFile, which move a single preset image between a
 * ZYQPresetRecord and a file. A write must produce exactly the bytes buildPresetImage makes, and
 * it stores the path's folder and name parts in globals. A read accepts either byte order and, on
 * any refusal, must leave the target record as it was. A failed write must keep the old file and
 * leave no ".tmp" entry, and paths longer than 511 bytes are refused, never cut.
 */
#include "presets/PresetFile.h"

#include "presets/PresetImage.h"
#include "presets/PresetPaths.h"
#include "PresetTestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>

using namespace presets_test;
using ZYQsonics::TemporaryFolder;

namespace {

// Reads the whole file; a missing file gives an empty vector.
std::vector<uint8_t> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Creates or truncates the file at path and writes the bytes to it.
void writeBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                static_cast<std::streamsize>(bytes.size()));
}

class PresetFileTest : public ::testing::Test {
protected:
    TemporaryFolder folder;
};

TEST_F(PresetFileTest, WritesTheImageAndReadsItBack) {
    const std::string path = folder / "My Preset.zyq";
    const ZYQPresetRecord record = makeRecord("My Preset", 0.25f);
    ASSERT_TRUE(writePresetFile(path.c_str(), record, 1, 200));
    const auto bytes = fileBytes(path);
    // 1745 bytes is a 41-byte header plus 1704 bytes of chunks. The first four bytes are the magic
    // and the fifth is the preset format, 34.
    ASSERT_EQ(bytes.size(), 1745u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "TNML");
    EXPECT_EQ(bytes[4], 34);
    EXPECT_EQ(bytes, buildPresetImage(record, 1, 200));
    // A write also splits the path into the folder part, with its trailing slash, and the file
    // name.
    EXPECT_EQ(std::string(gPresetPathFolderPart), folder.path() + "/");
    EXPECT_STREQ(gPresetPathNamePart, "My Preset.zyq");

    ZYQPresetRecord read = makeRecord("other", 0.5f);
    ASSERT_TRUE(readPresetFile(path.c_str(), &read));
    EXPECT_TRUE(sameRecord(read, record));
}

TEST_F(PresetFileTest, ReadsAByteSwappedFile) {
    auto image = buildPresetImage(makeRecord("swapped", 0.4f), 0, 100);
    // Turns the image into the opposite byte order, which the reader must detect and undo.
    flipByteOrder(image.data(), image.size() - 41);
    writeBytes(folder / "s.zyq", image);
    ZYQPresetRecord read{};
    ASSERT_TRUE(readPresetFile((folder / "s.zyq").c_str(), &read));
    EXPECT_TRUE(sameRecord(read, makeRecord("swapped", 0.4f)));
}

TEST_F(PresetFileTest, RefusedFilesLeaveTheRecordUntouched) {
    const auto good = buildPresetImage(makeRecord("file", 0.3f), 0, 100);
    using Make = std::function<std::string(const TemporaryFolder&)>;
    // Wraps fixed bytes as a case that writes them to p.zyq in the case's own folder.
    auto withBytes = [&](std::vector<uint8_t> bytes) {
        return Make([bytes](const TemporaryFolder& f) {
            writeBytes(f / "p.zyq", bytes);
            return f / "p.zyq";
        });
    };
    // Builds a case from the valid image with one edit applied.
    auto edited = [&](std::function<void(std::vector<uint8_t>&)> edit) {
        std::vector<uint8_t> bytes = good;
        edit(bytes);
        return withBytes(bytes);
    };
    // 1705 asks for one data byte more than the 1704 the file holds. Chunk count 42 is one more
    // than the 41 chunks present. The folder and the FIFO are paths that exist but are not regular
    // files.
    const struct {
        const char* what;
        Make make;
    } cases[] = {
        {"missing file", [](const TemporaryFolder& f) { return f / "none.zyq"; }},
        {"4 bytes", withBytes({'T', 'N', 'M', 'L'})},
        {"header only, no data", edited([](auto& b) { b.resize(41); })},
        {"format byte 56", edited([](auto& b) { b[4] = 56; })},
        {"bad magic", edited([](auto& b) { b[3] = 'X'; })},
        {"data size beyond the file", edited([](auto& b) { putField(b, 21, 1705); })},
        {"negative data size", edited([](auto& b) { putField(b, 21, 0x80000000u); })},
        {"walk runs out", edited([](auto& b) { putField(b, 13, 42); })},
        {"a folder", [](const TemporaryFolder& f) {
             std::filesystem::create_directory(f / "dir.zyq");
             return f / "dir.zyq";
         }},
        {"a FIFO", [](const TemporaryFolder& f) {
             ::mkfifo((f / "fifo.zyq").c_str(), 0644);
             return f / "fifo.zyq";
         }},
        {"path of 512 bytes", [&](const TemporaryFolder& f) {
             writeBytes(f / "p.zyq", good);
             // Pads the folder path with "/." parts to 506 bytes, so that with "/p.zyq" the path
             // is 512 bytes yet still names the valid file.
             std::string path = f.path();
             while (path.size() < 512 - 6) path += "/.";
             path.resize(512 - 6);
             return path + "/p.zyq";
         }},
    };
    for (const auto& c : cases) {
        // Each case gets its own folder, so files from one case cannot reach another.
        TemporaryFolder caseFolder;
        const std::string path = c.make(caseFolder);
        ZYQPresetRecord target = makeRecord("target", 0.5f);
        const ZYQPresetRecord before = target;
        EXPECT_FALSE(readPresetFile(path.c_str(), &target)) << c.what;
        EXPECT_TRUE(sameRecord(target, before)) << c.what;
    }
}

TEST_F(PresetFileTest, ALongPathIsRefusedNeverTruncated) {
    const std::string deep = folder / (std::string(200, 'a') + "/" + std::string(200, 'b'));
    std::filesystem::create_directories(deep);
    // The stem is sized so that adding ".zyq" gives exactly 511 bytes; the two 200-byte folders
    // make the path long enough for that.
    const std::string stem = deep + "/" + std::string(511 - deep.size() - 1 - 4, 'n');
    const std::string longest = stem + ".zyq";
    ASSERT_EQ(longest.size(), 511u);
    EXPECT_TRUE(writePresetFile(longest.c_str(), makeRecord("a", 0.1f), 0, 100));
    const std::string tooLong = stem + "n.zyq";
    // One more character gives 512 bytes, which is refused. Neither the full path nor its first
    // 511 bytes may then exist on disk.
    EXPECT_FALSE(writePresetFile(tooLong.c_str(), makeRecord("a", 0.1f), 0, 100));
    std::error_code error;
    EXPECT_FALSE(std::filesystem::exists(tooLong.substr(0, 511), error));
    EXPECT_FALSE(std::filesystem::exists(tooLong, error));
    ZYQPresetRecord read{};
    EXPECT_TRUE(readPresetFile(longest.c_str(), &read));
}

TEST_F(PresetFileTest, AFailedWriteReportsFalseAndKeepsTheOldFile) {
    const std::string path = folder / "keep.zyq";
    ASSERT_TRUE(writePresetFile(path.c_str(), makeRecord("old", 0.1f), 0, 100));
    // A missing parent folder makes the write fail.
    EXPECT_FALSE(writePresetFile((folder / "missing/x.zyq").c_str(), makeRecord("n", 0.2f), 0, 100));
    // A folder in the way of the rename target.
    std::filesystem::create_directory(folder / "taken.zyq");
    std::ofstream(folder / "taken.zyq/inside") << "x";
    EXPECT_FALSE(writePresetFile((folder / "taken.zyq").c_str(), makeRecord("n", 0.2f), 0, 100));
    // The non-empty folder is still in place after the refused write.
    EXPECT_TRUE(std::filesystem::is_directory(folder / "taken.zyq"));

    // After the failures, a normal overwrite of the first file still works and reads back the new
    // name.
    ASSERT_TRUE(writePresetFile(path.c_str(), makeRecord("new", 0.2f), 0, 100));
    ZYQPresetRecord read{};
    ASSERT_TRUE(readPresetFile(path.c_str(), &read));
    EXPECT_STREQ(read.name, "new");
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos)
            << "no temporary file is left behind";
}

}  // namespace
