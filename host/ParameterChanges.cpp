/*
 * Implements the fixed-room parameter queues. ParameterChanges hands out one ParameterValueQueue
 * per parameter id from storage built at construction, and each queue keeps its points in an array
 * sorted by sample offset. Because addParameterData reuses the queue already holding an id, a list
 * has at most one queue per id. Clearing the list or reusing a queue only resets counts, so
 * nothing allocates during a block. A full list or a full queue refuses the new entry instead of
 * growing.
 */
#include "host/ParameterChanges.h"

#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace ZYQsonics::Host {

void ParameterValueQueue::reset(ParamID id)
{
    parameterId = id;
    pointCount = 0;
}

tresult PLUGIN_API ParameterValueQueue::getPoint(int32 index, int32& sampleOffset, ParamValue& value)
{
    if (index < 0 || index >= pointCount)
        return kResultFalse;
    sampleOffset = points[index].offset;
    value = points[index].value;
    return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::addPoint(int32 sampleOffset, ParamValue value, int32& index)
{
    // A point at an offset that already has one replaces it; points stay ordered by offset.
    for (int32 i = 0; i < pointCount; ++i) {
        if (points[i].offset == sampleOffset) {
            points[i].value = value;
            index = i;
            return kResultOk;
        }
    }
    // Only a new offset can fail here: replacing an existing offset still works in a full queue,
    // while a new one gets kResultFalse with index left unset.
    if (pointCount == kMaxPoints)
        return kResultFalse;
    int32 at = pointCount;
    // Insertion sort step: with offsets 0 and 10 present, adding 5 moves 10 up to slot 2 and puts
    // 5 in slot 1, which becomes the returned index.
    while (at > 0 && points[at - 1].offset > sampleOffset) {
        points[at] = points[at - 1];
        --at;
    }
    points[at] = {sampleOffset, value};
    ++pointCount;
    index = at;
    return kResultOk;
}

tresult PLUGIN_API ParameterValueQueue::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IParamValueQueue)
    QUERY_INTERFACE(iid, obj, IParamValueQueue::iid, IParamValueQueue)
    *obj = nullptr;
    return kNoInterface;
}

bool ParameterChanges::lastValue(ParamID id, ParamValue& value)
{
    for (int32 i = 0; i < used; ++i) {
        ParameterValueQueue& queue = queues[static_cast<size_t>(i)];
        int32 offset = 0;
        // The first queue with this id is the only one, so its highest-offset point is the value
        // the block ends with.
        if (queue.getParameterId() == id && queue.getPointCount() > 0)
            return queue.getPoint(queue.getPointCount() - 1, offset, value) == kResultOk;
    }
    return false;
}

IParamValueQueue* PLUGIN_API ParameterChanges::getParameterData(int32 index)
{
    if (index < 0 || index >= used)
        return nullptr;
    return &queues[static_cast<size_t>(index)];
}

IParamValueQueue* PLUGIN_API ParameterChanges::addParameterData(const ParamID& id, int32& index)
{
    for (int32 i = 0; i < used; ++i) {
        if (queues[static_cast<size_t>(i)].getParameterId() == id) {
            index = i;
            return &queues[static_cast<size_t>(i)];
        }
    }
    // With every queue in use the plug-in gets nullptr and its index is not written.
    if (used == static_cast<int32>(queues.size()))
        return nullptr;
    index = used++;
    queues[static_cast<size_t>(index)].reset(id);
    return &queues[static_cast<size_t>(index)];
}

tresult PLUGIN_API ParameterChanges::queryInterface(const TUID iid, void** obj)
{
    QUERY_INTERFACE(iid, obj, FUnknown::iid, IParameterChanges)
    QUERY_INTERFACE(iid, obj, IParameterChanges::iid, IParameterChanges)
    *obj = nullptr;
    return kNoInterface;
}

}  // namespace ZYQsonics::Host
