// A product parameters controller that holds nothing but the update check's state.
#pragma once

#include "controller/BaseParametersController.h"

namespace config_test {

class FakeParameters : public ZYQBaseParametersController {
public:
    void setParamNormalized(int32_t, double) override {}
    int32_t getState(uint8_t**) override { return 0; }
    bool setState(const uint8_t*, int32_t) override { return false; }
    bool receiveProcessorData(const void*, int32_t) override { return false; }
    void idle() override {}
};

}  // namespace config_test
