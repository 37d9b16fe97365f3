/*
 * On its first request, builds the process's single plug-in factory under a mutex. The factory
 * registers the audio-effect processor class and its edit controller class, each with its create
 * function. Every call, the first included, adds one reference for the caller. The static pointer
 * keeps the reference from creation, so the factory outlives every caller's release.
 */
#include "controller/PluginFactory.h"

#include "effect/tables/ClassIds.h"
#include "effect/tables/ProductInfo.h"
#include "controller/VST3ControllerWrapper.h"
#include "effect/VST3EffectWrapper.h"
#include "vst3/ClassFactory.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <mutex>

using namespace Steinberg;

namespace ZYQsonics {

namespace {

PClassInfo2 processorClassInfo()
{
    // kManyInstances lets the host create any number of processors. The distributable flag allows
    // the processor and the controller to run apart, so they talk only through messages.
    return PClassInfo2(kProcessorClassId.toTUID(), PClassInfo::kManyInstances, kVstAudioEffectClass,
                       kProductName, Vst::kDistributable, kProcessorSubcategories, nullptr, kProductVersion,
                       kSdkVersion);
}

PClassInfo2 controllerClassInfo()
{
    // The controller class carries no component flags and no subcategories.
    return PClassInfo2(kControllerClassId.toTUID(), PClassInfo::kManyInstances, kVstComponentControllerClass,
                       kControllerName, 0, "", nullptr, kProductVersion, kSdkVersion);
}

ClassFactory* makeFactory()
{
    auto* factory = new ClassFactory(PFactoryInfo(kVendorName, kVendorUrl, kVendorEmail, PFactoryInfo::kUnicode));
    factory->registerClass(processorClassInfo(), &ZYQVST3EffectWrapper::createInstance);
    factory->registerClass(controllerClassInfo(), &ZYQVST3ControllerWrapper::createInstance);
    return factory;
}

}  // namespace

IPluginFactory* getPluginFactory()
{
    static std::mutex mutex;
    static ClassFactory* factory = nullptr;
    std::lock_guard<std::mutex> lock(mutex);
    // Later calls return the same object with one more reference. The mutex keeps two first calls
    // from building two factories.
    if (factory) {
        factory->addRef();
        return factory;
    }
    factory = makeFactory();  // this reference is the process's own: the factory is never freed
    factory->addRef();
    return factory;
}

}  // namespace ZYQsonics
