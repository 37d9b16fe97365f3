/*
 * Builds the JSON for the info command. It records the factory's vendor fields, one entry per
 * class with the extra PClassInfo2 fields when the factory supports IPluginFactory2, and the
 * parameters of a controller class. Parameters are read by creating the controller, initializing
 * it with a host context on the stack, reading each parameter's info, and terminating it again.
 * ordered_json keeps keys in the order they are inserted.
 */
#include "host/Info.h"

#include "host/PluginModule.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"
#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstring>

using namespace Steinberg;
using nlohmann::ordered_json;

namespace ZYQsonics::Host {

namespace {

std::string narrow(const char16* text)
{
    std::string result;
    for (; text && *text; ++text)
        result.push_back(*text < 0x80 ? static_cast<char>(*text) : '?');
    return result;
}

std::string hexClassId(const TUID cid)
{
    // 32 hex digits plus the terminator.
    char text[33] = {};
    FUID::fromTUID(cid).toString(text);
    return text;
}

ordered_json describeClass(IPluginFactory* factory, int32 index)
{
    ordered_json entry;
    PClassInfo info;
    factory->getClassInfo(index, &info);
    entry["cid"] = hexClassId(info.cid);
    entry["category"] = info.category;
    entry["name"] = info.name;
    entry["cardinality"] = info.cardinality;
    FUnknownPtr<IPluginFactory2> factory2(factory);
    PClassInfo2 info2;
    if (factory2 && factory2->getClassInfo2(index, &info2) == kResultOk) {
        entry["classFlags"] = info2.classFlags;
        entry["subCategories"] = info2.subCategories;
        entry["vendor"] = info2.vendor;
        entry["version"] = info2.version;
        entry["sdkVersion"] = info2.sdkVersion;
    }
    return entry;
}

ordered_json describeParameters(IPluginFactory* factory, const TUID cid)
{
    ordered_json parameters = ordered_json::array();
    void* object = nullptr;
    // A controller that cannot be created gives an empty list, not an error.
    if (factory->createInstance(cid, Vst::IEditController::iid, &object) != kResultOk || !object)
        return parameters;
    IPtr<Vst::IEditController> controller = owned(static_cast<Vst::IEditController*>(object));
    Vst::HostApplication host;  // not reference counted: it lives on the stack
    // When initialize fails, terminate is not called; IPtr still releases the controller.
    if (controller->initialize(&host) != kResultOk)
        return parameters;
    for (int32 i = 0; i < controller->getParameterCount(); ++i) {
        Vst::ParameterInfo info{};
        // Parameters whose info cannot be read are skipped, so array positions need not match
        // parameter indexes.
        if (controller->getParameterInfo(i, info) != kResultOk)
            continue;
        ordered_json parameter;
        parameter["id"] = info.id;
        parameter["title"] = narrow(info.title);
        parameter["steps"] = info.stepCount;
        parameter["default"] = info.defaultNormalizedValue;
        parameter["flags"] = info.flags;
        parameters.push_back(parameter);
    }
    controller->terminate();
    return parameters;
}

}  // namespace

bool describeBundle(const std::string& bundle, ordered_json& out, std::string& error)
{
    std::unique_ptr<PluginModule> module = PluginModule::load(bundle, error);
    if (!module)
        return false;
    IPluginFactory* factory = module->factory();
    PFactoryInfo factoryInfo;
    factory->getFactoryInfo(&factoryInfo);
    out["factory"] = {{"vendor", factoryInfo.vendor},
                      {"url", factoryInfo.url},
                      {"email", factoryInfo.email},
                      {"flags", factoryInfo.flags}};
    out["classes"] = ordered_json::array();
    out["parameters"] = ordered_json::array();
    // "parameters" is replaced for each controller class, so with several controller classes the
    // last one wins.
    for (int32 i = 0; i < factory->countClasses(); ++i) {
        out["classes"].push_back(describeClass(factory, i));
        PClassInfo info;
        if (factory->getClassInfo(i, &info) == kResultOk &&
            std::strcmp(info.category, kVstComponentControllerClass) == 0)
            out["parameters"] = describeParameters(factory, info.cid);
    }
    return true;
}

}  // namespace ZYQsonics::Host
