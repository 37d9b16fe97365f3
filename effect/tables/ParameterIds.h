// Effect tables: the one id space shared by host parameters, read-only outputs and messages.
#pragma once

#include <cstdint>

using ZYQParameterId = int32_t;

enum : ZYQParameterId {
    kParamCount = 40,

    kOutputMeterId = 41,
    kOutputLatencyId = 42,
    kOutputSampleRateId = 43,

    kBypassParamId = 50,
    kPresetMarkCleanId = 75,
    kHintsShownId = 78,
    kGuiScaleId = 80,
    kGuiRefreshId = 90,
    kPresetInParamId = 91,
    kPresetOutParamId = 92,
    kProcessingStoppedId = 93,
    kProcessingParamId = 94,

    kGuiMessageBrowserOpen = 110,
    kGuiMessageBrowserClosed = 111,
    kGuiMessageConfigOpen = 112,
    kGuiMessageConfigClosed = 113,
    kGuiMessageRearPanelOpen = 114,
    kGuiMessageRearPanelClose = 115,
};

// Product parameters by name, for code that addresses one parameter directly.
enum ZYQLumentaParam : ZYQParameterId {
    kEqAll = 0,
    kOutput = 6,
    kSat = 7,
    kHpf = 8,
    kHpfFreq = 9,
    kLf = 12,
    kLfFreq = 13,
    kLfHiQ = 14,
    kLfGain = 15,
    kMf = 16,
    kMfFreq = 17,
    kMfTimes10 = 18,
    kMfQ = 20,
    kMfAutoQ = 21,
    kMfGain = 23,
    kHf = 24,
    kHfFreq = 25,
    kHfHiQ = 26,
    kHfGain = 27,
};

using ZYQParameterFlags = int32_t;

enum : ZYQParameterFlags {
    kParamAutomatable = 1,
    kParamReadOnlyOutput = 2,
    kParamStoredInPreset = 8,
    kParamPlain = 16,
};
