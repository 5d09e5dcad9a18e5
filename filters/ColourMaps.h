#pragma once
// The colour point filters as maps from one pixel's blue, green and red to
// its new ones. The engine runs them over the working picture; replaying a
// stamp's history runs the same maps over a larger rendition of it, so the
// same input colour gives the same output colour at any resolution.
#include "filters/Arithmetic.h"
#include "filters/Spreading.h"

#include <array>
#include <cstdint>

namespace Filters {

using Bgr = std::array<int, 3>;

struct NegativeMap {
    Bgr operator()(const std::uint8_t *s) const { return Bgr{255 - s[0], 255 - s[1], 255 - s[2]}; }
};

struct GrayscaleMap {
    Bgr operator()(const std::uint8_t *s) const
    {
        const int grey = BrightnessTable[s[0] + s[1] + s[2]];
        return Bgr{grey, grey, grey};
    }
};

struct LightDarkMap {
    ToneTable tone;
    explicit LightDarkMap(int percentage)
    {
        const double factor = SinglePrecisionFactor(percentage);
        for (int i = 0; i < 256; ++i)
            tone[i] = Clamp255(RoundHalfEven(factor * i));
    }
    Bgr operator()(const std::uint8_t *s) const { return Bgr{tone[s[0]], tone[s[1]], tone[s[2]]}; }
};

// The curve around the picture's mean brightness; the mean is the working
// picture's, also when the map runs on a larger rendition.
struct ContrastMap {
    ToneTable tone;
    ContrastMap(int percentage, int mean)
    {
        const double factor = SinglePrecisionFactor(percentage);
        for (int k = 0; k < 256; ++k)
            tone[k] = RoundHalfEven(factor * (k - mean) + mean);
    }
    Bgr operator()(const std::uint8_t *s) const
    {
        int b = tone[s[0]], g = tone[s[1]], r = tone[s[2]];
        SpreadIntoRange(b, g, r);
        return Bgr{b, g, r};
    }
};

struct SwapColorsMap {
    int swapNumber;
    Bgr operator()(const std::uint8_t *s) const
    {
        const int B = s[0], G = s[1], R = s[2];
        switch (swapNumber) {         // new blue, green, red
        case 1: return Bgr{G, R, B};  // RGB --> BRG: red = B, green = R, blue = G
        case 2: return Bgr{R, B, G};  // RGB --> GBR: red = G, green = B, blue = R
        case 3: return Bgr{G, B, R};  // RGB --> RBG: red = R, green = B, blue = G
        case 4: return Bgr{R, G, B};  // RGB --> BGR: red = B, green = G, blue = R
        case 5: return Bgr{B, R, G};  // RGB --> GRB: red = G, green = R, blue = B
        default: return Bgr{B, G, R}; // no such swap: the picture stays
        }
    }
};

} // namespace Filters
