// VST 3 layer: a plug-in factory built from a table of class records.
#pragma once

#include "pluginterfaces/base/ipluginbase.h"

#include <vector>

namespace ZYQsonics {

using CreateFunction = Steinberg::FUnknown* (*)(void* context);

// One registered class: its ASCII and Unicode infos and the function that makes an instance.
struct ClassRecord {
    Steinberg::PClassInfo2 info2;
    Steinberg::PClassInfoW infoW;
    CreateFunction create;
    void* context;
};

class ClassFactory : public Steinberg::IPluginFactory3 {
public:
    explicit ClassFactory(const Steinberg::PFactoryInfo& info);
    virtual ~ClassFactory();

    // Adds a class; false (and nothing registered) when the class table cannot grow.
    bool registerClass(const Steinberg::PClassInfo2& info, CreateFunction create, void* context = nullptr);

    // FUnknown
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override;
    Steinberg::uint32 PLUGIN_API release() override;

    // IPluginFactory, IPluginFactory2, IPluginFactory3
    Steinberg::tresult PLUGIN_API getFactoryInfo(Steinberg::PFactoryInfo* info) override;
    Steinberg::int32 PLUGIN_API countClasses() override;
    Steinberg::tresult PLUGIN_API getClassInfo(Steinberg::int32 index, Steinberg::PClassInfo* info) override;
    Steinberg::tresult PLUGIN_API createInstance(Steinberg::FIDString cid, Steinberg::FIDString iid,
                                                 void** obj) override;
    Steinberg::tresult PLUGIN_API getClassInfo2(Steinberg::int32 index, Steinberg::PClassInfo2* info) override;
    Steinberg::tresult PLUGIN_API getClassInfoUnicode(Steinberg::int32 index,
                                                      Steinberg::PClassInfoW* info) override;
    Steinberg::tresult PLUGIN_API setHostContext(Steinberg::FUnknown* context) override;

private:
    const ClassRecord* recordAt(Steinberg::int32 index) const;

    Steinberg::PFactoryInfo factoryInfo;
    std::vector<ClassRecord> classes;
    Steinberg::FUnknown* hostContext = nullptr;
    Steinberg::int32 refCount = 1;
};

}  // namespace ZYQsonics
