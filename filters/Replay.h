#pragma once
// Replaying the working picture's filters on a larger rendition of the same
// selection, for sharp printing. A filter carries over when its look does
// not depend on the resolution: the colour point filters give the same
// colour for the same input colour at any size, and Pixelize does when its
// blocks grow with the rendition. Every other filter would look different,
// so a history that holds one cannot be replayed.
#include <QImage>

namespace Filters {

enum class Replay {
    Exact,       // the same map at any resolution
    BlockScaled, // Pixelize: the block size times the rendition's scale
    Impossible,  // neighbourhood, edge, scatter, noise, aquarel
};

Replay replayOf(int filterNumber);

// The mean brightness Contrast uses, of picture (Format_RGB32).
int MeanBrightness(const QImage &picture);

// Runs filter filterNumber with parameter on picture (Format_RGB32) of scale
// times the working picture's size. mean is the working picture's mean
// brightness when the filter ran there (only Contrast uses it). No row hook
// and no busy guard: this is not a run of the engine. Filters that cannot be
// replayed leave the picture alone.
void ReplayFilter(int filterNumber, int parameter, int mean, double scale, QImage &picture);

} // namespace Filters
