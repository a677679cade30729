#pragma once
// The real back-end: every document becomes a PDF at 600 dots per inch, full page, without margins,
// pictures kept lossless, each page exactly the size it was begun with (PageBoxes.h). It is written into a
// mkstemp file of the folder given and, once finished, handed to the delivery, which files or spools it; an
// aborted or failed document leaves no file.

#include "platform/printer/PrintBackend.h"

#include <filesystem>
#include <functional>
#include <memory>

namespace Printer {

// What a finished document is: the temporary PDF, its page count and the document's set-up. The
// delivery owns the file from then on; it raises AppError(ErrPrinter) when it cannot deliver.
struct FinishedDocument {
    std::filesystem::path File;
    int32_t Pages = 0;
    PageSetup Page;
};
using Delivery = std::function<void(const FinishedDocument&)>;

class PdfBackend : public Backend {
public:
    PdfBackend(std::filesystem::path temporaryFolder, Delivery delivery);
    ~PdfBackend() override;

    void BeginDocument(const PageSetup& page) override;
    void BeginPage(const PageSetup& page) override;
    void Line(double x1, double y1, double x2, double y2, const DrawState& state) override;
    void Box(double x1, double y1, double x2, double y2, const DrawState& state) override;
    void Ellipse(double cx, double cy, double rx, double ry, const DrawState& state) override;
    void Arc(double cx, double cy, double rx, double ry, double start, double end,
             const DrawState& state) override;
    void Text(double x, double y, const std::string& text, const DrawState& state) override;
    void Picture(const QImage& image, double x, double y, double width, double height) override;
    void EndDocument(const PageSetup& page) override;
    void AbortDocument() override;

private:
    struct Document;
    std::filesystem::path temporaryFolder_;
    Delivery delivery_;
    std::unique_ptr<Document> document_;
};

// The delivery of a PDF printer: the document becomes the next numbered "job-NNNN.pdf" of the folder
// and "jobs.log" there gets a line "job-NNNN.pdf pages=P copies=C orientation=O".
Delivery FolderDelivery(std::filesystem::path folder);
// The delivery to a CUPS queue: the PDF printed with cupsPrintFile, "copies" and the options of its
// page size (CupsPageSize.h) as options, then removed. A queue that refuses PDF but takes raw data
// gets the PDF raw.
Delivery CupsDelivery(std::string queue);

} // namespace Printer
