// The three symbols a Linux VST 3 host looks up in the bundle's shared library.
#include "controller/PluginFactory.h"
#include "vst3/ModuleInit.h"

#include "pluginterfaces/base/fplatform.h"

extern "C" {

SMTG_EXPORT_SYMBOL bool ModuleEntry(void* /*sharedLibraryHandle*/)
{
    return ZYQsonics::enterModule();
}

SMTG_EXPORT_SYMBOL bool ModuleExit()
{
    return ZYQsonics::exitModule();
}

SMTG_EXPORT_SYMBOL Steinberg::IPluginFactory* PLUGIN_API GetPluginFactory()
{
    return ZYQsonics::getPluginFactory();
}

}
