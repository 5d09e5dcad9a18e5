#pragma once
// The number conventions all filters share: 32-bit integers, division that
// truncates toward zero (C++'s own), floats rounded half to even, colour
// values clamped to 0..255; and the two lookup tables.
#include <array>
#include <cmath>
#include <cstdint>

namespace Filters {

// The nearest integer, an exact half going to the even neighbour.
inline int RoundHalfEven(double value)
{
    return int(std::nearbyint(value)); // the default rounding mode rounds half to even
}

inline int Clamp255(int value)
{
    return value < 0 ? 0 : value > 255 ? 255 : value;
}

// (100 + percentage) / 100 as a single-precision value, the factor of Light,
// Dark and Contrast; products with it are formed in double precision.
inline double SinglePrecisionFactor(int percentage)
{
    return double(float((100 + percentage) / 100.0));
}

// Entry i = i div 3: the brightness of a pixel is the entry at blue + green + red.
// The same for every run, so it is made once, when the program is built.
constexpr std::array<int, 766> BrightnessTable = [] {
    std::array<int, 766> table{};
    for (int i = 0; i < 766; ++i)
        table[i] = i / 3;
    return table;
}();

// A tone curve from an old channel value to a new one; each run makes its own.
using ToneTable = std::array<int, 256>;

} // namespace Filters
