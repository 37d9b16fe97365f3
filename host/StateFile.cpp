/*
 * Reads and writes class-info dictionaries as property-list files. readStateFile reads the file
 * with a size cap, checks its shape before parsing, and accepts only a dictionary. writeStateFile
 * checks the destination, encodes the dictionary as XML and writes it atomically. saveStateTo and
 * restoreStateFrom join a ClassInfoState to those files.
 */
#include "host/StateFile.h"

#include "host/ClassInfoState.h"
#include "host/NonRegularFile.h"

#include "platform/AtomicFile.h"
#include "platform/PlistNesting.h"

#include <vector>

namespace ZYQsonics::Host {

bool readStateFile(const std::string& path, plist_t& out, std::string& error)
{
    // out is reset first, so it is null on every failure path.
    out = nullptr;
    std::vector<uint8_t> bytes;
    // Far above any class-info dictionary (a few kilobytes); anything larger is not read.
    switch (readWholeFile(path, kMaxPlistFileBytes, &bytes)) {
    case FileReadStatus::Ok:
        break;
    case FileReadStatus::NotRegularFile:
        error = "the state file \"" + path + "\" is not a regular file";
        return false;
    case FileReadStatus::TooLarge:
        // The shift shows the limit in whole MiB, rounded down.
        error = "the state file \"" + path + "\" is larger than " + std::to_string(kMaxPlistFileBytes >> 20) + " MiB";
        return false;
    default:
        error = "cannot read the state file \"" + path + "\"";
        return false;
    }
    // An empty file skips the shape check and is never parsed, so parsed stays null.
    switch (bytes.empty() ? PlistShape::Within : checkPlistShape(bytes.data(), bytes.size())) {
    case PlistShape::TooDeep:
        error = "the state file \"" + path + "\" nests deeper than a class-info dictionary can";
        return false;
    case PlistShape::TooLarge:
        error = "the state file \"" + path + "\" holds far more keys, objects or data than a class-info dictionary";
        return false;
    case PlistShape::HoldsNul:
        error = "the state file \"" + path + "\" holds a NUL character in a key or a text";
        return false;
    case PlistShape::Unreadable:
        error = "the state file \"" + path +
                "\" is not a property-list dictionary this program reads (it is malformed, or has a form it does not "
                "take, such as a document type with an internal subset)";
        return false;
    case PlistShape::Within:
        break;
    }
    plist_t parsed = nullptr;
    // The parse status is not used; success is judged only by what ends up in parsed.
    if (!bytes.empty())
        plist_from_memory(reinterpret_cast<const char*>(bytes.data()), static_cast<uint32_t>(bytes.size()), &parsed);
    if (!PLIST_IS_DICT(parsed)) {
        // A parsed value that is not a dictionary is freed before returning.
        if (parsed)
            plist_free(parsed);
        error = "the state file \"" + path + "\" is not a property-list dictionary";
        return false;
    }
    out = parsed;
    return true;
}

bool checkStateFileDestination(const std::string& path, std::string& error)
{
    const std::string kind = nonRegularFileAt(path);
    // An empty kind means nothing non-regular is at the path, or nothing at all.
    if (kind.empty())
        return true;
    error = "the state file \"" + path + "\" is " + kind + ", not a regular file; it is left as it is";
    return false;
}

bool writeStateFile(const std::string& path, plist_t dictionary, std::string& error)
{
    // Checked here as well, so every write is refused the same way even when the caller checked
    // nothing.
    if (!checkStateFileDestination(path, error))
        return false;
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(dictionary, &xml, &length);
    // A null buffer is the only sign that encoding failed.
    if (!xml) {
        error = "cannot encode the state as a property list";
        return false;
    }
    const bool written = writeFileAtomically(path, xml, length);
    // The XML is freed whether or not the write succeeded.
    plist_to_xml_free(xml);
    if (!written) {
        error = "cannot write the state file \"" + path + "\"";
        return false;
    }
    return true;
}

bool saveStateTo(ClassInfoState& state, const std::string& path, std::string& error)
{
    PlistNode saved;
    // Both a success status and a non-null dictionary are required.
    if (state.SaveState(saved.node) != kAudioUnitNoErr || !saved.node) {
        error = "the plug-in gave no state to save";
        return false;
    }
    return writeStateFile(path, saved.node, error);
}

bool restoreStateFrom(ClassInfoState& state, const std::string& path, plist_t dictionary, std::string& error)
{
    AudioUnitStatus status = state.RestoreState(dictionary);
    if (status == kAudioUnitNoErr)
        return true;
    // The plug-in's status number is included in the message.
    error = "the plug-in refused the state in \"" + path + "\" (status " + std::to_string(status) + ")";
    return false;
}

}  // namespace ZYQsonics::Host
