#include "gui/editor/IdleUpdateHandler.h"

#include "base/source/updatehandler.h"
#include "vstgui/CView.h"

namespace ZYQsonics {

namespace {
// The SDK's singleton clean-up releases the handler and clears this pointer.
Steinberg::FObject* gIdleUpdateHandler = nullptr;
}  // namespace

void IdleUpdate_ZYQ_Handler::start()
{
    Steinberg::Singleton::lockRegister();
    if (!gIdleUpdateHandler && !Steinberg::Singleton::isTerminated()) {
        gIdleUpdateHandler = new IdleUpdate_ZYQ_Handler();
        Steinberg::Singleton::registerInstance(&gIdleUpdateHandler);
    }
    Steinberg::Singleton::unlockRegister();
}

IdleUpdate_ZYQ_Handler::IdleUpdate_ZYQ_Handler()
{
    Steinberg::UpdateHandler::instance();
    timer = Steinberg::owned(Steinberg::Timer::create(this, kPeriodMilliseconds));
    // Views redraw from the frames' own idle calls on the editors' ticks.
    VSTGUI::CView::kDirtyCallAlwaysOnMainThread = false;
}

IdleUpdate_ZYQ_Handler::~IdleUpdate_ZYQ_Handler()
{
    if (timer)
        timer->stop();
}

void IdleUpdate_ZYQ_Handler::onTimer(Steinberg::Timer*)
{
    if (Steinberg::UpdateHandler* handler = Steinberg::UpdateHandler::instance())
        handler->triggerDeferedUpdates();
}

}  // namespace ZYQsonics
