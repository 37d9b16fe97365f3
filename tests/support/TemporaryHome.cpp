// Every test program runs with a home folder of its own: a fresh temporary folder set as HOME and
// XDG_CONFIG_HOME before anything else is initialised, removed when the program ends. Preferences
// and user presets that tests write never reach the real home, also when a test program is run
// by hand rather than by ctest.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

class TemporaryHome {
public:
    TemporaryHome()
    {
        const char* base = std::getenv("TMPDIR");
        std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/zyq-test-home-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (!::mkdtemp(buffer.data())) {
            std::perror("test home");
            std::abort();  // never fall back to the real home
        }
        path = buffer.data();
        ::setenv("HOME", path.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (path + "/.config").c_str(), 1);
    }
    ~TemporaryHome()
    {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

private:
    std::string path;
};

// Constructed before the other static objects of the program, destroyed after them.
__attribute__((init_priority(101))) TemporaryHome gTemporaryHome;

}  // namespace
