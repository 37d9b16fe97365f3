/*
 * Provides an in-memory stream that a VST 3 plug-in reads or writes its state through, with an
 * attribute list the plug-in reaches by asking the stream for IStreamAttributes. The byte
 * constructor copies the given bytes in, rewinds to the start, and for a project state stores the
 * project text under the state-type key; bytes() copies out whatever the stream holds.
 */
#include "host/StateStream.h"

#include "public.sdk/source/vst/hosting/hostclasses.h"

#include <cstring>

using namespace Steinberg;

namespace ZYQsonics::Host {

namespace {
constexpr const char* kStateTypeKey = "StateType";
constexpr const char* kProjectStateType = "Project";
}  // namespace

StateStream::StateStream() : attributes(owned(new Vst::HostAttributeList()))
{
}

StateStream::StateStream(const void* bytes, size_t size, bool fromProject) : StateStream()
{
    if (size > 0) {
        int32 written = 0;
        write(const_cast<void*>(bytes), static_cast<int32>(size), &written);
    }
    // Writing leaves the position at the end, so without this rewind the plug-in would read
    // nothing.
    seek(0, IBStream::kIBSeekSet, nullptr);
    if (fromProject) {
        // The value is widened character by character into a zero-filled UTF-16 buffer; stopping
        // at 127 keeps the last element zero as a terminator.
        Vst::String128 project = {};
        const char* text = kProjectStateType;
        for (size_t i = 0; text[i] && i < 127; ++i)
            project[i] = static_cast<Vst::TChar>(text[i]);
        attributes->setString(kStateTypeKey, project);
    }
}

StateStream::~StateStream() = default;

std::vector<uint8_t> StateStream::bytes() const
{
    const auto* data = reinterpret_cast<const uint8_t*>(getData());
    return data ? std::vector<uint8_t>(data, data + getSize()) : std::vector<uint8_t>();
}

tresult PLUGIN_API StateStream::getFileName(Vst::String128)
{
    // The state lives in memory, not in a file, so there is no name to report.
    return kResultFalse;
}

Vst::IAttributeList* PLUGIN_API StateStream::getAttributes()
{
    return attributes;
}

tresult PLUGIN_API StateStream::queryInterface(const TUID iid, void** obj)
{
    // Only IStreamAttributes is answered here; every other interface id goes on to the memory
    // stream.
    QUERY_INTERFACE(iid, obj, Vst::IStreamAttributes::iid, Vst::IStreamAttributes)
    return MemoryStream::queryInterface(iid, obj);
}

}  // namespace ZYQsonics::Host
