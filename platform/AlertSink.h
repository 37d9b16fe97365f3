// Platform: user-facing alerts with one button. An open editor installs a sink that shows a
// modal view; otherwise alerts go to standard error.
#pragma once

#include <string>
#include <vector>

namespace ZYQsonics {

struct Alert {
    std::string message;
    std::string informativeText;
    std::string button;
};

class AlertSink {
public:
    virtual ~AlertSink() = default;
    virtual void showAlert(const Alert& alert) = 0;
};

class StderrAlertSink : public AlertSink {
public:
    void showAlert(const Alert& alert) override;
};

// Test double.
class RecordingAlertSink : public AlertSink {
public:
    void showAlert(const Alert& alert) override { alerts.push_back(alert); }
    std::vector<Alert> alerts;
};

}  // namespace ZYQsonics
