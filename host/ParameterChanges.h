// Host: parameter queues handed to process(), with fixed room so that nothing allocates while
// a block is processed.
#pragma once

#include "pluginterfaces/vst/ivstparameterchanges.h"

#include <vector>

namespace ZYQsonics::Host {

// One parameter's points for one block, in a fixed array so that adding a point never allocates;
// the owning list reuses it through reset.
class ParameterValueQueue : public Steinberg::Vst::IParamValueQueue {
public:
    // Room per queue: addPoint refuses a distinct offset once 64 are held.
    static constexpr int kMaxPoints = 64;

    // Sets the id and empties the queue by zeroing the count; earlier points remain in the array
    // but are unreachable.
    void reset(Steinberg::Vst::ParamID id);

    Steinberg::Vst::ParamID PLUGIN_API getParameterId() override { return parameterId; }
    Steinberg::int32 PLUGIN_API getPointCount() override { return pointCount; }
    Steinberg::tresult PLUGIN_API getPoint(Steinberg::int32 index, Steinberg::int32& sampleOffset,
                                           Steinberg::Vst::ParamValue& value) override;
    Steinberg::tresult PLUGIN_API addPoint(Steinberg::int32 sampleOffset, Steinberg::Vst::ParamValue value,
                                           Steinberg::int32& index) override;

    // Plain values owned by the host: no reference counting.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    struct Point {
        Steinberg::int32 offset;
        Steinberg::Vst::ParamValue value;
    };
    Steinberg::Vst::ParamID parameterId = 0;
    Steinberg::int32 pointCount = 0;
    // The first pointCount entries are valid, in ascending offset order, with no two at the same
    // offset.
    Point points[kMaxPoints] = {};
};

class ParameterChanges : public Steinberg::Vst::IParameterChanges {
public:
    // Every queue is built here, so a list holds at most maxQueues distinct ids and
    // addParameterData never allocates.
    explicit ParameterChanges(int maxQueues = 128) : queues(static_cast<size_t>(maxQueues)) {}

    // Keeps the queues' storage; a queue's old points are dropped only when addParameterData hands
    // it out again.
    void clear() { used = 0; }
    // Last value of id in this list, when it has one.
    bool lastValue(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue& value);

    Steinberg::int32 PLUGIN_API getParameterCount() override { return used; }
    Steinberg::Vst::IParamValueQueue* PLUGIN_API getParameterData(Steinberg::int32 index) override;
    Steinberg::Vst::IParamValueQueue* PLUGIN_API addParameterData(const Steinberg::Vst::ParamID& id,
                                                                  Steinberg::int32& index) override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    std::vector<ParameterValueQueue> queues;
    // Queues [0, used) are live, in the order their ids were first added.
    Steinberg::int32 used = 0;
};

}  // namespace ZYQsonics::Host
