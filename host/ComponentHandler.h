// Host: the component handler given to the edit controller. Edits made by the plug-in go to the
// processor's next parameter queues; their gestures are noted for the automation guard.
#pragma once

#include "host/GestureGuard.h"
#include "host/ParameterTransfer.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <atomic>

namespace ZYQsonics::Host {

class ComponentHandler : public Steinberg::Vst::IComponentHandler {
public:
    ComponentHandler(ParameterTransfer& transfer, GestureGuard& gestures) : transfer(transfer), gestures(gestures) {}

    Steinberg::tresult PLUGIN_API beginEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API performEdit(Steinberg::Vst::ParamID id,
                                              Steinberg::Vst::ParamValue valueNormalized) override;
    Steinberg::tresult PLUGIN_API endEdit(Steinberg::Vst::ParamID id) override;
    Steinberg::tresult PLUGIN_API restartComponent(Steinberg::int32 flags) override;

    // Flags of every restart asked for so far, or-ed together.
    Steinberg::int32 restartFlags() const { return restarts.load(); }

    // Owned by the plug-in instance: no reference counting.
    Steinberg::tresult PLUGIN_API queryInterface(const Steinberg::TUID iid, void** obj) override;
    Steinberg::uint32 PLUGIN_API addRef() override { return 1; }
    Steinberg::uint32 PLUGIN_API release() override { return 1; }

private:
    ParameterTransfer& transfer;
    GestureGuard& gestures;
    std::atomic<Steinberg::int32> restarts{0};
};

}  // namespace ZYQsonics::Host
