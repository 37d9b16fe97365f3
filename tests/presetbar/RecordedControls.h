// Controls in a container that gives each a recording peer; what reaches the editor shows in
// the log as "valueChanged <value>".
#pragma once

#include "ControlFakes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace bar_test {

template <typename Container>
class RecordedControls : public ::testing::Test {
protected:
    explicit RecordedControls(const ZYQRect& area) : container{&engine, area, log} {}

    template <typename Control>
    Control* add(Control* control) {
        container.addView(control);
        return control;
    }
    std::vector<std::string> notified() const {
        std::vector<std::string> out;
        for (const std::string& entry : log)
            if (entry.rfind("valueChanged", 0) == 0)
                out.push_back(entry);
        return out;
    }

    fakes::Log log;
    fakes::RecordingEngine engine{log};
    Container container;
};

}  // namespace bar_test
