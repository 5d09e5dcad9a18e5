#pragma once
// The Edit menu's filter items, in the order the menu shows them, with the
// filter number and parameter each one runs. The menus, their handlers and
// the filter benchmark all read this one table.
#include <span>

namespace Filters {

// The menu control arrays: "Contrast" (EditConvert 5) holds the
// EditContrastConvert items, "Swap colors" (EditConvert 8) the EditSwap items.
enum class MenuArray { EditConvert, EditContrastConvert, EditSwap };

struct MenuEntry {
    MenuArray array;
    int index;
    const char *caption;
    int filterNumber;
    int parameter;
};

std::span<const MenuEntry> EditMenu();
// The entry of an array's item; nothing for the submenus and unknown indices.
const MenuEntry *findMenuEntry(MenuArray array, int index);

} // namespace Filters
