#include "gui/editor/IdleUpdateHandler.h"

#include "base/source/updatehandler.h"

#include <atomic>
#include <chrono>

namespace ZYQsonics {

namespace {

constexpr std::chrono::milliseconds kPeriod(33);

std::atomic<bool> started{false};
std::chrono::steady_clock::time_point lastRun;

// Owns the update handler this module installed, for the life of the process.
struct HandlerHolder {
    Steinberg::UpdateHandler* handler = nullptr;
    ~HandlerHolder()
    {
        if (!handler)
            return;
        if (Steinberg::FObject::getUpdateHandler() == handler)
            Steinberg::FObject::setUpdateHandler(nullptr);
        handler->release();
    }
};
HandlerHolder holder;

}  // namespace

void IdleUpdateHandler::start()
{
    if (started.exchange(true))
        return;
    if (!Steinberg::FObject::getUpdateHandler()) {
        holder.handler = new Steinberg::UpdateHandler();
        Steinberg::FObject::setUpdateHandler(holder.handler);
    }
    lastRun = std::chrono::steady_clock::now();
}

void IdleUpdateHandler::onEditorTick()
{
    if (!started)
        return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRun < kPeriod)
        return;
    lastRun = now;
    onTimer();
}

void IdleUpdateHandler::onTimer()
{
    if (auto* handler = dynamic_cast<Steinberg::UpdateHandler*>(Steinberg::FObject::getUpdateHandler()))
        handler->triggerDeferedUpdates(nullptr);
}

}  // namespace ZYQsonics
