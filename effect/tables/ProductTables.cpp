/*
 * Answers hosts' questions about parameter ids from one table whose row index is the id. Ids 0 to
 * 49 have a title, step count, flags, default and display kind, and every other id gets fallbacks:
 * "-", zero steps, no flags and 0.5. getParameterDisplayText turns a normalised value into text by
 * display kind, using the tables below and the TextFormat helpers. The file also supplies factory
 * presets, one preset category and one designer. The designer's logo comes from a provider that is
 * stored atomically, so it can be set on one thread and read on another.
 */
#include "effect/tables/ProductTables.h"

#include "effect/tables/ProductInfo.h"
#include "effect/tables/TextFormat.h"

#include <atomic>
#include <cmath>
#include <cstring>

// The low-cut and mid tables are interpolated; the shelf and Q tables are indexed through
// steppedIndex, so their sizes must match the entry counts passed there (4, 5, 4).
const double kLowCutFrequencyTable[7] = {20, 30, 50, 100, 200, 320, 400};
const double kMidFrequencyTable[7] = {50, 80, 150, 260, 420, 680, 1000};
const double kLowShelfFrequencyTable[4] = {35, 60, 110, 220};
const double kMidQTable[5] = {0.62, 1.0, 1.4, 2.2, 4.0};
const double kHighShelfFrequencyTable[4] = {5000, 8000, 11200, 15600};

namespace {

// Covers the parameters, the outputs 41 to 43 and the extras up to 49; bypass and the message ids
// from 50 upwards fall outside and get the fallbacks.
constexpr int32_t kTableSize = 50;
constexpr ZYQParameterFlags kProduct = kParamAutomatable | kParamStoredInPreset;
// Spare ids are stored in presets but are not automatable.
constexpr ZYQParameterFlags kSpare = kParamPlain | kParamStoredInPreset;

enum class Display { Blank, Switch, OutputLevel, BandGain, LowCutFrequency, MidFrequency,
                     LowShelfFrequency, MidQ, HighShelfFrequency };

struct ParameterEntry {
    const char* title;
    int32_t stepCount;
    ZYQParameterFlags flags;
    double defaultValue;
    Display display;
};

// Fillers keep the table dense, so kParameters[id] is always the entry for id.
constexpr ParameterEntry kSpareEntry{"-", 0, kSpare, 0.5, Display::Blank};
constexpr ParameterEntry kExtraEntry{"-", 0, 0, 0.5, Display::Blank};

// Rows must line up with the ZYQLumentaParam values (for example, row 13 is "LFfreq"). A step
// count of 3 or 4 matches the 4 shelf frequencies or the 5 Q values, and these defaults are
// repeated in the "Default" factory preset.
constexpr ParameterEntry kParameters[kTableSize] = {
    {"EQ all", 1, kProduct, 1.0, Display::Switch},
    kSpareEntry, kSpareEntry, kSpareEntry, kSpareEntry,
    {"-", 1, kProduct, 0.0, Display::Blank},
    {"OUTput", 0, kProduct, 0.5, Display::OutputLevel},
    {"SAT", 1, kProduct, 0.0, Display::Switch},
    {"HPF", 1, kProduct, 0.0, Display::Switch},
    {"HPFfreq", 0, kProduct, 0.0, Display::LowCutFrequency},
    kSpareEntry, kSpareEntry,
    {"LF", 1, kProduct, 1.0, Display::Switch},
    {"LFfreq", 3, kProduct, 0.35, Display::LowShelfFrequency},
    {"LFHiQ", 1, kProduct, 1.0, Display::Switch},
    {"LFgain", 0, kProduct, 0.5, Display::BandGain},
    {"MF", 1, kProduct, 1.0, Display::Switch},
    {"MFfreq", 0, kProduct, 0.5, Display::MidFrequency},
    {"MFHz*10", 1, kProduct, 1.0, Display::Switch},
    kSpareEntry,
    {"MFQ", 4, kProduct, 0.5, Display::MidQ},
    {"MFAutoQ", 1, kProduct, 1.0, Display::Switch},
    kSpareEntry,
    {"MFgain", 0, kProduct, 0.5, Display::BandGain},
    {"HF", 1, kProduct, 1.0, Display::Switch},
    {"HFfreq", 3, kProduct, 0.5, Display::HighShelfFrequency},
    {"HFHiQ", 1, kProduct, 1.0, Display::Switch},
    {"HFgain", 0, kProduct, 0.5, Display::BandGain},
    kSpareEntry, kSpareEntry, kSpareEntry, kSpareEntry, kSpareEntry,  // 28 to 32
    kSpareEntry, kSpareEntry, kSpareEntry, kSpareEntry,              // 33 to 36
    {"-", 0, kSpare, 1.0, Display::Blank},                           // 37
    kSpareEntry, kSpareEntry,                                        // 38, 39
    kExtraEntry,                                                     // 40
    {"-", 0, kParamReadOnlyOutput, 1e-5, Display::Blank},
    {"Latency", 0, kParamReadOnlyOutput, 0.0, Display::Blank},
    {"SmplRte", 0, kParamReadOnlyOutput, 0.048, Display::Blank},
    kExtraEntry, kExtraEntry, kExtraEntry, kExtraEntry, kExtraEntry, kExtraEntry,  // 44 to 49
};

// Negative and too-large ids both yield null, and every caller then supplies its own fallback.
const ParameterEntry* findEntry(int32_t id) {
    if (id < 0 || id >= kTableSize) {
        return nullptr;
    }
    return &kParameters[id];
}

// Holds only the first kParamCount ids, so presets never carry output values.
struct FactoryPreset {
    const char* name;
    double values[kParamCount];
};

// Columns in parameter order; spare ids carry their defaults.
constexpr FactoryPreset kFactoryPresets[kFactoryPresetCount] = {
    {"Default", {1.0, 0.5, 0.5, 0.5, 0.5, 0.0, 0.5, 0.0, 0.0, 0.0,
                 0.5, 0.5, 1.0, 0.35, 1.0, 0.5, 1.0, 0.5, 1.0, 0.5,
                 0.5, 1.0, 0.5, 0.5, 1.0, 0.5, 1.0, 0.5, 0.5, 0.5,
                 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0, 0.5, 0.5}},
    {"Vox 1", {1.0, 0.5, 0.5, 0.5, 0.5, 1.0, 0.5, 0.0, 1.0, 0.5,
               0.5, 0.5, 1.0, 0.66, 1.0, 0.575, 1.0, 0.7266666666666667, 1.0, 0.5,
               1.0, 1.0, 0.5, 0.275, 1.0, 0.0, 1.0, 0.575, 0.5, 0.5,
               0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0, 0.5, 0.5}},
    {"Vox 2", {1.0, 0.5, 0.5, 0.5, 0.5, 1.0, 0.5, 0.0, 1.0, 0.5,
               0.5, 0.5, 1.0, 0.66, 1.0, 0.575, 1.0, 0.7999999999999999, 1.0, 0.5,
               1.0, 1.0, 0.5, 0.275, 1.0, 0.0, 1.0, 0.575, 0.5, 0.5,
               0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0, 0.5, 0.5}},
    {"Heavy Drums", {1.0, 0.5, 0.5, 0.5, 0.5, 1.0, 0.65, 1.0, 0.0, 0.0,
                     0.5, 0.5, 1.0, 0.35, 1.0, 0.625, 1.0, 0.5, 1.0, 0.5,
                     0.25, 1.0, 0.5, 0.6, 1.0, 0.66, 0.65, 0.575, 0.5, 0.5,
                     0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0, 0.5, 0.5}},
    {"Big Bass", {1.0, 0.5, 0.5, 0.5, 0.5, 1.0, 0.5, 1.0, 0.0, 0.0,
                  0.5, 0.5, 1.0, 0.35, 1.0, 0.65, 1.0, 0.6666666666666666, 1.0, 0.5,
                  0.5, 1.0, 0.5, 0.8, 1.0, 1.0, 0.65, 0.2, 0.5, 0.5,
                  0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 1.0, 0.5, 0.5}},
};

constexpr const char* kDesignerName = "ZYQsonics";
constexpr const char* kDesignerWebAddress = ZYQsonics::kVendorUrl;  // the designer is the maker

// Null means no logo; the provider is read again on each getDesignerInfo call.
std::atomic<ZYQDesignerLogoProvider> gDesignerLogoProvider{nullptr};

// strncpy leaves the text unterminated when it is cut short, so the last byte is forced to zero;
// with capacity 4, "Miscellaneous" becomes "Mis". The capacity must be at least 1.
void copyText(char* out, size_t capacity, const char* text) {
    std::strncpy(out, text, capacity - 1);
    out[capacity - 1] = '\0';
}

// A value of exactly 0.5 shows "On".
void switchText(char* out, double value) {
    std::strcpy(out, value >= 0.5 ? "On" : "Off");
}

// Each kMidQTable value falls in its own range: 0.62 shows "0.5", 1.0 "1.0", 1.4 "2.0", 2.2 "3.0"
// and 4.0 "5.0".
void midQText(char* out, double q) {
    const char* text = "5.0";
    if (q < 0.8) {
        text = "0.5";
    } else if (q < 1.2) {
        text = "1.0";
    } else if (q < 1.6) {
        text = "2.0";
    } else if (q < 2.6) {
        text = "3.0";
    }
    std::strcpy(out, text);
}

// Table values map as follows: 5000 shows "5 kHz", 8000 "8 kHz", 11200 "11kHz" and 15600 "16kHz";
// every label is five characters.
void highShelfText(char* out, double hertz) {
    const char* text = "16kHz";
    if (hertz < 6000.0) {
        text = "5 kHz";
    } else if (hertz < 9000.0) {
        text = "8 kHz";
    } else if (hertz < 12000.0) {
        text = "11kHz";
    }
    std::strcpy(out, text);
}

}  // namespace

// Clamps the value to 0 to 1 and rounds half up. For example, 0.35 with 4 entries gives 1.55, so
// index 1; 0.5 with 5 entries gives 2.5, so index 2. entries must be at least 1.
int32_t steppedIndex(double value, int32_t entries) {
    double v = value;
    if (v > 1.0) {
        v = 1.0;
    }
    if (!(v >= 0.0)) {  // also maps NaN to the first entry
        v = 0.0;
    }
    return static_cast<int32_t>(v * (entries - 1) + 0.5);
}

double quantisedGainDecibels(double value) {
    const double steps = std::trunc(80.0 * value + 0.5);
    return ((steps / 80.0) * 2.0 - 1.0) * 20.0;
}

// For the latency and sample-rate outputs, out must hold at least 31 bytes, because those bytes
// are cleared before the title is copied.
void getParameterName(int32_t id, char* out) {
    const ParameterEntry* entry = findEntry(id);
    const char* title = entry ? entry->title : "-";
    if (id == kOutputLatencyId || id == kOutputSampleRateId) {
        std::memset(out, 0, 31);
    }
    std::strcpy(out, title);
}

// Writes its terminator at index 7 even when the name is shorter, so out needs at least 8 bytes;
// "MFHz*10" fits exactly.
void getParameterShortName(int32_t id, char* out) {
    getParameterName(id, out);
    out[7] = '\0';
}

void getParameterUnits(int32_t /*id*/, char* out) {
    out[0] = '\0';
}

int32_t getParameterStepCount(int32_t id) {
    const ParameterEntry* entry = findEntry(id);
    return entry ? entry->stepCount : 0;
}

ZYQParameterFlags getParameterFlags(int32_t id) {
    const ParameterEntry* entry = findEntry(id);
    return entry ? entry->flags : 0;
}

// Ids outside the table default to 0.5, matching the filler entries.
double getParameterDefault(int32_t id) {
    const ParameterEntry* entry = findEntry(id);
    return entry ? entry->defaultValue : 0.5;
}

void getParameterDisplayText(int32_t id, char* out, double value) {
    const ParameterEntry* entry = id < kParamCount ? findEntry(id) : nullptr;
    const Display display = entry ? entry->display : Display::Blank;
    switch (display) {
    case Display::Switch:
        switchText(out, value);
        break;
    case Display::OutputLevel:
        gainToDecibelText(1, out, static_cast<float>(std::pow(2.0, quantisedGainDecibels(value) / 6.0)));
        break;
    case Display::BandGain:
        floatToText(2, out, static_cast<float>(quantisedGainDecibels(value)));
        std::strcat(out, "dB");
        break;
    case Display::LowCutFrequency:
        formatFrequency(out, interpolateTable(kLowCutFrequencyTable, value));
        break;
    case Display::MidFrequency:
        formatFrequency(out, interpolateTable(kMidFrequencyTable, value));
        break;
    case Display::LowShelfFrequency:
        formatFrequency(out, kLowShelfFrequencyTable[steppedIndex(value, 4)]);
        break;
    case Display::MidQ:
        midQText(out, kMidQTable[steppedIndex(value, 5)]);
        break;
    case Display::HighShelfFrequency:
        highShelfText(out, kHighShelfFrequencyTable[steppedIndex(value, 4)]);
        break;
    case Display::Blank:
        std::strcpy(out, " ");
        break;
    }
}

// Defaults are written first, then overwritten by the preset's columns when the index is known. An
// unknown index therefore yields every default and the name "Init". Any pointer may be null, and
// values must hold kParamCount doubles.
void getFactoryPreset(int32_t index, double* values, char* name, ZYQFactoryPresetInfo* info) {
    if (values) {
        for (int32_t id = 0; id < kParamCount; ++id) {
            values[id] = getParameterDefault(id);
        }
    }
    if (info) {
        info->categoryIndex = 0;
        info->designerIndex = 0;
    }
    const bool known = index >= 0 && index < kFactoryPresetCount;
    if (name) {
        copyText(name, kFactoryPresetNameSize, known ? kFactoryPresets[index].name : "Init");
    }
    if (values && known) {
        std::memcpy(values, kFactoryPresets[index].values, sizeof(kFactoryPresets[index].values));
    }
}

// Only category 0 has a name; out must hold 256 bytes.
void getPresetCategoryName(int32_t index, char* out) {
    copyText(out, 256, index == 0 ? "Miscellaneous" : "");
}

// Other indexes get an empty name and no logo. The provider is loaded once, so the null check and
// the call see the same function.
void getDesignerInfo(int32_t index, ZYQDesignerInfo* info) {
    if (!info) {
        return;
    }
    if (index != 0) {
        info->name[0] = '\0';
        info->logo = nullptr;
        return;
    }
    copyText(info->name, sizeof(info->name), kDesignerName);
    copyText(info->webAddress, sizeof(info->webAddress), kDesignerWebAddress);
    const ZYQDesignerLogoProvider provider = gDesignerLogoProvider.load();
    info->logo = provider ? provider() : nullptr;
}

// May be called at any time to replace the provider, or with null to remove it.
void setDesignerLogoProvider(ZYQDesignerLogoProvider provider) {
    gDesignerLogoProvider.store(provider);
}
