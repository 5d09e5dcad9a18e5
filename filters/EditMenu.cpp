#include "filters/EditMenu.h"

#include "filters/Filters.h"

#include <array>

namespace Filters {

namespace {

using enum MenuArray;

constexpr std::array<MenuEntry, 21> Entries{{
    {EditConvert, 0, "Grayscale", Grayscale, 0},
    {EditConvert, 1, "Negative", Negative, 0},
    {EditConvert, 2, "Light", LightDark, 4},
    {EditConvert, 3, "Dark", LightDark, -4},
    {EditConvert, 4, "Sharpen", Sharpen, 10},
    {EditContrastConvert, 1, "Positive", Contrast, 10},
    {EditContrastConvert, 2, "Negative", Contrast, -10},
    {EditConvert, 6, "Pixelize", Pixelize, 3},
    {EditConvert, 7, "Reliëf", Relief, 0},
    {EditSwap, 1, "RGB --> BRG", SwapColors, 1},
    {EditSwap, 2, "RGB --> GBR", SwapColors, 2},
    {EditSwap, 3, "RGB --> RBG", SwapColors, 3},
    {EditSwap, 4, "RGB --> BGR", SwapColors, 4},
    {EditSwap, 5, "RGB --> GRB", SwapColors, 5},
    {EditConvert, 9, "Scattered", Scattered, 15},
    {EditConvert, 10, "Blur", Blur, 0},
    {EditConvert, 11, "Aquarel", Aquarel, 0},
    {EditConvert, 12, "Defuse", Defuse, 6},
    {EditConvert, 13, "Add noise", AddNoise, 50},
    {EditConvert, 14, "Edge", Edge, 1},
    {EditConvert, 15, "Contour", Filters::Contour, int(ColorRef(255, 255, 255))},
}};

} // namespace

std::span<const MenuEntry> EditMenu()
{
    return Entries;
}

const MenuEntry *findMenuEntry(MenuArray array, int index)
{
    for (const MenuEntry &entry : Entries)
        if (entry.array == array && entry.index == index)
            return &entry;
    return nullptr;
}

} // namespace Filters
