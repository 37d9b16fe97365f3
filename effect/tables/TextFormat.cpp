/*
 * Turns numbers into short display texts. floatToText rounds a value and lays it out as fixed
 * point. The level and frequency formatters choose the decimals and the unit, then hand their
 * number to floatToText. interpolateTable reads a knob value in 0..1 across a 7-point table.
 */
#include "effect/tables/TextFormat.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

constexpr int kTextDigits = 8;
constexpr int kTextCapacity = 16;

void writeText(char* out, const char* text) {
    std::strcpy(out, text);
}

// The decimal digits of a non-negative integral value below 1e8.
int writeInteger(char* out, int capacity, double integral) {
    // Returns the character count snprintf reports, which the caller adds to its write position.
    return std::snprintf(out, capacity, "%llu", static_cast<unsigned long long>(integral));
}

}  // namespace

void floatToText(int32_t decimals, char* out, float value) {
    double x = value;
    if (!std::isfinite(x)) {
        writeText(out, "Huge!");
        return;
    }
    const double scale = std::trunc(std::pow(10.0, decimals));
    const double step = std::pow(0.1, decimals);
    const double s = x * scale;
    const double fraction = s - std::trunc(s);
    // When the dropped part is about a half or more, this adds one unit in the last kept decimal,
    // and the later truncation then rounds. With decimals 1, 1.25 becomes 1.35 and shows as "1.3",
    // while 1.24 is left as it is and shows as "1.2".
    if (fraction >= 0.49999) {
        x = (s + 1.0) * step;
    } else if (fraction <= -0.49999) {
        x = (s - 1.0) * step;
    }
    if (x < -9999999.0 || x > 99999999.0) {
        writeText(out, "Huge!");
        return;
    }

    const double magnitude = std::fabs(x);
    const double integral = std::trunc(magnitude);
    int length = 0;
    if (x < 0) {
        out[length++] = '-';
    }
    length += writeInteger(out + length, kTextCapacity - length, integral);
    out[length++] = '.';
    out[length] = '\0';
    // When the sign, the integer digits and the dot already take 8 characters, no fraction follows
    // and the trailing dot stays.
    if (length > kTextDigits - 1) {
        return;
    }

    const int digits = kTextDigits - length;
    const double digitScale = std::pow(10.0, digits);
    double fractionDigits = std::trunc((magnitude - integral) * digitScale);
    if (fractionDigits > digitScale - 1.0) {
        fractionDigits = digitScale - 1.0;
    }
    std::snprintf(out + length, kTextCapacity - length, "%0*llu", digits, static_cast<unsigned long long>(fractionDigits));
    // The fraction digits are zero-padded to fill 8 characters and then cut to the requested
    // decimals; 0 decimals also removes the dot.
    if (decimals <= 0) {
        out[length - 1] = '\0';
    } else if (decimals < digits) {
        out[length + decimals] = '\0';
    }
}

void gainToDecibelText(int32_t decimals, char* out, float gain) {
    if (gain <= 0.0f) {
        writeText(out, "-oo");
        return;
    }
    // Each doubling of gain adds 6 dB: gain 2 gives 6.0 and gain 0.5 gives -6.0.
    const float decibels = std::log10(gain) * 6.0f / 0.3010299956639812f;
    floatToText(decimals, out, decibels);
}

void formatFrequency(char* out, double hertz) {
    if (hertz < 1000.0) {
        int decimals = 0;
        if (hertz < 0.2) {
            decimals = 3;
        } else if (hertz < 1.0) {
            decimals = 2;
        } else if (hertz < 10.0) {
            decimals = 1;
        }
        floatToText(decimals, out, static_cast<float>(hertz));
        std::strcat(out, "Hz");
        return;
    }
    // For example, 2600 Hz gives "2.60kHz" and 12000 Hz gives "12.0kHz".
    const int decimals = hertz < 10000.0 ? 2 : 1;
    floatToText(decimals, out, static_cast<float>(hertz * 0.001));
    std::strcat(out, "kHz");
}

double interpolateTable(const double table[7], double value) {
    double v = value;
    if (v > 1.0) {
        v = 1.0;
    }
    if (!(v >= 0.0)) {  // also maps NaN to the first entry
        v = 0.0;
    }
    const double position = v * 6.0;
    const int index = static_cast<int>(position);
    const double fraction = position - index;
    // A value of 1 gives position 6, and returning here keeps index + 1 inside the table. A value
    // of 0.25 gives position 1.5, halfway between entries 1 and 2.
    if (index > 5) {
        return table[6];
    }
    return (1.0 - fraction) * table[index] + fraction * table[index + 1];
}
