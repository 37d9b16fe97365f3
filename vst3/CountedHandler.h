// VST 3 layer: a reference-counted object offering one handler interface to the host
// (event and timer handlers of the Linux run loop).
#pragma once

#include "pluginterfaces/base/funknown.h"

#include <atomic>

namespace ZYQsonics {

template <typename Interface>
class CountedHandler : public Interface {
public:
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override
    {
        using Steinberg::FUnknownPrivate::iidEqual;
        if (iidEqual(iid, Steinberg::FUnknown::iid) || iidEqual(iid, Interface::iid)) {
            this->addRef();
            *obj = static_cast<Interface*>(this);
            return Steinberg::kResultOk;
        }
        *obj = nullptr;
        return Steinberg::kNoInterface;
    }
    Steinberg::uint32 PLUGIN_API addRef() override { return ++count; }
    Steinberg::uint32 PLUGIN_API release() override
    {
        const Steinberg::uint32 left = --count;
        if (left == 0)
            delete this;
        return left;
    }

protected:
    virtual ~CountedHandler() = default;

private:
    std::atomic<Steinberg::uint32> count{1};
};

}  // namespace ZYQsonics
