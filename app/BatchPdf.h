#pragma once
// "vellora --pdf UIT.pdf [--layout N] ONTWERP": the design's sheet written to
// a PDF as the print window's PDF button writes it, with the design's print
// settings, without a window.
#include "app/CommandLine.h"

namespace BatchPdf {

// 0 when the PDF is written; otherwise 1, with the reason in Dutch on standard error.
int run(const CommandLine::Request &request);

} // namespace BatchPdf
