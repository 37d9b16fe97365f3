#include "platform/AtomicFile.h"
#include "platform/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <string>
#include <unistd.h>

namespace ZYQsonics {
namespace {

std::string repeated(const std::string& piece, size_t times) {
    std::string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// The temporary file beside a target is named after it, "NAME.tmp-" and eight letters, with
// NAME cut short (between characters) only where the whole would pass the 255-byte limit on a
// file name; a target whose own name passes the limit gets no temporary file.
TEST(AtomicFileTest, TemporaryNamesStayWithinTheNameLimit) {
    const struct {
        const char* label;
        std::string name;
        size_t keptBytes;  // of the name, before ".tmp-": a whole number of characters
    } cases[] = {
        {"1 byte", "a", 1},
        {"200 bytes", std::string(200, 'b'), 200},
        {"242 bytes, just fits whole", std::string(242, 'c'), 242},
        {"243 bytes", std::string(243, 'd'), 242},
        {"254 bytes", std::string(254, 'e'), 242},
        {"255 bytes", std::string(255, 'f'), 242},
        {"254 bytes of 2-byte characters", repeated("\xC3\xA9", 127), 242},
        {"255 bytes of 3-byte characters", repeated("\xE2\x82\xAC", 85), 240},
        {"254 bytes of 4-byte characters and two letters", repeated("\xF0\x9F\x98\x80", 63) + "xy", 240},
    };
    TemporaryFolder folder;
    for (const auto& c : cases) {
        const std::string target = folder / c.name;
        std::string temporary;
        const int fd = createTemporaryFileBeside(target, &temporary);
        ASSERT_GE(fd, 0) << c.label << ": " << std::strerror(errno);
        ::close(fd);
        const std::string name = temporary.substr(folder.path().size() + 1);
        EXPECT_LE(name.size(), size_t{NAME_MAX}) << c.label;
        EXPECT_EQ(name.substr(0, c.keptBytes), c.name.substr(0, c.keptBytes)) << c.label;
        EXPECT_EQ(name.substr(c.keptBytes, 5), ".tmp-") << c.label;
        EXPECT_EQ(name.size(), c.keptBytes + 13) << c.label;
        EXPECT_TRUE(replaceWithTemporaryFile(temporary, target)) << c.label << ": " << std::strerror(errno);
        EXPECT_EQ(::access(target.c_str(), F_OK), 0) << c.label;
        EXPECT_TRUE(writeFileAtomically(target, "x", 1)) << c.label << ": " << std::strerror(errno);
    }
    std::string temporary;
    EXPECT_EQ(createTemporaryFileBeside(folder / std::string(256, 'g'), &temporary), -1);
    EXPECT_EQ(errno, ENAMETOOLONG);
    EXPECT_FALSE(writeFileAtomically(folder / std::string(256, 'g'), "x", 1));
}

}  // namespace
}  // namespace ZYQsonics
