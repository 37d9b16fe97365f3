// Compiled into the plug-in module itself (not the library): the module's start-up installs the
// preset bar into every editor the plug-in opens.
#include "presetbar/ZYQPresetBar.h"

#include "vst3/ModuleInit.h"

namespace {

const bool registered = (ZYQsonics::addModuleFunctions(&installPresetBar, &uninstallPresetBar), true);

}  // namespace
