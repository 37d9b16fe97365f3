/*
 * Saves and restores the state of one plug-in instance as a property-list dictionary, using the
 * VST3 component and edit controller passed to attach. SaveState writes the legacy class-info form
 * when the last restore set legacyFlag and a controller is present; otherwise, or when that fails,
 * it writes a standard dictionary holding both state blobs. restoreState sends legacy dictionaries
 * to restoreLegacy, which sets the controller from a controller state or from a list of floats and
 * then pushes each product parameter to the ParameterTransfer. All other dictionaries go to
 * restoreStandard, which checks the keys and then sets the processor state, followed by the
 * controller. Both restore paths read the bypass first and put it back afterwards. Until attach is
 * called the pointers are null: saves hold empty state data and restores apply nothing.
 */
#include "host/ClassInfoState.h"

#include "effect/tables/ParameterIds.h"
#include "host/StateStream.h"

#include <algorithm>
#include <vector>

using namespace Steinberg;

namespace ZYQsonics::Host {

namespace {

constexpr const char* kProcessorStateKey = "Processor State";
constexpr const char* kControllerStateKey = "Controller State";
constexpr const char* kDefaultPresetName = "Untitled";

bool readNumber(plist_t dictionary, const char* key, uint32_t& value)
{
    // A missing key or a node of another type gives false and leaves value unchanged; a larger
    // number is truncated to its low 32 bits.
    plist_t node = plist_dict_get_item(dictionary, key);
    if (!PLIST_IS_UINT(node))
        return false;
    uint64_t number = 0;
    plist_get_uint_val(node, &number);
    value = static_cast<uint32_t>(number);
    return true;
}

// The bytes of a data entry; empty when the entry is missing or not data.
std::vector<uint8_t> readData(plist_t dictionary, const char* key)
{
    plist_t node = plist_dict_get_item(dictionary, key);
    uint64_t length = 0;
    const char* bytes = PLIST_IS_DATA(node) ? plist_get_data_ptr(node, &length) : nullptr;
    if (!bytes)
        return {};
    return std::vector<uint8_t>(bytes, bytes + length);
}

plist_t newData(const std::vector<uint8_t>& bytes)
{
    // An empty vector gives a data entry of length zero, which restoreStandard refuses as a
    // processor state.
    return plist_new_data(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

bool isProductParameter(Vst::ParamID id)
{
    // Ids from kParamCount upward are not the product's parameters, and restores never set or push
    // them.
    return id < static_cast<Vst::ParamID>(kParamCount);
}

}  // namespace

ClassInfoState::ClassInfoState(const ComponentDescription& description, ParameterTransfer& transfer)
    : description(description), transfer(transfer)
{
}

void ClassInfoState::attach(Vst::IComponent* processorComponent, Vst::IEditController* editController)
{
    component = processorComponent;
    controller = editController;
    // Reset first, so attaching again to a controller without a bypass does not keep an old id.
    // The first parameter flagged kIsBypass is the one used.
    hasBypass = false;
    if (!controller)
        return;
    for (int32 i = 0; i < controller->getParameterCount(); ++i) {
        Vst::ParameterInfo info{};
        if (controller->getParameterInfo(i, info) == kResultOk && (info.flags & Vst::ParameterInfo::kIsBypass)) {
            bypassId = info.id;
            hasBypass = true;
            return;
        }
    }
}

AudioUnitStatus ClassInfoState::SaveState(plist_t& out)
{
    out = nullptr;
    // If the controller refuses getState, or the legacy dictionary cannot be built, the standard
    // form is written instead, so a dictionary is always returned.
    if (legacyFlag && controller)
        out = makeLegacyDictionary();
    if (!out)
        out = makeStandardDictionary();
    return kAudioUnitNoErr;
}

plist_t ClassInfoState::makeLegacyDictionary()
{
    StateStream stream;
    if (controller->getState(&stream) != kResultOk)
        return nullptr;
    std::vector<uint8_t> bytes = stream.bytes();
    return makeLegacyClassInfo(bytes.data(), static_cast<int64_t>(bytes.size()), kLegacyProductCode, description.type,
                               description.subtype, description.manufacturer, "");
}

plist_t ClassInfoState::makeStandardDictionary()
{
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "version", plist_new_uint(0));
    plist_dict_set_item(dictionary, "type", plist_new_uint(description.type));
    plist_dict_set_item(dictionary, "subtype", plist_new_uint(description.subtype));
    plist_dict_set_item(dictionary, "manufacturer", plist_new_uint(description.manufacturer));
    plist_dict_set_item(dictionary, "name", plist_new_string(kDefaultPresetName));
    StateStream processorState;
    bool processorSaved = component && component->getState(&processorState) == kResultOk;
    // A state that the component fails to give is stored as empty data.
    plist_dict_set_item(dictionary, kProcessorStateKey, newData(processorSaved ? processorState.bytes() : std::vector<uint8_t>()));
    StateStream controllerState;
    bool controllerSaved = controller && controller->getState(&controllerState) == kResultOk;
    plist_dict_set_item(dictionary, kControllerStateKey,
                        newData(controllerSaved ? controllerState.bytes() : std::vector<uint8_t>()));
    return dictionary;
}

AudioUnitStatus ClassInfoState::RestoreState(plist_t dictionary)
{
    return restoreState(dictionary, false);
}

AudioUnitStatus ClassInfoState::restoreState(plist_t dictionary, bool fromProject)
{
    // Anything other than a dictionary is refused before any state changes.
    if (!PLIST_IS_DICT(dictionary))
        return kAudioUnitErr_InvalidPropertyValue;
    ZYQLegacyContent content;
    if (isLegacyClassInfo(dictionary, kLegacyProductCode, content))
        return restoreLegacy(content);
    return restoreStandard(dictionary, fromProject);
}

AudioUnitStatus ClassInfoState::restoreLegacy(const ZYQLegacyContent& content)
{
    if (!controller)
        return kAudioUnitErr_Uninitialized;
    // Read before the new state is applied, because that state may carry a different bypass.
    double bypass = savedBypass();
    if (content.version == kLegacyVersionControllerState) {
        // A refused controller state leaves the instance, and the legacy flag, as they were.
        StateStream stream(content.data, content.length, false);
        if (controller->setState(&stream) != kResultOk)
            return kAudioUnitErr_InvalidPropertyValue;
    } else if (!setLegacyFloats(content)) {
        return kAudioUnitErr_InvalidPropertyValue;
    }
    // Pushes the values the controller now holds, whichever legacy form supplied them.
    queueProductParameters();
    keepBypass(bypass);
    // Set only after success, so the next save uses the legacy form only if this restore read a
    // controller state; a float list clears the flag.
    legacyFlag = content.version == kLegacyVersionControllerState;
    return kAudioUnitNoErr;
}

// Floats by the controller's parameter index; only the product's parameters are set, never the
// read-only outputs or message ids that follow them in the registration order.
bool ClassInfoState::setLegacyFloats(const ZYQLegacyContent& content)
{
    int32 parameterCount = controller->getParameterCount();
    // With headered floats, the header bytes come before the first float.
    uint64_t header = content.version == kLegacyVersionHeaderedFloats ? kLegacyFloatHeaderBytes : 0;
    // Content too short to hold a single float is refused before any parameter changes.
    if (parameterCount < 1 || content.length < header + 4)
        return false;
    // At most one float per parameter index: 40 bytes of floats against 12 parameters sets indices
    // 0 to 9, and the same 40 bytes against 5 parameters sets indices 0 to 4.
    uint64_t count = std::min<uint64_t>((content.length - header) / 4, static_cast<uint64_t>(parameterCount));
    for (uint64_t i = 0; i < count; ++i) {
        Vst::ParameterInfo info{};
        float value = 0.0f;
        if (controller->getParameterInfo(static_cast<int32>(i), info) != kResultOk)
            continue;
        if ((hasBypass && info.id == bypassId) || !isProductParameter(info.id) || !legacyFloat(content, i, value))
            continue;
        // Values are clamped to the normalized range: 1.3 becomes 1.0 and -0.2 becomes 0.0.
        double clamped = value < 0.0f ? 0.0 : value > 1.0f ? 1.0 : static_cast<double>(value);
        controller->setParamNormalized(info.id, clamped);
    }
    return true;
}

void ClassInfoState::queueProductParameters()
{
    for (int32 i = 0; i < controller->getParameterCount(); ++i) {
        Vst::ParameterInfo info{};
        if (controller->getParameterInfo(i, info) != kResultOk)
            continue;
        // The bypass is skipped here because keepBypass pushes the saved value separately.
        if ((hasBypass && info.id == bypassId) || !isProductParameter(info.id))
            continue;
        transfer.push(info.id, controller->getParamNormalized(info.id));
    }
}

bool ClassInfoState::standardKeysMatch(plist_t dictionary) const
{
    uint32_t version = 0, subtype = 0, manufacturer = 0;
    // A dictionary with a "part" key is refused. Of the identifying keys, only version 0, subtype
    // and manufacturer are compared, not type.
    if (plist_dict_get_item(dictionary, "part"))
        return false;
    if (!readNumber(dictionary, "version", version) || !readNumber(dictionary, "subtype", subtype) ||
        !readNumber(dictionary, "manufacturer", manufacturer))
        return false;
    return version == 0 && subtype == description.subtype && manufacturer == description.manufacturer;
}

AudioUnitStatus ClassInfoState::restoreStandard(plist_t dictionary, bool fromProject)
{
    if (!standardKeysMatch(dictionary))
        return kAudioUnitErr_InvalidPropertyValue;
    // Cleared as soon as the keys match, even if a later step refuses the state.
    legacyFlag = false;
    if (!component || !controller)
        return kAudioUnitNoErr;
    double bypass = savedBypass();
    std::vector<uint8_t> processorBytes = readData(dictionary, kProcessorStateKey);
    if (processorBytes.empty())
        return kAudioUnitErr_InvalidPropertyValue;
    StateStream processorState(processorBytes.data(), processorBytes.size(), fromProject);
    if (component->setState(&processorState) != kResultOk)
        return kAudioUnitErr_InvalidPropertyValue;

    if (plist_dict_get_item(dictionary, kControllerStateKey)) {
        // The controller reads the processor bytes through its own stream, not the one the
        // component has already read.
        StateStream componentState(processorBytes.data(), processorBytes.size(), fromProject);
        controller->setComponentState(&componentState);
        // The processor has taken its state: an empty or refused controller state leaves the
        // controller's own settings as they were, and the restore still succeeds.
        std::vector<uint8_t> controllerBytes = readData(dictionary, kControllerStateKey);
        StateStream controllerState(controllerBytes.data(), controllerBytes.size(), fromProject);
        controller->setState(&controllerState);
    }
    keepBypass(bypass);
    return kAudioUnitNoErr;
}

double ClassInfoState::savedBypass() const
{
    if (!hasBypass || !controller)
        return 0.0;
    // Rounded at 0.5 to exactly 0 or 1: 0.7 gives 1.0 and 0.3 gives 0.0.
    return controller->getParamNormalized(bypassId) >= 0.5 ? 1.0 : 0.0;
}

void ClassInfoState::keepBypass(double bypass)
{
    // hasBypass is only set while a controller is attached, so the controller used below is not
    // null.
    if (!hasBypass)
        return;
    // The same value goes both to the transfer and to the controller, so both sides hold the
    // bypass from before the restore.
    transfer.push(bypassId, bypass);
    controller->setParamNormalized(bypassId, bypass);
}

}  // namespace ZYQsonics::Host
