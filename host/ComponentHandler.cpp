/*
 * Implements the handler that the edit controller calls back. Gesture begins and ends go to the
 * GestureGuard, value edits are pushed into the ParameterTransfer, and restart requests accumulate
 * as or-ed flags in an atomic.
 */
#include "host/ComponentHandler.h"

#include <cmath>

using namespace Steinberg;

namespace ZYQsonics::Host {

tresult PLUGIN_API ComponentHandler::beginEdit(Vst::ParamID id)
{
    gestures.begin(id);
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::performEdit(Vst::ParamID id, Vst::ParamValue valueNormalized)
{
    // NaN or infinite values never reach the queue; a push that fails is reported as kResultFalse.
    if (!std::isfinite(valueNormalized))
        return kInvalidArgument;
    return transfer.push(id, valueNormalized) ? kResultOk : kResultFalse;
}

tresult PLUGIN_API ComponentHandler::endEdit(Vst::ParamID id)
{
    gestures.end(id);
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::restartComponent(int32 flags)
{
    // fetch_or keeps flags from earlier calls, so none is lost before restartFlags reads them.
    restarts.fetch_or(flags);
    return kResultOk;
}

tresult PLUGIN_API ComponentHandler::queryInterface(const TUID iid, void** obj)
{
    // Both interface ids give the same pointer; the addRef this implies does nothing here.
    QUERY_INTERFACE(iid, obj, FUnknown::iid, Vst::IComponentHandler)
    QUERY_INTERFACE(iid, obj, Vst::IComponentHandler::iid, Vst::IComponentHandler)
    *obj = nullptr;
    return kNoInterface;
}

}  // namespace ZYQsonics::Host
