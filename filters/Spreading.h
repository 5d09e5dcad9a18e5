#pragma once
// How Contrast and Scattered spread what does not fit: small rules that are
// easy to get subtly wrong, kept apart so they can be checked on their own.
#include <array>

namespace Filters {

// Brings Contrast's curve values into 0..255: a value out of range spills
// half its excess (truncated) into the pixel's other two colours, blue first,
// then green, then red, round after round until all fit.
void SpreadIntoRange(int &blue, int &green, int &red);

// The twelve Stucki shares of an error (8, 4 / 2, 4, 8, 4, 2 / 1, 2, 4, 2, 1
// in 42nds), each truncated toward zero on its own: current row x + 1, x + 2;
// next row x - 2 .. x + 2; the row after x - 2 .. x + 2.
std::array<int, 12> StuckiShares(int error);

} // namespace Filters
