// Effect tables: the product's parameter tables, factory presets, categories and designers.
// Plain data and stateless functions, safe on any thread.
#pragma once

#include "effect/tables/ParameterIds.h"

#include <cstdint>

class ZYQBitmap;

struct ZYQDesignerInfo {
    char name[256];
    char webAddress[256];
    ZYQBitmap* logo;  // not owned
};

struct ZYQFactoryPresetInfo {
    int32_t categoryIndex;
    int32_t designerIndex;
};

constexpr int32_t kFactoryPresetCount = 5;
constexpr int32_t kFactoryPresetNameSize = 12;

// The designer logo comes from the GUI's embedded images; the GUI installs this lookup once it
// can make bitmaps, and until then designers have no logo.
using ZYQDesignerLogoProvider = ZYQBitmap* (*)();
void setDesignerLogoProvider(ZYQDesignerLogoProvider provider);

// Value tables shared by display texts and the DSP.
extern const double kLowCutFrequencyTable[7];
extern const double kMidFrequencyTable[7];
extern const double kLowShelfFrequencyTable[4];
extern const double kMidQTable[5];
extern const double kHighShelfFrequencyTable[4];

// Title; out holds at least 32 bytes.
void getParameterName(int32_t id, char* out);
// Title cut to 7 characters; out holds at least 32 bytes.
void getParameterShortName(int32_t id, char* out);
void getParameterUnits(int32_t id, char* out);
int32_t getParameterStepCount(int32_t id);
ZYQParameterFlags getParameterFlags(int32_t id);
double getParameterDefault(int32_t id);
// Display text of at most 63 characters; out holds at least 64 bytes.
void getParameterDisplayText(int32_t id, char* out, double value);

// values[40], name (kFactoryPresetNameSize bytes) and info may each be null.
void getFactoryPreset(int32_t index, double* values, char* name, ZYQFactoryPresetInfo* info);
// out holds 256 bytes; an unknown index gives the empty text.
void getPresetCategoryName(int32_t index, char* out);
void getDesignerInfo(int32_t index, ZYQDesignerInfo* info);

// Stepped choices: entry trunc(clamp(v) * (entries - 1) + 0.5).
int32_t steppedIndex(double value, int32_t entries);
// Gain quantised to 0.5 dB steps from -20 to +20 dB (no clamp).
double quantisedGainDecibels(double value);
