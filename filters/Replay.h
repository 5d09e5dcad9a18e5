#pragma once
// Replaying the working picture's filters on a larger rendition of the same
// selection, for sharp printing. The colour point filters give the same
// colour for the same input colour at any size; every other filter keeps its
// size on paper: Pixelize's blocks, the neighbourhoods of Sharpen, Blur,
// Edge, Contour, Reliëf and Aquarel, and the cells of Defuse, Scattered and
// Add noise grow with the rendition. Brought back to the working picture's
// size, a rendition looks like the working picture.
#include <QImage>
#include <cstdint>

namespace Filters {

enum class Replay {
    Exact,       // the same map at any resolution
    BlockScaled, // Pixelize: the block size times the rendition's scale
    Scaled,      // neighbourhoods and cells of the working picture's pixels, times the scale
};

Replay replayOf(int filterNumber);
// Whether the filter draws from the program's random generator (Defuse, Add noise).
bool drawsRandom(int filterNumber);

// The mean brightness Contrast uses, of picture (Format_RGB32).
int MeanBrightness(const QImage &picture);

// Runs filter filterNumber with parameter on picture (Format_RGB32) of scale
// times the working picture's size. mean is the working picture's mean
// brightness when the filter ran there (only Contrast uses it); randomState
// the program's random generator's state then (Defuse and Add noise draw
// from it as they did; 0 when it is not known: a fixed state). No row hook
// and no busy guard: this is not a run of the engine, and runs on any thread.
void ReplayFilter(int filterNumber, int parameter, int mean, std::uint32_t randomState, double scale, QImage &picture);

} // namespace Filters
