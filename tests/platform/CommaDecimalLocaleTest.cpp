// Preferences files read and written in a process whose locale writes numbers with a decimal
// comma, as a host does that calls setlocale(LC_ALL, "") for a German or French user.
#include "platform/FilePreferencesStore.h"
#include "platform/TemporaryFolder.h"
#include "tests/support/PlistBytes.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <atomic>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <thread>

namespace ZYQsonics {
namespace {

constexpr char kCommaLocale[] = "de_DE.ISO-8859-1";

std::string formatted(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

std::string xmlPreferences(const std::string& key, const std::string& realText) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>" + key +
           "</key><real>" + realText + "</real></dict></plist>\n";
}

std::string binaryPreferences(const std::string& key, double value) {
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, key.c_str(), plist_new_real(value));
    return Testing::writtenPlist(dictionary, true);
}

std::string content(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// No comma-decimal locale need be installed: the suite builds a German one (localedef, from
// the Debian package "locales") into a folder of its own and points LOCPATH at it. Each test
// sets it as the process's locale and puts the previous one back afterwards.
class CommaDecimalLocaleTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        locales_ = std::make_unique<TemporaryFolder>();
        const std::string command = "localedef -i de_DE -f ISO-8859-1 '" + (*locales_ / kCommaLocale) +
                                    "' >/dev/null 2>&1";
        built_ = std::system(command.c_str()) == 0;
        const char* previous = std::getenv("LOCPATH");
        hadLocPath_ = previous != nullptr;
        if (previous) previousLocPath_ = previous;
        ::setenv("LOCPATH", locales_->path().c_str(), 1);
    }

    static void TearDownTestSuite() {
        if (hadLocPath_)
            ::setenv("LOCPATH", previousLocPath_.c_str(), 1);
        else
            ::unsetenv("LOCPATH");
        locales_.reset();
    }

    void SetUp() override {
        ASSERT_TRUE(built_) << "localedef could not build " << kCommaLocale << " (Debian package \"locales\")";
        previousLocale_ = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(std::setlocale(LC_ALL, kCommaLocale), nullptr);
        ASSERT_EQ(formatted(0.5), "0,5") << "the process's locale must write a decimal comma";
    }

    void TearDown() override { std::setlocale(LC_ALL, previousLocale_.c_str()); }

    std::string file() const { return folder_ / "com.example.test.plist"; }

    TemporaryFolder folder_;
    std::string previousLocale_ = "C";

private:
    static inline std::unique_ptr<TemporaryFolder> locales_;
    static inline bool built_ = false;
    static inline bool hadLocPath_ = false;
    static inline std::string previousLocPath_;
};

// A file written with a decimal point (by this library in any locale, or by hand) is read with
// its fractions, and a write of another key keeps them.
TEST_F(CommaDecimalLocaleTest, NumbersKeepTheirFractionsThroughReadAndRewrite) {
    const struct {
        const char* name;
        std::string file;
        double value;
        const char* written;  // the number's text in the rewritten file
    } cases[] = {
        {"zoom of 125 % (id 80)", xmlPreferences("ZYQ Lumenta: 80", "0.125"), 0.125, "0.125"},
        {"update time with a fraction", xmlPreferences("ZYQ Lumenta: 80", "1747000000.75"), 1747000000.75,
         "1747000000.75"},
        {"number with an exponent", xmlPreferences("ZYQ Lumenta: 80", "1.5e-07"), 1.5e-07, "1.4999999999999999e-07"},
        {"binary list", binaryPreferences("ZYQ Lumenta: 80", 0.125), 0.125, "0.125"},
    };
    for (const auto& c : cases) {
        std::ofstream(file(), std::ios::binary | std::ios::trunc) << c.file;
        FilePreferencesStore store(file());
        EXPECT_EQ(store.get("ZYQ Lumenta: 80"), PreferenceValue(c.value)) << c.name;

        ASSERT_TRUE(store.set("other", PreferenceValue(0.5))) << c.name;
        const std::string text = content(file());
        EXPECT_NE(text.find(std::string("<real>") + c.written + "</real>"), std::string::npos) << c.name << "\n"
                                                                                                << text;
        EXPECT_NE(text.find("<real>0.5</real>"), std::string::npos) << c.name << "\n" << text;
        EXPECT_EQ(FilePreferencesStore(file()).get("ZYQ Lumenta: 80"), PreferenceValue(c.value)) << c.name;
    }
}

// The store switches the locale of its own thread only: a host's thread that formats numbers
// while another thread uses the store still gets its decimal comma.
TEST_F(CommaDecimalLocaleTest, TheProcessKeepsItsLocaleWhileTheStoreWorks) {
    std::atomic<bool> done{false};
    std::thread writer([&] {
        FilePreferencesStore store(file());
        for (int i = 0; i < 20; ++i) {
            store.set("zoom", PreferenceValue(0.125 + i));
            store.get("zoom");
        }
        done = true;
    });
    int commas = 0;
    int points = 0;
    while (!done) (formatted(0.5) == "0,5" ? commas : points)++;
    writer.join();
    EXPECT_EQ(points, 0) << "a check saw the decimal point of the C locale (" << commas << " saw the comma)";
    EXPECT_EQ(formatted(0.5), "0,5");
    EXPECT_EQ(FilePreferencesStore(file()).get("zoom"), PreferenceValue(19.125));
}

}  // namespace
}  // namespace ZYQsonics
