#include "platform/LinkTarget.h"

#include "platform/AtomicFile.h"

#include <algorithm>
#include <climits>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ZYQsonics {

namespace {

constexpr int kMaxLinks = 40;

bool readLinkText(const std::string& link, size_t size, std::string* text) {
    // Some file systems (/proc) report a size of 0 for their links.
    std::vector<char> buffer(std::max<size_t>(size, PATH_MAX) + 1);
    const ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    // A text as long as the buffer may have been cut: the link changed since it was examined.
    if (length <= 0 || static_cast<size_t>(length) >= buffer.size()) return false;
    text->assign(buffer.data(), static_cast<size_t>(length));
    return true;
}

}  // namespace

bool finalLinkTarget(const std::string& path, std::string* target) {
    std::string current = path;
    for (int links = 0; links <= kMaxLinks; ++links) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            *target = current;
            return true;
        }
        std::string text;
        if (links == kMaxLinks || !readLinkText(current, static_cast<size_t>(info.st_size), &text)) return false;
        current = text[0] == '/' ? text : folderOf(current) + "/" + text;
    }
    return false;
}

}  // namespace ZYQsonics
