/*
 * Maps 16-bit HDR pixels coded with PQ or HLG to 8-bit sRGB. Each HdrToneMap holds a matrix from
 * its source primaries to sRGB, the source's luminance row, and lookup tables that are built once
 * per transfer and shared. mapRow turns each code into linear light through a table: PQ is divided
 * by kReferenceWhite so that 203 becomes 1.0, and HLG gives scene light that sceneToDisplay lifts
 * to display light. It then moves the light into sRGB primaries, compresses values above the knee
 * by one factor for all three channels, and encodes the result through the second table.
 */
#include "image/color/HdrToneMap.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

constexpr double kReferenceWhite = 203.0;
constexpr double kPqPeak = 10000.0;
constexpr double kHlgPeak = 1000.0;
constexpr double kHlgSystemGamma = 1.2;
constexpr float kKnee = 0.5f;
constexpr int kSignalSteps = 65536;
constexpr int kLightSteps = 65536;

// SMPTE ST 2084: the signal to absolute luminance.
double pqToLight(double signal)
{
    constexpr double m1 = 2610.0 / 16384.0;
    constexpr double m2 = 2523.0 / 4096.0 * 128.0;
    constexpr double c1 = 3424.0 / 4096.0;
    constexpr double c2 = 2413.0 / 4096.0 * 32.0;
    constexpr double c3 = 2392.0 / 4096.0 * 32.0;
    // Signal 0 would give p − c1 < 0, which is clamped to 0. At signal 1, p − c1 equals c2 − c3,
    // so the result is exactly kPqPeak.
    const double p = std::pow(signal, 1.0 / m2);
    return kPqPeak * std::pow(std::max(p - c1, 0.0) / (c2 - c3 * p), 1.0 / m1);
}

// ARIB STD-B67: the signal to scene light, 0 to 1.
double hlgToScene(double signal)
{
    constexpr double a = 0.17883277;
    constexpr double b = 1.0 - 4.0 * a;
    const double c = 0.5 - a * std::log(4.0 * a);
    // The lower half follows a square law, so signal 0.5 gives 0.25 / 3 = 1/12. The upper half
    // continues logarithmically to about 1 at signal 1.
    if (signal <= 0.5)
        return signal * signal / 3.0;
    return (std::exp((signal - c) / a) + b) / 12.0;
}

double srgbEncoded(double linear)
{
    // The linear segment near black; above it the power curve takes 1.0 to 1.0.
    if (linear <= 0.0031308)
        return 12.92 * linear;
    return 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

Matrix inverse(const Matrix& m)
{
    // Determinant by cofactor expansion along the first row.
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1])
        - m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) + m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    Matrix r{};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
            // Cyclic indices give signed cofactors with no explicit sign. Writing the cofactor of
            // m[j][i] into r[i][j] transposes the result, giving the adjugate, which is divided by
            // det.
            const int i1 = (j + 1) % 3, i2 = (j + 2) % 3, j1 = (i + 1) % 3, j2 = (i + 2) % 3;
            r[size_t(i)][size_t(j)] = (m[size_t(i1)][size_t(j1)] * m[size_t(i2)][size_t(j2)]
                                       - m[size_t(i1)][size_t(j2)] * m[size_t(i2)][size_t(j1)])
                / det;
        }
    }
    return r;
}

Matrix product(const Matrix& a, const Matrix& b)
{
    Matrix r{};
    for (size_t i = 0; i < 3; ++i)
        for (size_t j = 0; j < 3; ++j)
            for (size_t k = 0; k < 3; ++k)
                r[i][j] += a[i][k] * b[k][j];
    return r;
}

std::array<double, 3> xyzOf(double x, double y)
{
    // The XYZ of a chromaticity scaled so that Y = 1.
    return {x / y, 1.0, (1.0 - x - y) / y};
}

// Linear RGB in these primaries to CIE XYZ, the white point at Y = 1.
Matrix rgbToXyz(const Chromaticities& c)
{
    const std::array<std::array<double, 3>, 3> primaries{xyzOf(c.redX, c.redY), xyzOf(c.greenX, c.greenY),
                                                         xyzOf(c.blueX, c.blueY)};
    // The columns are each primary's XYZ. The scales solve columns · S = white, so R = G = B = 1
    // lands exactly on the white point; for sRGB, row 1 comes out near 0.2126, 0.7152, 0.0722.
    Matrix columns{};
    for (size_t row = 0; row < 3; ++row)
        for (size_t col = 0; col < 3; ++col)
            columns[row][col] = primaries[col][row];
    const std::array<double, 3> white = xyzOf(c.whiteX, c.whiteY);
    const Matrix solve = inverse(columns);
    Matrix m{};
    for (size_t col = 0; col < 3; ++col) {
        const double scale = solve[col][0] * white[0] + solve[col][1] * white[1] + solve[col][2] * white[2];
        for (size_t row = 0; row < 3; ++row)
            m[row][col] = columns[row][col] * scale;
    }
    return m;
}

constexpr Chromaticities kSrgb{0.64, 0.33, 0.30, 0.60, 0.15, 0.06, 0.3127, 0.3290};

// Leaves the knee at 0.5 with slope 1 and approaches 1 without reaching it: x = 1 gives 0.75 and x
// = 3 gives about 0.917.
float rolledOff(float x)
{
    const float t = x - kKnee;
    return kKnee + (1.0f - kKnee) * t / (t + 1.0f - kKnee);
}

} // namespace

// The signal's light by 16-bit code (PQ: display light over the reference white; HLG: scene
// light), and sRGB's encoding of linear light from 0 to 1.
struct HdrToneMap::Tables {
    std::vector<float> light;
    std::vector<uchar> encoded;
};

namespace {

std::shared_ptr<const HdrToneMap::Tables> makeTables(HdrTransfer transfer)
{
    auto tables = std::make_shared<HdrToneMap::Tables>();
    tables->light.resize(kSignalSteps);
    for (int code = 0; code < kSignalSteps; ++code) {
        // Code 65535 is signal 1.0. For PQ that is 10000 / 203, about 49.3 times the reference
        // white.
        const double signal = double(code) / (kSignalSteps - 1);
        tables->light[size_t(code)] =
            float(transfer == HdrTransfer::Pq ? pqToLight(signal) / kReferenceWhite : hlgToScene(signal));
    }
    tables->encoded.resize(kLightSteps);
    for (int step = 0; step < kLightSteps; ++step)
        tables->encoded[size_t(step)] = uchar(std::nearbyint(255.0 * srgbEncoded(double(step) / (kLightSteps - 1))));
    return tables;
}

std::shared_ptr<const HdrToneMap::Tables> tablesFor(HdrTransfer transfer)
{
    // Function-local statics, so both tables are built on the first call, whichever transfer is
    // asked for, and every map shares them.
    static const std::shared_ptr<const HdrToneMap::Tables> pq = makeTables(HdrTransfer::Pq);
    static const std::shared_ptr<const HdrToneMap::Tables> hlg = makeTables(HdrTransfer::Hlg);
    return transfer == HdrTransfer::Pq ? pq : hlg;
}

uint encodedChannel(const HdrToneMap::Tables& tables, float linear)
{
    // Clamped to 0–1, then rounded to the nearest of the 65536 steps.
    const int step = int(std::nearbyint(std::clamp(linear, 0.0f, 1.0f) * float(kLightSteps - 1)));
    return tables.encoded[size_t(step)];
}

} // namespace

std::optional<HdrTransfer> hdrTransferOfCicp(int transfer)
{
    // CICP transfer code 16 is PQ and 18 is HLG; every other code is not HDR here.
    if (transfer == 16)
        return HdrTransfer::Pq;
    if (transfer == 18)
        return HdrTransfer::Hlg;
    return std::nullopt;
}

HdrToneMap::HdrToneMap(HdrTransfer transfer, const Chromaticities& primaries)
    : transfer_(transfer)
    , tables_(tablesFor(transfer))
{
    const Matrix source = rgbToXyz(primaries);
    // From source primaries to XYZ, then to sRGB primaries. luminance_ keeps the source's Y row
    // for HLG's system gamma.
    const Matrix toSrgb = product(inverse(rgbToXyz(kSrgb)), source);
    for (size_t row = 0; row < 3; ++row) {
        for (size_t col = 0; col < 3; ++col)
            toSrgb_[row][col] = float(toSrgb[row][col]);
        luminance_[row] = float(source[1][row]);
    }
}

// HLG's system gamma (BT.2100): display light = peak · Ys^(γ - 1) · scene light.
std::array<float, 3> HdrToneMap::sceneToDisplay(std::array<float, 3> light) const
{
    const float ys = luminance_[0] * light[0] + luminance_[1] * light[1] + luminance_[2] * light[2];
    if (ys <= 0.0f)
        return {0.0f, 0.0f, 0.0f};
    // For scene luminance 1 the scale is 1000/203 · 1^0.2, about 4.93, so scene white is shown at
    // the HLG peak before the roll-off.
    const float scale = float(kHlgPeak / kReferenceWhite) * std::pow(ys, float(kHlgSystemGamma - 1.0));
    return {light[0] * scale, light[1] * scale, light[2] * scale};
}

void HdrToneMap::mapRow(const quint16* rgba, QRgb* out, qsizetype count) const
{
    const Tables& tables = *tables_;
    for (qsizetype x = 0; x < count; ++x, rgba += 4) {
        // The input is interleaved 16-bit R, G, B, A, and each colour code indexes the light table
        // directly.
        std::array<float, 3> light{tables.light[rgba[0]], tables.light[rgba[1]], tables.light[rgba[2]]};
        if (transfer_ == HdrTransfer::Hlg)
            light = sceneToDisplay(light);
        std::array<float, 3> srgb{};
        for (size_t row = 0; row < 3; ++row)
            srgb[row] =
                std::max(0.0f, toSrgb_[row][0] * light[0] + toSrgb_[row][1] * light[1] + toSrgb_[row][2] * light[2]);
        const float largest = std::max({srgb[0], srgb[1], srgb[2]});
        // The largest channel sets one factor for all three, which keeps the hue. For (2, 1, 0.5):
        // rolledOff(2) = 0.875, the factor is 0.4375, and the result is (0.875, 0.4375, 0.21875).
        if (largest > kKnee) {
            const float scale = rolledOff(largest) / largest;
            for (float& channel : srgb)
                channel *= scale;
        }
        // Rounds 16-bit alpha to 8 bits: 65535 gives 255 and 32768 gives 128.
        const uint alpha = (uint(rgba[3]) * 255 + 32767) / 65535;
        out[x] = qRgba(int(encodedChannel(tables, srgb[0])), int(encodedChannel(tables, srgb[1])),
                       int(encodedChannel(tables, srgb[2])), int(alpha));
    }
}
