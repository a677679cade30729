#pragma once
// The options that ask a CUPS queue for a document's page size, exactly.
//
// The PDF's pages are drawn as they come out; the queue is told their size and whether the page
// lies wide, never to turn a page that is already drawn as it lies:
// - "media": the size, the short side as width: a standard size's name (iso_a4_210x297mm) where
//   the page is that size to a hundredth of a millimetre, otherwise a custom size in hundredths of a
//   millimetre (custom_8.01x210mm_8.01x210mm);
// - "PageSize": for a custom size also the driver's own form in points to a hundredth
//   (Custom.22.7x595.28), since CUPS turns a custom "media" into whole points for a driver;
// - "landscape": only for a page wider than high.

#include "platform/printer/PrintBackend.h"

#include <string>
#include <utility>
#include <vector>

namespace Printer {

std::vector<std::pair<std::string, std::string>> CupsPageOptions(const PageSetup& page);

} // namespace Printer
