/*
 * Runs one filter at a time on a picture, through two buffers shared by all runs. ApplyFilter
 * copies the picture into both, RunFilter picks the procedure by number, and the destination is
 * written back. RunFilter itself touches only the run it is handed, so it also works with a
 * caller's own buffers.
 */
#include "filters/Arithmetic.h"
#include "filters/FilterRun.h"
#include "filters/Filters.h"

#include <utility>

namespace Filters {

namespace {

bool busy = false;
PixelBuffer sourceBuffer;
PixelBuffer destinationBuffer;
std::function<void()> rowHook;

} // namespace

void RunFilter(int filterNumber, const FilterRun &run, int parameter)
{
    switch (filterNumber) {
    case Sharpen: FilterSharpen(run, parameter); break;
    case Negative: FilterNegative(run); break;
    case Blur: FilterBlur(run); break;
    case Defuse: FilterDefuse(run, parameter); break;
    case Edge: FilterEdge(run, parameter); break;
    case Contour: FilterContour(run, quint32(parameter)); break;
    case Grayscale: FilterGrayscale(run); break;
    case Relief: FilterRelief(run); break;
    case LightDark: FilterLightDark(run, parameter); break;
    case Pixelize: FilterPixelize(run, parameter); break;
    case SwapColors: FilterSwapColors(run, parameter); break;
    case Contrast: FilterContrast(run, parameter); break;
    case Scattered: FilterScattered(run, parameter); break;
    case Aquarel: FilterAquarel(run); break;
    case AddNoise: FilterAddNoise(run, parameter); break;
    default: break; // names no filter: the picture goes back unchanged
    }
}

void ApplyFilter(int filterNumber, QImage &bitmap, int parameter)
{
    if (busy || bitmap.isNull())
        return;
    // The row hook may process events that ask for another filter; that nested call returns at
    // once and leaves its picture alone. Idle clears the flag and shrinks the buffers however the
    // run ends, even by an exception.
    busy = true;
    struct Idle {
        ~Idle()
        {
            sourceBuffer.shrink();
            destinationBuffer.shrink();
            busy = false;
        }
    } idleAfterwards;

    if (bitmap.format() != QImage::Format_RGB32 && bitmap.format() != QImage::Format_ARGB32)
        bitmap = bitmap.convertToFormat(QImage::Format_RGB32);
    const QSize size = bitmap.size();
    // The destination starts as a copy too, so pixels a filter skips, such as Aquarel's border,
    // keep their old values.
    destinationBuffer.load(bitmap);
    sourceBuffer.load(bitmap);
    const FilterRun run{size.width(), size.height(), sourceBuffer, destinationBuffer, rowHook};
    RunFilter(filterNumber, run, parameter);
    // Whatever was put into the picture meanwhile is overwritten, as long as
    // it is still a picture of the size that was read.
    if (bitmap.size() == size)
        destinationBuffer.storeInto(bitmap);
}

bool FilterBusy()
{
    return busy;
}

// Hands back the previous hook so that the caller can restore it; an empty one switches the calls
// off.
std::function<void()> setRowHook(std::function<void()> hook)
{
    return std::exchange(rowHook, std::move(hook));
}

size_t sourceBufferBytes()
{
    return sourceBuffer.sizeInBytes();
}

size_t destinationBufferBytes()
{
    return destinationBuffer.sizeInBytes();
}

// Red sits in the lowest byte, the reverse of QRgb: 0x102030 gives red 48, green 32, blue 16.
void SplitRgb(quint32 colour, int &red, int &green, int &blue)
{
    red = int(colour & 0xff);
    green = int((colour >> 8) & 0xff);
    blue = int((colour >> 16) & 0xff);
}

} // namespace Filters
