// Effect tables: the edit controller as the parameters controller, the preset manager and the
// editor shell see it.
#pragma once

#include <cstdint>

class ZYQPresetManager;
class ZYQBaseParametersController;
class ZYQBaseEditor;

class ZYQMasterController {
public:
    virtual ~ZYQMasterController() = default;

    // A change made by the plug-in itself; host parameters get begin, perform and end edit.
    // A call made while another one is running is ignored.
    virtual void setParameter(int32_t id, double value) = 0;
    // The product's numbered settings in the host application's user defaults.
    virtual void setPreference(int32_t index, double value) = 0;
    virtual void getPreference(int32_t index, double* value) = 0;
    virtual bool sendToProcessor(const void* data, int32_t size) = 0;
    virtual ZYQPresetManager* getPresetManager() = 0;
    virtual ZYQBaseParametersController* getParametersController() = 0;
    virtual ZYQBaseEditor* getProductEditor() = 0;
    virtual void beginEdit(int32_t id) = 0;
    virtual void endEdit(int32_t id) = 0;
};
