#pragma once
// The filter engine of the Edit menu. ApplyFilter copies the picture into two
// pixel buffers, runs the filter the number names and writes the result back
// into the same picture. No widget code: between rows the engine calls a row
// hook, which the program sets to process pending events.
#include <QImage>
#include <functional>

namespace Filters {

// Filter numbers and the filters they name.
enum FilterNumber {
    Sharpen = 1,
    Negative = 2,
    Blur = 3,
    Defuse = 4,
    Edge = 6,
    Contour = 7,
    Grayscale = 12,
    Relief = 13,
    LightDark = 14,
    Pixelize = 15,
    SwapColors = 16,
    Contrast = 17,
    Scattered = 23,
    Aquarel = 24,
    AddNoise = 29,
};

// Runs filter filterNumber on bitmap (Format_RGB32) with parameter. A request
// while a run is going on (from the row hook) is turned away and changes
// nothing. A number that names no filter writes the picture back unchanged.
// The fourth byte of every pixel stays as it was.
void ApplyFilter(int filterNumber, QImage &bitmap, int parameter);

// True while ApplyFilter runs.
bool FilterBusy();

// Called after each row of a filter (and once more after the last row).
// Returns the hook set before.
std::function<void()> setRowHook(std::function<void()> hook);

// The sizes of the source and destination buffers, in bytes.
size_t sourceBufferBytes();
size_t destinationBufferBytes();

// Splits a colour 0x00BBGGRR into red, green and blue.
void SplitRgb(quint32 colour, int &red, int &green, int &blue);

// A colour from red, green and blue bytes, as 0x00BBGGRR.
constexpr quint32 ColorRef(int red, int green, int blue)
{
    return quint32(red) + 256u * quint32(green) + 65536u * quint32(blue);
}

} // namespace Filters
