// Controller: the product's side of the edit controller: parameter values, display texts,
// the controller state (through the preset manager) and the editor idle tick.
#pragma once

#include "update/UpdateStatus.h"

#include <atomic>
#include <cstdint>

class ZYQMasterController;
class ZYQUpdateChecker;

// Number of live parameters controllers in the process.
extern std::atomic<int32_t> gControllerInstanceCount;

class ZYQBaseParametersController {
public:
    ZYQBaseParametersController();
    virtual ~ZYQBaseParametersController();
    ZYQBaseParametersController(const ZYQBaseParametersController&) = delete;
    ZYQBaseParametersController& operator=(const ZYQBaseParametersController&) = delete;

    virtual void initialize() {}
    virtual void setParamNormalized(int32_t id, double value) = 0;
    // text holds 64 bytes.
    virtual void getParamStringByValue(int32_t id, char* text, double value);
    virtual int32_t getState(uint8_t** data) = 0;
    // False when the state was refused and nothing changed.
    virtual bool setState(const uint8_t* data, int32_t size) = 0;
    virtual bool receiveProcessorData(const void* data, int32_t size) = 0;
    virtual void idle() = 0;

    // Re-evaluates the cached update result into updateStatus; true when what the GUI shows
    // (update available, notify, info type) changed.
    bool refreshUpdateStatus(bool force);

    // Made by the first editor or "Check now"; deleting it cancels and joins a running check.
    ZYQUpdateChecker* updateChecker = nullptr;
    ZYQUpdateStatus updateStatus{};
    bool updateStatusEvaluated = false;

    // Drops the decoded GUI images when no parameters controller is left in the process.
    static void releaseSharedBitmaps();
    // Set by the GUI: drops every decoded image under the image registry's lock, but only if
    // the given check (the instance count is still 0) holds once that lock is taken.
    using SharedBitmapRelease = void (*)(bool (*stillUnused)());
    static void setSharedBitmapRelease(SharedBitmapRelease release);

protected:
    ZYQMasterController* master = nullptr;  // not owned
};

// Product plug-in point: a new parameters controller for the given edit controller.
ZYQBaseParametersController* createParametersController(ZYQMasterController* master);
