/*
 * Keeps a process-wide count of live parameters controllers: each constructor raises it and each
 * destructor lowers it. The destructor that takes it from 1 to 0 calls the release hook the GUI
 * registered. It passes the hook a check that the count is still 0, so a controller created in the
 * meantime keeps the images. Display texts come from the product tables, and the update status
 * from the update module.
 */
#include "controller/BaseParametersController.h"

#include "effect/tables/ProductTables.h"
#include "update/UpdateChecker.h"
#include "update/UpdatePreferences.h"

std::atomic<int32_t> gControllerInstanceCount{0};

namespace {
std::atomic<ZYQBaseParametersController::SharedBitmapRelease> sharedBitmapRelease{nullptr};

bool noControllerLeft()
{
    return gControllerInstanceCount.load() == 0;
}
}  // namespace

ZYQBaseParametersController::ZYQBaseParametersController()
{
    gControllerInstanceCount.fetch_add(1);
}

ZYQBaseParametersController::~ZYQBaseParametersController()
{
    delete updateChecker;
    // fetch_sub returns the count before the decrement, so 1 means this was the last controller in
    // the process.
    if (gControllerInstanceCount.fetch_sub(1) == 1)
        releaseSharedBitmaps();
}

void ZYQBaseParametersController::getParamStringByValue(int32_t id, char* text, double value)
{
    getParameterDisplayText(id, text, value);
}

bool ZYQBaseParametersController::refreshUpdateStatus(bool force)
{
    updateStatusEvaluated = true;
    return ::refreshUpdateStatus(&updateStatus, force);
}

void ZYQBaseParametersController::releaseSharedBitmaps()
{
    if (SharedBitmapRelease release = sharedBitmapRelease.load())
        release(&noControllerLeft);
}

void ZYQBaseParametersController::setSharedBitmapRelease(SharedBitmapRelease release)
{
    sharedBitmapRelease.store(release);
}
