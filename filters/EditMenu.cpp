/*
 * Holds the fixed table that ties each filter item of the Edit menu to a filter number and a
 * parameter. Callers either walk the whole table in menu order or look up one item by its array
 * and index. Nothing is run here; the number and parameter are in the form that the engine takes.
 */
#include "filters/EditMenu.h"

#include "filters/Filters.h"

#include <QtGlobal>
#include <array>

namespace Filters {

namespace {

using enum MenuArray;

// EditConvert 5 and 8 are left out because they open submenus. Items can share a filter and differ
// in the parameter: Dark is LightDark with -4, a factor of 0.96, so 200 becomes 192. The captions
// are only marked for translation, so whoever shows them has to translate them in the context
// "Filters".
constexpr std::array<MenuEntry, 21> Entries{{
    {EditConvert, 0, QT_TRANSLATE_NOOP("Filters", "Grayscale"), Grayscale, 0},
    {EditConvert, 1, QT_TRANSLATE_NOOP("Filters", "Negative"), Negative, 0},
    {EditConvert, 2, QT_TRANSLATE_NOOP("Filters", "Light"), LightDark, 4},
    {EditConvert, 3, QT_TRANSLATE_NOOP("Filters", "Dark"), LightDark, -4},
    {EditConvert, 4, QT_TRANSLATE_NOOP("Filters", "Sharpen"), Sharpen, 10},
    {EditContrastConvert, 1, QT_TRANSLATE_NOOP("Filters", "Positive"), Contrast, 10},
    {EditContrastConvert, 2, QT_TRANSLATE_NOOP("Filters", "Negative"), Contrast, -10},
    {EditConvert, 6, QT_TRANSLATE_NOOP("Filters", "Pixelize"), Pixelize, 3},
    {EditConvert, 7, QT_TRANSLATE_NOOP("Filters", "Reliëf"), Relief, 0},
    {EditSwap, 1, QT_TRANSLATE_NOOP("Filters", "RGB --> BRG"), SwapColors, 1},
    {EditSwap, 2, QT_TRANSLATE_NOOP("Filters", "RGB --> GBR"), SwapColors, 2},
    {EditSwap, 3, QT_TRANSLATE_NOOP("Filters", "RGB --> RBG"), SwapColors, 3},
    {EditSwap, 4, QT_TRANSLATE_NOOP("Filters", "RGB --> BGR"), SwapColors, 4},
    {EditSwap, 5, QT_TRANSLATE_NOOP("Filters", "RGB --> GRB"), SwapColors, 5},
    {EditConvert, 9, QT_TRANSLATE_NOOP("Filters", "Scattered"), Scattered, 15},
    {EditConvert, 10, QT_TRANSLATE_NOOP("Filters", "Blur"), Blur, 0},
    {EditConvert, 11, QT_TRANSLATE_NOOP("Filters", "Aquarel"), Aquarel, 0},
    {EditConvert, 12, QT_TRANSLATE_NOOP("Filters", "Defuse"), Defuse, 6},
    {EditConvert, 13, QT_TRANSLATE_NOOP("Filters", "Add noise"), AddNoise, 50},
    {EditConvert, 14, QT_TRANSLATE_NOOP("Filters", "Edge"), Edge, 1},
    {EditConvert, 15, QT_TRANSLATE_NOOP("Filters", "Contour"), Filters::Contour, int(ColorRef(255, 255, 255))},
}};

} // namespace

std::span<const MenuEntry> EditMenu()
{
    return Entries;
}

// The caption cannot serve as the key, since "Negative" occurs twice with different filters. The
// pointer refers to the static table and stays valid.
const MenuEntry *findMenuEntry(MenuArray array, int index)
{
    for (const MenuEntry &entry : Entries)
        if (entry.array == array && entry.index == index)
            return &entry;
    return nullptr;
}

} // namespace Filters
