// Controller: this product's parameters controller.
#pragma once

#include "controller/BaseParametersController.h"
#include "effect/tables/ParameterIds.h"

// Holds one normalised value per product id, as last set by setParamNormalized. Processor data and
// idle ticks are accepted and ignored.
class ZYQLumentaController : public ZYQBaseParametersController {
public:
    explicit ZYQLumentaController(ZYQMasterController* master);

    void setParamNormalized(int32_t id, double value) override;
    void getParamStringByValue(int32_t id, char* text, double value) override;
    int32_t getState(uint8_t** data) override;
    bool setState(const uint8_t* data, int32_t size) override;
    bool receiveProcessorData(const void*, int32_t) override { return true; }
    void idle() override {}

    // Unlike setParamNormalized, this does no range check: id must lie from 0 to kParamCount - 1.
    double value(int32_t id) const { return values[id]; }

private:
    // Filled with the table defaults by the constructor.
    double values[kParamCount];
};
