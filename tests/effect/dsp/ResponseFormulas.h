// Expected filter responses computed straight from the design formulas, independent of the
// code under test: biquad coefficients, their frequency response and DFT bins of a signal.
#pragma once

#include <cmath>
#include <complex>
#include <vector>

namespace formulas {

constexpr double kPi = 3.141592653589793;

struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
};

// type: 1 high-pass, 3 low shelf, 4 peak, 5 band-pass, 6 notch, 7 high shelf, 8 low-pass,
// 10 all-pass; Q is corrected toward Nyquist with the exponent of its type.
inline Biquad design(int type, double fs, double f, double q, double gainDb) {
    const double w = 2 * kPi * f / fs;
    const double s = std::sin(w), c = std::cos(w);
    const double A = std::pow(10.0, gainDb / 40);
    double p = 0, share = 0.5001;
    switch (type) {
    case 1: p = 6; break;
    case 3: p = 3.5; break;
    case 4: case 5: case 6: p = 2.8; break;
    case 7: p = 4; break;
    case 8: p = 8; share = 0.50001; break;
    default: break;
    }
    const double qe = type == 10 ? q : q * (1 - std::pow(f / (share * fs), p));
    const double alpha = s / (2 * qe);
    const double S = 2 * std::sqrt(A) * alpha;
    double a0 = 1, a1 = 0, a2 = 0, b0 = 1, b1 = 0, b2 = 0;
    switch (type) {
    case 1: a0 = 1 + alpha; b0 = (1 + c) / 2; b1 = -(1 + c); b2 = b0; a1 = -2 * c; a2 = 1 - alpha; break;
    case 3:
        a0 = (A + 1) + (A - 1) * c + S; b0 = A * ((A + 1) - (A - 1) * c + S);
        b1 = 2 * A * ((A - 1) - (A + 1) * c); b2 = A * ((A + 1) - (A - 1) * c - S);
        a1 = -2 * ((A - 1) + (A + 1) * c); a2 = (A + 1) + (A - 1) * c - S;
        break;
    case 4: a0 = 1 + alpha / A; b0 = 1 + alpha * A; b1 = -2 * c; b2 = 1 - alpha * A; a1 = -2 * c; a2 = 1 - alpha / A; break;
    case 5: a0 = 1 + alpha; b0 = alpha; b1 = 0; b2 = -alpha; a1 = -2 * c; a2 = 1 - alpha; break;
    case 6: a0 = 1 + alpha; b0 = 1; b1 = -2 * c; b2 = 1; a1 = -2 * c; a2 = 1 - alpha; break;
    case 7:
        a0 = (A + 1) - (A - 1) * c + S; b0 = A * ((A + 1) + (A - 1) * c + S);
        b1 = -2 * A * ((A - 1) + (A + 1) * c); b2 = A * ((A + 1) + (A - 1) * c - S);
        a1 = 2 * ((A - 1) - (A + 1) * c); a2 = (A + 1) - (A - 1) * c - S;
        break;
    case 8: a0 = 1 + alpha; b0 = (1 - c) / 2; b1 = 1 - c; b2 = b0; a1 = -2 * c; a2 = 1 - alpha; break;
    case 10: a0 = 1 + alpha; b0 = 1 - alpha; b1 = -2 * c; b2 = 1 + alpha; a1 = -2 * c; a2 = 1 - alpha; break;
    default: break;
    }
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

// H(e^jw) of a biquad; w in radians per sample.
inline std::complex<double> response(const Biquad& b, double w) {
    const std::complex<double> z1 = std::polar(1.0, -w);
    const std::complex<double> z2 = z1 * z1;
    return (b.b0 + b.b1 * z1 + b.b2 * z2) / (1.0 + b.a1 * z1 + b.a2 * z2);
}

// One DFT bin of x at w radians per sample.
inline std::complex<double> dft(const std::vector<double>& x, double w) {
    std::complex<double> sum = 0;
    for (size_t n = 0; n < x.size(); ++n) {
        sum += x[n] * std::polar(1.0, -w * static_cast<double>(n));
    }
    return sum;
}

// The 2x up-sampling kernel: a Blackman-windowed half-band sinc, 127 taps.
inline std::vector<double> halfBandKernel() {
    std::vector<double> h(127);
    h[63] = std::nextafter(1.0, 0.0);
    for (int k = 1; k <= 63; ++k) {
        const double v = std::sin(k * kPi / 2) / (128 * std::sin(k * kPi / 127)) *
                         (0.42 + 0.5 * std::cos(2 * kPi * k / 127) + 0.08 * std::cos(4 * kPi * k / 127));
        h[63 - k] = h[63 + k] = std::fabs(v) < 1e-16 ? 0.0 : 2 * v;
    }
    return h;
}

inline std::complex<double> kernelResponse(const std::vector<double>& h, double w) {
    std::complex<double> sum = 0;
    for (size_t i = 0; i < h.size(); ++i) {
        sum += h[i] * std::polar(1.0, -w * static_cast<double>(i));
    }
    return sum;
}

}  // namespace formulas
