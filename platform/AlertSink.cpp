/*
 * Prints an alert to standard error: its message after a prefix, then its informative text when
 * there is any.
 */
#include "platform/AlertSink.h"

#include <cstdio>

namespace ZYQsonics {

void StderrAlertSink::showAlert(const Alert& alert) {
    std::fprintf(stderr, "ZYQ Lumenta: %s\n", alert.message.c_str());
    if (!alert.informativeText.empty()) std::fprintf(stderr, "%s\n", alert.informativeText.c_str());
}

}  // namespace ZYQsonics
