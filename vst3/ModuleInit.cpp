/*
 * Keeps a process-wide list of start-up and shut-down function pairs and a count of host entries,
 * all behind one mutex. Start-ups run on the first entry in registration order, shut-downs on the
 * last exit in reverse order.
 */
#include "vst3/ModuleInit.h"

#include <mutex>
#include <utility>
#include <vector>

namespace ZYQsonics {

namespace {

struct ModuleState {
    std::mutex mutex;
    std::vector<std::pair<ModuleFunction, ModuleFunction>> functions;
    int entryCount = 0;
};

ModuleState& state()
{
    // A function-local static is built on first use, so static initialisers in other files can
    // register before this file's own statics exist.
    static ModuleState instance;
    return instance;
}

}  // namespace

void addModuleFunctions(ModuleFunction startUp, ModuleFunction shutDown)
{
    ModuleState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    s.functions.emplace_back(startUp, shutDown);
    if (s.entryCount > 0 && startUp)
        startUp();
}

bool enterModule()
{
    ModuleState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // Nested entries only count: after two enters, two exits are needed before any shut-down runs.
    if (s.entryCount++ > 0)
        return true;
    for (auto& entry : s.functions) {
        if (entry.first)
            entry.first();
    }
    return true;
}

bool exitModule()
{
    ModuleState& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // An exit without a matching enter is refused and leaves the count at 0.
    if (s.entryCount == 0)
        return false;
    if (--s.entryCount > 0)
        return true;
    for (auto it = s.functions.rbegin(); it != s.functions.rend(); ++it) {
        if (it->second)
            it->second();
    }
    return true;
}

}  // namespace ZYQsonics
