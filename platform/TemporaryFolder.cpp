/*
 * Makes a private folder with mkdtemp and deletes it with its contents on destruction. If creation
 * fails, the path stays empty and the destructor does nothing.
 */
#include "platform/TemporaryFolder.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace ZYQsonics {

TemporaryFolder::TemporaryFolder() {
    const char* base = std::getenv("TMPDIR");
    // A relative or empty TMPDIR falls back to /tmp.
    std::string pattern = std::string(base && base[0] == '/' ? base : "/tmp") + "/zyq-test-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    // mkdtemp replaces the X's in place, which is why a writable buffer is needed.
    if (::mkdtemp(buffer.data())) path_ = buffer.data();
}

TemporaryFolder::~TemporaryFolder() {
    if (path_.empty()) return;
    std::error_code error;
    // Owner permissions are added first so a folder left unwritable can still be removed. Errors
    // are ignored.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(path_, error);
}

}  // namespace ZYQsonics
