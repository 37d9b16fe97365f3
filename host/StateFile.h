// Host: class-info dictionaries in property-list files.
#pragma once

#include <plist/plist.h>

#include <string>

namespace ZYQsonics::Host {

class ClassInfoState;

// Owns a property-list node and frees it.
struct PlistNode {
    PlistNode() = default;
    PlistNode(const PlistNode&) = delete;
    PlistNode& operator=(const PlistNode&) = delete;
    ~PlistNode()
    {
        if (node)
            plist_free(node);
    }
    plist_t node = nullptr;
};

// A new dictionary in out (the caller frees it); false with a message when the file is not a
// regular file of at most 4 MiB, nests deeper or holds far more keys, objects or data than a
// class-info dictionary (see PlistNesting.h), holds a NUL in a key or a text, or holds no
// property-list dictionary.
bool readStateFile(const std::string& path, plist_t& out, std::string& error);

// False with a message when a state file written to path would replace something that is not a
// regular file (a FIFO, a device, a folder, or a symbolic link to one), which is left as it is.
bool checkStateFileDestination(const std::string& path, std::string& error);

// Written as an XML property list to a temporary file of its own beside path and renamed
// into place, so that a failed write never leaves a half-written file; refused as
// checkStateFileDestination refuses.
bool writeStateFile(const std::string& path, plist_t dictionary, std::string& error);

// Saves the plug-in's class-info dictionary to path as writeStateFile does; false with a message
// when the plug-in gives no state or the file cannot be written.
bool saveStateTo(ClassInfoState& state, const std::string& path, std::string& error);

// Restores a dictionary read from path; false with a message naming the file and the status
// when the plug-in refuses it.
bool restoreStateFrom(ClassInfoState& state, const std::string& path, plist_t dictionary, std::string& error);

}  // namespace ZYQsonics::Host
