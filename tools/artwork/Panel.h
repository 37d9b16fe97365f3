// Artwork: the front panel background (814 x 201 points) with the printing around every control.
#pragma once

#include <string>

namespace artwork {

bool writePanel(const std::string& path);

}  // namespace artwork
