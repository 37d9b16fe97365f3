// Host: a memory stream for processor and controller states that also tells the plug-in in
// which context a state is read ("StateType": "Project" when it comes from a project).
#pragma once

#include "pluginterfaces/vst/ivstattributes.h"
#include "public.sdk/source/common/memorystream.h"
#include "pluginterfaces/base/smartpointer.h"

#include <cstdint>
#include <vector>

namespace ZYQsonics::Host {

class StateStream : public Steinberg::MemoryStream, public Steinberg::Vst::IStreamAttributes {
public:
    StateStream();
    // A stream positioned at the start of a copy of bytes.
    StateStream(const void* bytes, size_t size, bool fromProject);
    ~StateStream() override;

    std::vector<uint8_t> bytes() const;

    Steinberg::tresult PLUGIN_API getFileName(Steinberg::Vst::String128 name) override;
    Steinberg::Vst::IAttributeList* PLUGIN_API getAttributes() override;

    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return MemoryStream::addRef(); }
    Steinberg::uint32 PLUGIN_API release() override { return MemoryStream::release(); }

private:
    Steinberg::IPtr<Steinberg::Vst::IAttributeList> attributes;
};

}  // namespace ZYQsonics::Host
