// Host: the Audio Unit class-info dictionary of one plug-in instance. Saves and restores the
// processor and controller states, reads the product's legacy dictionaries, saves in the legacy
// form again after a legacy controller state was read, and keeps the bypass across restores.
#pragma once

#include "effect/tables/LegacyClassInfo.h"
#include "host/ParameterTransfer.h"

#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <plist/plist.h>

#include <cstdint>

namespace ZYQsonics::Host {

using AudioUnitStatus = int32_t;

enum : AudioUnitStatus {
    kAudioUnitNoErr = 0,
    kAudioUnitErr_InvalidPropertyValue = -10851,
    kAudioUnitErr_Uninitialized = -10867,
};

// The four-character codes under which the host knows the component.
struct ComponentDescription {
    uint32_t type;
    uint32_t subtype;
    uint32_t manufacturer;
};

// 'aufx', 'LMNT', 'ZYQs'
constexpr ComponentDescription kLumentaComponent{0x61756678u, 0x4C4D4E54u, 0x5A595173u};

class ClassInfoState {
public:
    ClassInfoState(const ComponentDescription& description, ParameterTransfer& transfer);

    // Either may be null; the controller's bypass parameter is looked up here.
    void attach(Steinberg::Vst::IComponent* component, Steinberg::Vst::IEditController* controller);

    // A new dictionary in out (the caller frees it).
    AudioUnitStatus SaveState(plist_t& out);
    // The host's restore: not from a project.
    AudioUnitStatus RestoreState(plist_t dictionary);
    AudioUnitStatus restoreState(plist_t dictionary, bool fromProject);

    // Set when the last restore read a legacy dictionary holding a controller state.
    bool legacy() const { return legacyFlag; }
    bool knowsBypass() const { return hasBypass; }

private:
    AudioUnitStatus restoreLegacy(const ZYQLegacyContent& content);
    AudioUnitStatus restoreStandard(plist_t dictionary, bool fromProject);
    bool standardKeysMatch(plist_t dictionary) const;
    bool setLegacyFloats(const ZYQLegacyContent& content);
    void queueProductParameters();
    double savedBypass() const;
    void keepBypass(double bypass);
    plist_t makeLegacyDictionary();
    plist_t makeStandardDictionary();

    ComponentDescription description;
    ParameterTransfer& transfer;
    Steinberg::Vst::IComponent* component = nullptr;
    Steinberg::Vst::IEditController* controller = nullptr;
    Steinberg::Vst::ParamID bypassId = 0;
    bool hasBypass = false;
    bool legacyFlag = false;
};

}  // namespace ZYQsonics::Host
