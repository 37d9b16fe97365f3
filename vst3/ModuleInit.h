// VST 3 layer: functions run once when the host enters the module and once when it leaves.
#pragma once

namespace ZYQsonics {

using ModuleFunction = void (*)();

// Registers a start-up and a shut-down function (either may be null). Static initialisers call
// this before the host enters the module; registering later runs the start-up function at once
// when the module is already entered.
void addModuleFunctions(ModuleFunction startUp, ModuleFunction shutDown);

// Counted: only the first entry runs the start-up functions, only the matching last exit the
// shut-down functions (in reverse order).
bool enterModule();
bool exitModule();

}  // namespace ZYQsonics
