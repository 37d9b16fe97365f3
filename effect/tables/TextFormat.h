// Effect tables: number, level and frequency texts shared by parameter display and GUI.
#pragma once

#include <cstdint>

// Fixed-point text of at most 9 characters ("Huge!" out of range or not a number); out holds
// at least 16 bytes.
void floatToText(int32_t decimals, char* out, float value);
// Level in dB of a linear gain, "-oo" at zero gain; out holds at least 16 bytes.
void gainToDecibelText(int32_t decimals, char* out, float gain);
// "20Hz", "2.5Hz", "2.60kHz", "10.0kHz"; out holds at least 16 bytes.
void formatFrequency(char* out, double hertz);
// Lookup of a continuous knob over a table of 7 points.
double interpolateTable(const double table[7], double value);
