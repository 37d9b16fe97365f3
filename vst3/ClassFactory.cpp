/*
 * Implements a plug-in factory that hosts query for classes. Each class is registered with its
 * description and a creation function, and its wide-character description is built once at
 * registration so that later queries only copy it. The enumeration calls look records up by index,
 * and createInstance finds a record by class id and hands out the interface that was asked for.
 * The factory keeps its own atomic reference count and holds one reference to the host context it
 * is given.
 */
#include "vst3/ClassFactory.h"

#include "pluginterfaces/base/ustring.h"

#include <atomic>
#include <cstring>
#include <new>

using namespace Steinberg;

namespace ZYQsonics {

ClassFactory::ClassFactory(const PFactoryInfo& info) : factoryInfo(info) {}

ClassFactory::~ClassFactory()
{
    // Drops the one reference taken in setHostContext.
    if (hostContext)
        hostContext->release();
}

// Copies the id, category, flags and subcategories byte for byte, and converts the ASCII name,
// vendor and version texts into the UTF-16 fields, bounded by their sizes.
static PClassInfoW widen(const PClassInfo2& info)
{
    PClassInfoW wide{};
    std::memcpy(wide.cid, info.cid, sizeof(TUID));
    wide.cardinality = info.cardinality;
    std::memcpy(wide.category, info.category, sizeof(wide.category));
    wide.classFlags = info.classFlags;
    std::memcpy(wide.subCategories, info.subCategories, sizeof(wide.subCategories));
    UString(wide.name, PClassInfo::kNameSize).fromAscii(info.name);
    UString(wide.vendor, PClassInfo2::kVendorSize).fromAscii(info.vendor);
    UString(wide.version, PClassInfo2::kVersionSize).fromAscii(info.version);
    UString(wide.sdkVersion, PClassInfo2::kVersionSize).fromAscii(info.sdkVersion);
    return wide;
}

bool ClassFactory::registerClass(const PClassInfo2& info, CreateFunction create, void* context)
{
    try {
        // An allocation failure while the list grows is reported as false instead of leaving the
        // call as an exception.
        classes.push_back(ClassRecord{info, widen(info), create, context});
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

tresult PLUGIN_API ClassFactory::queryInterface(const TUID iid, void** obj)
{
    // Each matching macro returns with the interface set and a reference added; FUnknown is
    // answered through IPluginFactory.
    QUERY_INTERFACE(iid, obj, IPluginFactory::iid, IPluginFactory)
    QUERY_INTERFACE(iid, obj, IPluginFactory2::iid, IPluginFactory2)
    QUERY_INTERFACE(iid, obj, IPluginFactory3::iid, IPluginFactory3)
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IPluginFactory)
    *obj = nullptr;
    return kNoInterface;
}

uint32 PLUGIN_API ClassFactory::addRef()
{
    return static_cast<uint32>(FUnknownPrivate::atomicAdd(refCount, 1));
}

uint32 PLUGIN_API ClassFactory::release()
{
    // The count after decrementing. The last release destroys the factory, so nothing may touch
    // members after the delete.
    int32 left = FUnknownPrivate::atomicAdd(refCount, -1);
    if (left == 0) {
        delete this;
        return 0;
    }
    return static_cast<uint32>(left);
}

tresult PLUGIN_API ClassFactory::getFactoryInfo(PFactoryInfo* info)
{
    if (!info)
        return kInvalidArgument;
    *info = factoryInfo;
    return kResultOk;
}

int32 PLUGIN_API ClassFactory::countClasses()
{
    return static_cast<int32>(classes.size());
}

const ClassRecord* ClassFactory::recordAt(int32 index) const
{
    if (index < 0 || index >= static_cast<int32>(classes.size()))
        return nullptr;
    return &classes[static_cast<size_t>(index)];
}

tresult PLUGIN_API ClassFactory::getClassInfo(int32 index, PClassInfo* info)
{
    const ClassRecord* record = recordAt(index);
    if (!record || !info)
        return kInvalidArgument;
    *info = PClassInfo();
    // The plain description is rebuilt from the stored version-2 one and keeps only the id,
    // cardinality, category and name.
    std::memcpy(info->cid, record->info2.cid, sizeof(TUID));
    info->cardinality = record->info2.cardinality;
    std::memcpy(info->category, record->info2.category, sizeof(info->category));
    std::memcpy(info->name, record->info2.name, sizeof(info->name));
    return kResultOk;
}

tresult PLUGIN_API ClassFactory::getClassInfo2(int32 index, PClassInfo2* info)
{
    const ClassRecord* record = recordAt(index);
    if (!record || !info)
        return kInvalidArgument;
    *info = record->info2;
    return kResultOk;
}

tresult PLUGIN_API ClassFactory::getClassInfoUnicode(int32 index, PClassInfoW* info)
{
    const ClassRecord* record = recordAt(index);
    if (!record || !info)
        return kInvalidArgument;
    *info = record->infoW;
    return kResultOk;
}

tresult PLUGIN_API ClassFactory::createInstance(FIDString cid, FIDString iid, void** obj)
{
    if (!cid || !iid || !obj)
        return kInvalidArgument;
    *obj = nullptr;
    // The first record with a matching id wins, so a class registered twice is only ever created
    // from its first record.
    for (const ClassRecord& record : classes) {
        if (std::memcmp(record.info2.cid, cid, sizeof(TUID)) != 0)
            continue;
        FUnknown* instance = record.create(record.context);
        if (!instance)
            return kOutOfMemory;
        tresult result = instance->queryInterface(iid, obj);
        // The creation function's reference is dropped after queryInterface has added one, so on
        // success the caller holds the reference queryInterface added.
        instance->release();
        if (result != kResultOk)
            *obj = nullptr;
        return result;
    }
    // No registered class has this id.
    return kNoInterface;
}

tresult PLUGIN_API ClassFactory::setHostContext(FUnknown* context)
{
    // The new reference is taken before the old one is released, so calling again with the same
    // context does not free it.
    if (context)
        context->addRef();
    if (hostContext)
        hostContext->release();
    hostContext = context;
    return kResultOk;
}

}  // namespace ZYQsonics
