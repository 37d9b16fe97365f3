#include "host/StateFile.h"

#include "host/ClassInfoState.h"

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <limits>
#include <vector>

namespace ZYQsonics::Host {

bool readStateFile(const std::string& path, plist_t& out, std::string& error)
{
    out = nullptr;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "cannot read the state file \"" + path + "\"";
        return false;
    }
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (file.bad() || bytes.size() > std::numeric_limits<uint32_t>::max()) {
        error = "cannot read the state file \"" + path + "\"";
        return false;
    }
    plist_t parsed = nullptr;
    if (!bytes.empty())
        plist_from_memory(bytes.data(), static_cast<uint32_t>(bytes.size()), &parsed);
    if (!PLIST_IS_DICT(parsed)) {
        if (parsed)
            plist_free(parsed);
        error = "the state file \"" + path + "\" is not a property-list dictionary";
        return false;
    }
    out = parsed;
    return true;
}

bool writeStateFile(const std::string& path, plist_t dictionary, std::string& error)
{
    char* xml = nullptr;
    uint32_t length = 0;
    plist_to_xml(dictionary, &xml, &length);
    if (!xml) {
        error = "cannot encode the state as a property list";
        return false;
    }
    std::string temporary = path + ".tmp-" + std::to_string(::getpid());
    bool written = false;
    if (FILE* file = std::fopen(temporary.c_str(), "wb")) {
        written = std::fwrite(xml, 1, length, file) == length;
        written = std::fflush(file) == 0 && written;
        written = ::fsync(fileno(file)) == 0 && written;
        written = std::fclose(file) == 0 && written;
    }
    plist_to_xml_free(xml);
    if (!written || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        error = "cannot write the state file \"" + path + "\"";
        return false;
    }
    return true;
}

bool saveStateTo(ClassInfoState& state, const std::string& path, std::string& error)
{
    PlistNode saved;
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
    error = "the plug-in refused the state in \"" + path + "\" (status " + std::to_string(status) + ")";
    return false;
}

}  // namespace ZYQsonics::Host
