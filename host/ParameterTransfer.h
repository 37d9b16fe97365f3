// Host: parameter values handed from the main thread to the render thread without a lock.
// One thread pushes, one thread pops; an entry that finds the transfer full is dropped.
#pragma once

#include "pluginterfaces/vst/vsttypes.h"

#include <atomic>
#include <cstddef>
#include <vector>

namespace ZYQsonics::Host {

class ParameterTransfer {
public:
    explicit ParameterTransfer(size_t capacity = 512);

    // False when the transfer is full and the entry was dropped.
    bool push(Steinberg::Vst::ParamID id, Steinberg::Vst::ParamValue value, Steinberg::int32 sampleOffset = 0);
    bool pop(Steinberg::Vst::ParamID& id, Steinberg::Vst::ParamValue& value, Steinberg::int32& sampleOffset);
    void clear();

private:
    struct Entry {
        Steinberg::Vst::ParamID id;
        Steinberg::Vst::ParamValue value;
        Steinberg::int32 sampleOffset;
    };
    std::vector<Entry> entries;  // one slot more than the capacity tells full from empty
    std::atomic<size_t> readIndex{0};
    std::atomic<size_t> writeIndex{0};
};

}  // namespace ZYQsonics::Host
