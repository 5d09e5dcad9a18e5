#pragma once
// The sheets that print the tray's stamps (layouts 1 to 3), as a stamp made
// for the tray straight from its photo needs to know them.
#include "stamp/BatchStamp.h"

namespace TraySheets {

// The shapes of every layout's stamp box (what a kept stamp's part must
// print in) and the sizes of the boxes of the sheets of the tray.
BatchStamp::Sheets sheets();

} // namespace TraySheets
