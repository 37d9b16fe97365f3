/*
 * A single-producer, single-consumer ring: only the pushing side moves writeIndex and only the
 * popping side moves readIndex, each storing with release so the other side's acquire sees the
 * entry before the index.
 */
#include "host/ParameterTransfer.h"

using namespace Steinberg;

namespace ZYQsonics::Host {

ParameterTransfer::ParameterTransfer(size_t capacity) : entries(capacity + 1)
{
}

bool ParameterTransfer::push(Vst::ParamID id, Vst::ParamValue value, int32 sampleOffset)
{
    size_t write = writeIndex.load(std::memory_order_relaxed);
    size_t next = (write + 1) % entries.size();
    // With capacity 512 there are 513 slots; write 512 wraps next to 0, and full is when next
    // would meet readIndex, while equal indices mean empty.
    if (next == readIndex.load(std::memory_order_acquire))
        return false;
    entries[write] = {id, value, sampleOffset};
    writeIndex.store(next, std::memory_order_release);
    return true;
}

bool ParameterTransfer::pop(Vst::ParamID& id, Vst::ParamValue& value, int32& sampleOffset)
{
    size_t read = readIndex.load(std::memory_order_relaxed);
    if (read == writeIndex.load(std::memory_order_acquire))
        return false;
    const Entry& entry = entries[read];
    id = entry.id;
    value = entry.value;
    sampleOffset = entry.sampleOffset;
    readIndex.store((read + 1) % entries.size(), std::memory_order_release);
    return true;
}

void ParameterTransfer::clear()
{
    readIndex.store(writeIndex.load(std::memory_order_acquire), std::memory_order_release);
}

}  // namespace ZYQsonics::Host
