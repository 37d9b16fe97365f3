/*
 * Saves and restores a plugin's state as a property-list dictionary that holds identity keys plus
 * the processor and controller state blobs. Restore also accepts a legacy dictionary, built here
 * by legacyDictionary, whose data is either a float array that sets product parameters one by one
 * or, at version 0x3000, raw controller state. Each Instance wires a fake processor and a fake
 * controller to one ClassInfoState, so their calls land in a shared CallLog. Parameter changes
 * made during a restore are queued in a ParameterTransfer and read back with drain. attach must
 * come before SaveState or RestoreState.
 */
#include "host/ClassInfoState.h"
#include "host/StateFile.h"
#include "tests/host/FakePlugin.h"
#include "tests/host/LegacyDictionary.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>

using namespace Steinberg;
using namespace ZYQsonics;
using namespace ZYQsonics::Host;
using namespace ZYQsonics::Host::Testing;

namespace {

using Entries = std::vector<std::pair<Vst::ParamID, double>>;

// One wrapper instance over a fake processor and a fake controller.
struct Instance {
    CallLog log;
    // owned adopts the fresh object's reference, so the IPtr holds it without an extra count.
    IPtr<FakeProcessor> processor = owned(new FakeProcessor(&log));
    IPtr<FakeController> controller = owned(new FakeController(&log));
    ParameterTransfer transfer;
    // Members are built in declaration order, so transfer already exists when state is constructed
    // with a reference to it.
    ClassInfoState state{kLumentaComponent, transfer};

    Instance() { state.attach(processor, controller); }

    // Pops until the transfer reports nothing left, keeping id and value in queue order and
    // dropping the sample offset. The transfer is empty afterwards.
    Entries drain()
    {
        Entries entries;
        Vst::ParamID id = 0;
        double value = 0.0;
        int32 offset = 0;
        while (transfer.pop(id, value, offset))
            entries.emplace_back(id, value);
        return entries;
    }
    double value(Vst::ParamID id) { return controller->getParamNormalized(id); }
};

std::vector<uint8_t> dataOf(plist_t dictionary, const char* key)
{
    uint64_t length = 0;
    const char* bytes = plist_get_data_ptr(plist_dict_get_item(dictionary, key), &length);
    return bytes ? std::vector<uint8_t>(bytes, bytes + length) : std::vector<uint8_t>();
}

// Builds a dictionary that should restore as standard: version 0, the product's type, subtype and
// manufacturer, a name, and both state blobs. The refusal tests change one key of it at a time.
plist_t standardDictionary(const std::vector<uint8_t>& processorState, const std::vector<uint8_t>& controllerState)
{
    plist_t dictionary = plist_new_dict();
    plist_dict_set_item(dictionary, "version", plist_new_uint(0));
    plist_dict_set_item(dictionary, "type", plist_new_uint(kLumentaComponent.type));
    plist_dict_set_item(dictionary, "subtype", plist_new_uint(kLumentaComponent.subtype));
    plist_dict_set_item(dictionary, "manufacturer", plist_new_uint(kLumentaComponent.manufacturer));
    plist_dict_set_item(dictionary, "name", plist_new_string("Untitled"));
    setData(dictionary, "Processor State", processorState);
    setData(dictionary, "Controller State", controllerState);
    return dictionary;
}

std::vector<float> legacyValues(size_t count)
{
    std::vector<float> values;
    for (size_t i = 0; i < count; ++i)
        values.push_back(i < 40 ? 0.02f * static_cast<float>(i) : 0.9f);
    return values;
}

TEST(ClassInfoState, StandardStateRoundTripsThroughAPropertyListFile)
{
    Instance saved;
    saved.processor->state = {1, 2, 3, 4, 5, 6, 7, 8};
    saved.controller->state = {9, 8, 7};
    Plist dictionary;
    ASSERT_EQ(saved.state.SaveState(dictionary.node), kAudioUnitNoErr);
    EXPECT_EQ(plist_uint_val_compare(plist_dict_get_item(dictionary, "version"), 0), 0);
    EXPECT_EQ(plist_uint_val_compare(plist_dict_get_item(dictionary, "type"), kLumentaComponent.type), 0);
    EXPECT_EQ(plist_uint_val_compare(plist_dict_get_item(dictionary, "subtype"), kLumentaComponent.subtype), 0);
    EXPECT_EQ(plist_uint_val_compare(plist_dict_get_item(dictionary, "manufacturer"), kLumentaComponent.manufacturer), 0);
    EXPECT_TRUE(PLIST_IS_STRING(plist_dict_get_item(dictionary, "name")));

    // The process id in the name keeps test processes running at the same time from sharing one
    // file.
    std::string path = (std::filesystem::temp_directory_path() / ("lumenta-state-" + std::to_string(::getpid()))).string();
    std::string error;
    ASSERT_TRUE(writeStateFile(path, dictionary, error)) << error;
    Plist read;
    ASSERT_TRUE(readStateFile(path, read.node, error)) << error;
    std::filesystem::remove(path);

    Instance restored;
    ASSERT_EQ(restored.state.RestoreState(read), kAudioUnitNoErr);
    EXPECT_EQ(restored.processor->restored, saved.processor->state);
    // The controller is expected to receive the processor's saved bytes as its component state
    // too.
    EXPECT_EQ(restored.controller->componentState, saved.processor->state);
    EXPECT_EQ(restored.controller->restored, saved.controller->state);
    // Processor state comes first, then the controller's component state, and only then the
    // controller's own state.
    EXPECT_EQ(restored.log, (CallLog{"processor.setState", "controller.setComponentState", "controller.setState"}));
    EXPECT_FALSE(restored.state.legacy());
}

TEST(ClassInfoState, FailedGetStatesAreSavedAsEmptyData)
{
    Instance saved;
    saved.processor->stateResult = kResultFalse;
    saved.controller->stateResult = kResultFalse;
    Plist dictionary;
    // A failed getState does not fail the save. The entry is still written, as empty data.
    ASSERT_EQ(saved.state.SaveState(dictionary.node), kAudioUnitNoErr);
    EXPECT_TRUE(PLIST_IS_DATA(plist_dict_get_item(dictionary, "Processor State")));
    EXPECT_TRUE(dataOf(dictionary, "Processor State").empty());
    EXPECT_TRUE(dataOf(dictionary, "Controller State").empty());
}

TEST(ClassInfoState, StandardDictionariesThatDoNotFitAreRefused)
{
    struct Case {
        const char* name;
        void (*change)(plist_t);
    };
    // Each change breaks one rule of the standard form, for example a missing or empty processor
    // blob, a wrong version or identity, or an added "part" key. Every one must be refused before
    // the processor or controller sees any data.
    const Case cases[] = {
        {"empty processor state", [](plist_t d) { setData(d, "Processor State", {}); }},
        {"no processor state", [](plist_t d) { plist_dict_remove_item(d, "Processor State"); }},
        {"processor state as text", [](plist_t d) { plist_dict_set_item(d, "Processor State", plist_new_string("x")); }},
        {"a part key", [](plist_t d) { plist_dict_set_item(d, "part", plist_new_uint(0)); }},
        {"version 1", [](plist_t d) { plist_dict_set_item(d, "version", plist_new_uint(1)); }},
        {"no version", [](plist_t d) { plist_dict_remove_item(d, "version"); }},
        {"other subtype", [](plist_t d) { plist_dict_set_item(d, "subtype", plist_new_uint(1)); }},
        {"no manufacturer", [](plist_t d) { plist_dict_remove_item(d, "manufacturer"); }},
        {"other manufacturer", [](plist_t d) { plist_dict_set_item(d, "manufacturer", plist_new_uint(1)); }},
    };
    for (const auto& c : cases) {
        Instance instance;
        Plist dictionary(standardDictionary({1, 2, 3}, {4, 5}));
        c.change(dictionary);
        EXPECT_EQ(instance.state.RestoreState(dictionary), kAudioUnitErr_InvalidPropertyValue) << c.name;
        EXPECT_EQ(instance.processor->restoreCount, 0) << c.name;
        EXPECT_TRUE(instance.controller->restored.empty()) << c.name;
    }
    Instance instance;
    // A root that is an array rather than a dictionary is refused the same way.
    Plist notDictionary(plist_new_array());
    EXPECT_EQ(instance.state.RestoreState(notDictionary), kAudioUnitErr_InvalidPropertyValue);
}

// The processor has changed by then: the restore as a whole succeeds.
TEST(ClassInfoState, EmptyOrRefusedControllerStateStillRestores)
{
    // Only the controller's answer or data differs between cases. The processor has already taken
    // {1, 2, 3} either way.
    const struct {
        const char* name;
        std::vector<uint8_t> controllerState;
        tresult controllerAnswer;
    } cases[] = {
        {"refused", {4, 5}, kResultFalse},
        {"empty", {}, kResultOk},
    };
    for (const auto& c : cases) {
        Instance instance;
        instance.controller->setStateResult = c.controllerAnswer;
        Plist dictionary(standardDictionary({1, 2, 3}, c.controllerState));
        EXPECT_EQ(instance.state.RestoreState(dictionary), kAudioUnitNoErr) << c.name;
        EXPECT_EQ(instance.processor->restored, (std::vector<uint8_t>{1, 2, 3})) << c.name;
    }
}

// When the processor refuses its state, the error is returned and the controller gets neither the
// component state nor its own.
TEST(ClassInfoState, RefusedProcessorStateIsReportedAndNotPassedOn)
{
    Instance instance;
    instance.processor->stateResult = kResultFalse;
    Plist dictionary(standardDictionary({1, 2, 3}, {4, 5}));
    EXPECT_EQ(instance.state.RestoreState(dictionary), kAudioUnitErr_InvalidPropertyValue);
    EXPECT_EQ(instance.controller->componentStateCount, 0);
    EXPECT_TRUE(instance.controller->restored.empty());
}

TEST(ClassInfoState, LegacyFloatsSetTheProductParametersInEitherByteOrder)
{
    struct Case {
        const char* name;
        uint64_t version;
        const char* uniqueId;
        bool bigEndian;
        size_t header;
    };
    // Version 0x1000 floats start at byte 0, while version 0x2000 floats follow a 64-byte header.
    // The reversed id goes with byte-swapped floats.
    const Case cases[] = {
        {"0x1000 native", 0x1000, "TNML", false, 0},
        {"0x2000 native", 0x2000, "TNML", false, 64},
        {"0x2000 swapped", 0x2000, "LMNT", true, 64},
    };
    for (const auto& c : cases) {
        Instance instance;
        // 47 floats: one for every registered parameter, so that floats reach the read-only
        // outputs and message ids by index too.
        Plist dictionary(legacyDictionary(c.uniqueId, c.version, floatData(legacyValues(47), c.bigEndian, c.header)));
        ASSERT_EQ(instance.state.RestoreState(dictionary), kAudioUnitNoErr) << c.name;
        for (Vst::ParamID id = 0; id < 40; ++id)
            EXPECT_NEAR(instance.value(id), 0.02 * id, 1e-6) << c.name << " id " << id;
        // Floats 40 to 46 hold 0.9, yet these ids stay at 0. Floats past the first 40 must not be
        // applied.
        for (Vst::ParamID id : {41u, 42u, 43u, 94u, 91u, 92u})
            EXPECT_EQ(instance.value(id), 0.0) << c.name << " id " << id;
        for (Vst::ParamID id : instance.controller->touched)
            EXPECT_TRUE(id < 40 || id == 50) << c.name << " touched id " << id;

        Entries queued = instance.drain();
        // 40 parameter changes in id order and then the bypass, 41 entries in all.
        ASSERT_EQ(queued.size(), 41u) << c.name;
        for (Vst::ParamID id = 0; id < 40; ++id) {
            EXPECT_EQ(queued[id].first, id) << c.name;
            EXPECT_NEAR(queued[id].second, 0.02 * id, 1e-6) << c.name;
        }
        EXPECT_EQ(queued.back(), (std::pair<Vst::ParamID, double>(50, 0.0))) << c.name;
        // A float restore does not leave the state in legacy form.
        EXPECT_FALSE(instance.state.legacy()) << c.name;
    }
}

TEST(ClassInfoState, LegacyFloatsAreClampedAndShortDataRefused)
{
    Instance instance;
    Plist dictionary(legacyDictionary("TNML", 0x1000, floatData({-0.5f, 2.0f, 0.5f}, false)));
    ASSERT_EQ(instance.state.RestoreState(dictionary), kAudioUnitNoErr);
    // -0.5 is clamped up to 0 and 2.0 down to 1.
    EXPECT_EQ(instance.value(0), 0.0);
    EXPECT_EQ(instance.value(1), 1.0);
    EXPECT_EQ(instance.value(2), 0.5);

    // Three bytes cannot hold one float.
    Plist tooShort(legacyDictionary("TNML", 0x1000, {1, 2, 3}));
    EXPECT_EQ(instance.state.RestoreState(tooShort), kAudioUnitErr_InvalidPropertyValue);
    // 66 bytes at version 0x2000 leave only 2 bytes after the 64-byte header, still less than one
    // float.
    Plist headerOnly(legacyDictionary("TNML", 0x2000, std::vector<uint8_t>(66, 0)));
    EXPECT_EQ(instance.state.RestoreState(headerOnly), kAudioUnitErr_InvalidPropertyValue);
}

TEST(ClassInfoState, LegacyControllerStateIsSavedInLegacyFormUntilAStandardRestore)
{
    Instance instance;
    // Version 0x3000 data is handed to the controller as its own state. The processor is left
    // alone, and the state is marked legacy.
    Plist legacy(legacyDictionary("TNML", 0x3000, {5, 6, 7, 8}));
    ASSERT_EQ(instance.state.RestoreState(legacy), kAudioUnitNoErr);
    EXPECT_EQ(instance.controller->restored, (std::vector<uint8_t>{5, 6, 7, 8}));
    EXPECT_EQ(instance.processor->restoreCount, 0);
    EXPECT_TRUE(instance.state.legacy());

    instance.controller->state = {1, 1, 2, 3};
    Plist saved;
    ASSERT_EQ(instance.state.SaveState(saved.node), kAudioUnitNoErr);
    ZYQLegacyContent content;
    // While marked legacy, a save writes a legacy dictionary with the controller's current state
    // and no "Processor State" key.
    ASSERT_TRUE(isLegacyClassInfo(saved, kLegacyProductCode, content));
    EXPECT_EQ(content.version, kLegacyVersionControllerState);
    EXPECT_EQ(std::vector<uint8_t>(content.data, content.data + content.length), instance.controller->state);
    EXPECT_EQ(plist_dict_get_item(saved, "Processor State"), nullptr);

    // A refused legacy controller state changes nothing, the legacy form included.
    instance.controller->setStateResult = kResultFalse;
    // The refusal is reported and the legacy mark stays.
    EXPECT_EQ(instance.state.RestoreState(legacy), kAudioUnitErr_InvalidPropertyValue);
    EXPECT_TRUE(instance.state.legacy());
    instance.controller->setStateResult = kResultOk;

    Plist standard(standardDictionary({1, 2, 3}, {4, 5}));
    // A standard restore clears the legacy mark, so the next save is standard again.
    ASSERT_EQ(instance.state.RestoreState(standard), kAudioUnitNoErr);
    EXPECT_FALSE(instance.state.legacy());
    Plist savedAgain;
    ASSERT_EQ(instance.state.SaveState(savedAgain.node), kAudioUnitNoErr);
    EXPECT_FALSE(isLegacyClassInfo(savedAgain, kLegacyProductCode, content));
    EXPECT_NE(plist_dict_get_item(savedAgain, "Processor State"), nullptr);
}

TEST(ClassInfoState, LegacyFormFallsBackToStandardWhenTheControllerGivesNothing)
{
    Instance instance;
    Plist legacy(legacyDictionary("TNML", 0x3000, {5}));
    ASSERT_EQ(instance.state.RestoreState(legacy), kAudioUnitNoErr);
    // With no controller state to write, the save falls back to the standard form even while
    // marked legacy.
    instance.controller->state.clear();
    Plist saved;
    ASSERT_EQ(instance.state.SaveState(saved.node), kAudioUnitNoErr);
    EXPECT_NE(plist_dict_get_item(saved, "Processor State"), nullptr);
}

TEST(ClassInfoState, LegacyDictionaryNeedsAController)
{
    Instance instance;
    instance.state.attach(instance.processor, nullptr);
    Plist legacy(legacyDictionary("TNML", 0x3000, {5}));
    // A legacy dictionary can only go to a controller, so without one the restore reports the
    // instance as uninitialized.
    EXPECT_EQ(instance.state.RestoreState(legacy), kAudioUnitErr_Uninitialized);
}

// The bypass, id 50, is set to 1 before each kind of restore. It must still read 1 afterwards and
// be the last change queued, at 1.0.
TEST(ClassInfoState, BypassIsKeptAcrossEveryKindOfRestore)
{
    const char* kinds[] = {"standard", "legacy 0x1000", "legacy 0x3000"};
    for (const char* kind : kinds) {
        Instance instance;
        ASSERT_TRUE(instance.state.knowsBypass());
        Plist dictionary(std::string(kind) == "standard" ? standardDictionary({1, 2, 3}, {4, 5})
                         : std::string(kind) == "legacy 0x1000"
                             ? legacyDictionary("TNML", 0x1000, floatData(legacyValues(47), false))
                             : legacyDictionary("TNML", 0x3000, {4, 5}));
        // The restored data switches the bypass off, as a state saved without it would.
        instance.controller->setParamNormalized(50, 1.0);
        ASSERT_EQ(instance.state.RestoreState(dictionary), kAudioUnitNoErr) << kind;
        EXPECT_EQ(instance.value(50), 1.0) << kind;
        Entries queued = instance.drain();
        ASSERT_FALSE(queued.empty()) << kind;
        EXPECT_EQ(queued.back(), (std::pair<Vst::ParamID, double>(50, 1.0))) << kind;
    }
}

TEST(ClassInfoState, NearlyLegacyDictionariesAreJudgedAsStandard)
{
    // A 3-byte "unique_id" on an otherwise valid standard dictionary: restored as standard.
    Instance instance;
    Plist standardWithOddId(standardDictionary({1, 2, 3}, {4, 5}));
    // A three-byte id is not taken as a legacy id. The standard keys win, so parameter 39 keeps 0
    // instead of the 0.78 the floats would give.
    setData(standardWithOddId, "unique_id", bytesOf("TNM"));
    setData(standardWithOddId, "data", floatData(legacyValues(40), false));
    ASSERT_EQ(instance.state.RestoreState(standardWithOddId), kAudioUnitNoErr);
    EXPECT_EQ(instance.processor->restored, (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(instance.value(39), 0.0);

    // Version 0x4000: not legacy, and as a standard dictionary its version is wrong.
    Instance other;
    // 0x4000 is not a legacy version, and as a standard dictionary it fails the version check, so
    // it is refused without touching any parameter.
    Plist version4(legacyDictionary("TNML", 0x4000, floatData(legacyValues(40), false)));
    EXPECT_EQ(other.state.RestoreState(version4), kAudioUnitErr_InvalidPropertyValue);
    EXPECT_TRUE(other.controller->touched.empty());
}

}  // namespace
