#pragma once
// The page boxes of a finished PDF set to the sizes its pages were drawn for. The PDF writer keeps
// page sizes in whole points, so a page of 454 twips (22.7 pt) would come out 23 pt wide; here each
// page's media box becomes its exact size, and its drawing is moved by what the writer's rounded
// height had moved it, so that everything stays where it was drawn from the page's top-left corner.

#include <filesystem>
#include <vector>

namespace Printer {

// A page's size in points (1/72 inch).
struct PagePoints {
    double Width = 0;
    double Height = 0;
};

// Rewrites the PDF at path with the sizes of its pages, in page order, through a temporary file
// beside it that replaces it. AppError(ErrPrinter) when the file cannot be read or written, or its
// page count is not that of sizes; the file is left as it was then.
void SetPageBoxes(const std::filesystem::path& path, const std::vector<PagePoints>& sizes);

} // namespace Printer
