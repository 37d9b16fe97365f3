// Host: class-info dictionaries in property-list files.
#pragma once

#include <plist/plist.h>

#include <string>

namespace ZYQsonics::Host {

// A new dictionary in out (the caller frees it); false with a message when the file cannot be
// read or holds no property-list dictionary.
bool readStateFile(const std::string& path, plist_t& out, std::string& error);

// Written as an XML property list to a temporary file beside path and renamed into place, so
// that a failed write never leaves a half-written file.
bool writeStateFile(const std::string& path, plist_t dictionary, std::string& error);

}  // namespace ZYQsonics::Host
