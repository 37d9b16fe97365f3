// Controller: the process-wide plug-in factory with the processor and controller classes.
// It sits above the processor component because it creates both it and the edit controller.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

namespace ZYQsonics {

// The one factory of the process, with one reference for the caller.
Steinberg::IPluginFactory* getPluginFactory();

}  // namespace ZYQsonics
