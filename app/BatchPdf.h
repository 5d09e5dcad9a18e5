#pragma once
// "vellora --pdf UIT.pdf [--layout N] ONTWERP": the design's sheet written to
// a PDF as the print window's PDF button writes it, with the design's print
// settings, without a window. "vellora --pdf UIT.pdf [--layout 1-3]
// [--design UIT.vellora] FOTO ...": the sheet of the photos, a stamp of each
// framed for it as the window frames them, filling the positions in order.
#include "app/CommandLine.h"

namespace BatchPdf {

// 0 when the PDF is written; otherwise 1, with the reason in Dutch on standard error.
int run(const CommandLine::Request &request);

} // namespace BatchPdf
