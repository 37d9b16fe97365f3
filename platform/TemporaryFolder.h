// Platform test helper: a fresh folder under ${TMPDIR:-/tmp}, removed with everything in it
// when the object goes.
#pragma once

#include <string>

namespace ZYQsonics {

class TemporaryFolder {
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& path() const { return path_; }
    // path() + "/" + relative
    std::string operator/(const std::string& relative) const { return path_ + "/" + relative; }

private:
    std::string path_;
};

}  // namespace ZYQsonics
