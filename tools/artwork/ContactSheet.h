// Artwork: one PNG showing the assembled panel and every image of a resource folder.
#pragma once

#include <string>

namespace artwork {

bool writeContactSheet(const std::string& resourceDir, const std::string& outputPath);

}  // namespace artwork
