// Platform: the file a path leads to through symbolic links, for writes that must replace
// that file and keep the links (a preferences file a dotfile manager links to its own folder).
#pragma once

#include <string>

namespace ZYQsonics {

// Follows `path` through at most 40 symbolic links to the first name that is not a link, which
// need not exist (the last link may dangle); a relative link is read from the link's own folder.
// `path` itself when it is not a link. False for a loop, a longer chain, or a link that cannot
// be read.
bool finalLinkTarget(const std::string& path, std::string* target);

}  // namespace ZYQsonics
