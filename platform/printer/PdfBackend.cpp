/*
 * Draws a document into a temporary PDF and passes the finished file to a delivery, which either
 * links it into a folder under a numbered name or spools it to a CUPS queue. BeginDocument creates
 * the file, writer and painter, and the drawing calls need such an open document. The painter is
 * scaled so that coordinates, pen widths and font sizes are all in twips. The size of each page
 * begun is recorded, and EndDocument uses that list to correct the page boxes before the delivery
 * runs. Discard is the common way out for failed and abandoned documents.
 */
#include "platform/printer/PdfBackend.h"

#include "platform/error/AppError.h"
#include "platform/printer/CupsPageSize.h"
#include "platform/printer/PageBoxes.h"
#include "platform/printer/PrintDoc.h"

#include <QFile>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>

#include <cups/cups.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <numbers>
#include <unistd.h>

namespace Printer {

namespace {

constexpr double kTwipsPerPoint = 20;

[[noreturn]] void Fail(const std::string& what) {
    throw AppError(ErrPrinter, "Printer error: " + what);
}

// Red is in the low byte: 0x000000FF is pure red, 0x00FF0000 pure blue.
QColor ColorOf(Color color) {
    return QColor(static_cast<int>(color & 0xFF), static_cast<int>((color >> 8) & 0xFF),
                  static_cast<int>((color >> 16) & 0xFF));
}

// Qt wants the page size upright and the turn given separately. A page of 16838 by 11906 twips
// becomes 595.3 by 841.9 points with Landscape, which swaps the sides back.
QPageLayout LayoutOf(const PageSetup& page) {
    const bool wide = page.Width > page.Height;
    const QSizeF portrait(std::min(page.Width, page.Height) / kTwipsPerPoint,
                          std::max(page.Width, page.Height) / kTwipsPerPoint);
    return QPageLayout(QPageSize(portrait, QPageSize::Point, QString(), QPageSize::ExactMatch),
                       wide ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF());
}

PagePoints PointsOf(const PageSetup& page) {
    return {page.Width / kTwipsPerPoint, page.Height / kTwipsPerPoint};
}

QPen PenOf(const DrawState& state) {
    QPen pen(ColorOf(state.ForeColor), state.DrawWidth * kTwipsPerPixel, Qt::SolidLine, Qt::RoundCap,
             Qt::RoundJoin);
    return pen;
}

// False when the queue lists its document formats and PDF is not among them.
bool TakesPdf(const std::string& queue) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, queue.c_str(), nullptr);
    // An unknown queue counts as taking PDF, as does one whose details cannot be had: no raw
    // option is added, and cupsPrintFile reports any failure.
    if (dest == nullptr) {
        return true;
    }
    bool pdf = true;
    if (cups_dinfo_t* info = cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest)) {
        pdf = cupsFindDestSupported(CUPS_HTTP_DEFAULT, dest, info, "document-format") == nullptr ||
              cupsCheckDestSupported(CUPS_HTTP_DEFAULT, dest, info, "document-format", "application/pdf");
        cupsFreeDestInfo(info);
    }
    cupsFreeDests(1, dest);
    return pdf;
}

} // namespace

// The painter draws on the writer and the writer writes to the file. Members are destroyed in
// reverse order, so the declarations must keep file, writer, painter in this sequence.
struct PdfBackend::Document {
    std::filesystem::path path;
    QFile file;
    std::unique_ptr<QPdfWriter> writer;
    QPainter painter;
    std::vector<PagePoints> pages; // the size of each page begun

    void Prepare(const DrawState& state, bool fill) {
        painter.setPen(PenOf(state));
        painter.setBrush(fill && state.FillStyle == kFillSolid ? QBrush(ColorOf(state.FillColor))
                                                               : Qt::NoBrush);
    }
    // The painter counts twips.
    void Scale() {
        // Scale runs again for every page, so the old transform is dropped first; otherwise the
        // factors would multiply. At 600 dots per inch, 1440 twips come to 600 dots.
        painter.resetTransform();
        painter.scale(kDotsPerInch / kTwipsPerInch, kDotsPerInch / kTwipsPerInch);
    }
    // Takes the document apart from the painter down to the file, at whatever stage it is, then
    // removes the file. A failed removal is ignored, so the caller's own error is the one
    // reported.
    void Discard() {
        if (painter.isActive()) {
            painter.end();
        }
        writer.reset();
        file.close();
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
};

PdfBackend::PdfBackend(std::filesystem::path temporaryFolder, Delivery delivery)
    : temporaryFolder_(std::move(temporaryFolder)), delivery_(std::move(delivery)) {}

PdfBackend::~PdfBackend() {
    if (document_) {
        document_->Discard();
    }
}

// The new document is built in a local and becomes document_ only when everything has succeeded,
// so a failure leaves no document open. One still open from before is discarded first.
void PdfBackend::BeginDocument(const PageSetup& page) {
    if (document_) {
        document_->Discard();
        document_.reset();
    }
    auto document = std::make_unique<Document>();
    std::string pattern = (temporaryFolder_ / ".norvane-print-XXXXXX").string();
    // mkstemp replaces the X's in place, so pattern holds the real path afterwards.
    const int fd = mkstemp(pattern.data());
    if (fd < 0) {
        Fail("cannot create a file in " + temporaryFolder_.string() + ": " + std::strerror(errno));
    }
    document->path = pattern;
    if (!document->file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        document->Discard();
        Fail("cannot write " + pattern);
    }
    document->writer = std::make_unique<QPdfWriter>(&document->file);
    document->writer->setResolution(static_cast<int>(kDotsPerInch));
    document->writer->setCreator("norvane");
    // The layout must be set before the painter begins, because that starts the first page.
    document->writer->setPageLayout(LayoutOf(page));
    if (!document->painter.begin(document->writer.get())) {
        document->Discard();
        Fail("cannot begin the document in " + pattern);
    }
    document->painter.setRenderHint(QPainter::LosslessImageRendering, true);
    document->painter.setRenderHint(QPainter::Antialiasing, false);
    document->Scale();
    document->pages.push_back(PointsOf(page));
    document_ = std::move(document);
}

void PdfBackend::BeginPage(const PageSetup& page) {
    // A new layout applies from the next page on, so it is set before newPage. The size is
    // recorded only once the page exists, which keeps the list in step with the pages of the PDF.
    document_->writer->setPageLayout(LayoutOf(page));
    if (!document_->writer->newPage()) {
        Fail("cannot begin a page");
    }
    document_->Scale();
    document_->pages.push_back(PointsOf(page));
}

void PdfBackend::Line(double x1, double y1, double x2, double y2, const DrawState& state) {
    document_->Prepare(state, false);
    document_->painter.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PdfBackend::Box(double x1, double y1, double x2, double y2, const DrawState& state) {
    document_->Prepare(state, true);
    // The corners may come in any order: (300, 200) and (100, 50) give a rectangle at (100, 50),
    // 200 wide and 150 high.
    document_->painter.drawRect(QRectF(QPointF(x1, y1), QPointF(x2, y2)).normalized());
}

void PdfBackend::Ellipse(double cx, double cy, double rx, double ry, const DrawState& state) {
    document_->Prepare(state, true);
    document_->painter.drawEllipse(QPointF(cx, cy), rx, ry);
}

void PdfBackend::Arc(double cx, double cy, double rx, double ry, double start, double end,
                     const DrawState& state) {
    document_->Prepare(state, false);
    double span = end - start;
    // The arc runs counter-clockwise, and Qt would draw a negative span clockwise. From 270 to 90
    // degrees the span is -180, which becomes 180, or 2880 sixteenths of a degree. Equal angles
    // give the full ellipse.
    while (span <= 0) {
        span += 2 * std::numbers::pi;
    }
    const auto sixteenths = [](double radians) {
        return static_cast<int>(std::lround(radians * 180 / std::numbers::pi * 16));
    };
    document_->painter.drawArc(QRectF(cx - rx, cy - ry, 2 * rx, 2 * ry), sixteenths(start), sixteenths(span));
}

void PdfBackend::Text(double x, double y, const std::string& text, const DrawState& state) {
    QFont font(QString::fromStdString(state.FontName));
    // One painter unit is a twip, so the pixel size is the point size times 20: 10 points become
    // 200. Qt does not accept a size below 1.
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(state.FontSize * kTwipsPerPoint))));
    document_->painter.setFont(font);
    document_->painter.setPen(ColorOf(state.ForeColor));
    // drawText places the baseline, so the ascent is added to put the top of the text at y. The
    // metrics are taken for the writer's resolution.
    const QFontMetricsF metrics(font, document_->writer.get());
    document_->painter.drawText(QPointF(x, y + metrics.ascent()), QString::fromStdString(text));
}

void PdfBackend::Picture(const QImage& image, double x, double y, double width, double height) {
    if (image.isNull() || width == 0 || height == 0) {
        return;
    }
    const QImage placed = image.mirrored(width < 0, height < 0);
    // With x at 1000 and a width of -400, the mirrored picture covers 600 to 1000.
    const QRectF target = QRectF(x, y, width, height).normalized();
    document_->painter.drawImage(target, placed);
}

void PdfBackend::EndDocument(const PageSetup& page) {
    // document_ is empty from here on, whatever fails below, so a later BeginDocument starts
    // afresh.
    std::unique_ptr<Document> document = std::move(document_);
    // The painter has to end and the writer go before the file is checked, since they still write
    // the rest of the PDF. The flush is explicit because close() does not report a failed one.
    document->painter.end();
    document->writer.reset();
    const bool written = document->file.error() == QFileDevice::NoError && document->file.flush();
    document->file.close();
    if (!written) {
        document->Discard();
        Fail("cannot write " + document->path.string());
    }
    try {
        // The boxes are set first, because the delivery may move or remove the file.
        SetPageBoxes(document->path, document->pages);
        delivery_({document->path, static_cast<int32_t>(document->pages.size()), page});
    } catch (...) {
        document->Discard();
        throw;
    }
}

void PdfBackend::AbortDocument() {
    if (document_) {
        document_->Discard();
        document_.reset();
    }
}

// A hard link cannot cross file systems, so the folder must be on the same one as the temporary
// file. Counting starts at 1 for every document and takes the first free number: beside
// job-0001.pdf and job-0002.pdf it stores job-0003.pdf.
Delivery FolderDelivery(std::filesystem::path folder) {
    return [folder](const FinishedDocument& document) {
        // link() refuses an existing name: no earlier job is ever overwritten.
        std::string name;
        for (int number = 1;; ++number) {
            char buffer[32];
            std::snprintf(buffer, sizeof buffer, "job-%04d.pdf", number);
            name = buffer;
            if (::link(document.File.c_str(), (folder / name).c_str()) == 0) {
                break;
            }
            // Only a name already taken leads to the next number; any other error would repeat for
            // every name.
            if (errno != EEXIST) {
                Fail("cannot store " + (folder / name).string() + ": " + std::strerror(errno));
            }
        }
        ::unlink(document.File.c_str());
        std::ofstream log(folder / "jobs.log", std::ios::app);
        log << name << " pages=" << document.Pages << " copies=" << document.Page.Copies
            << " orientation=" << document.Page.Orientation << '\n';
        // The stream buffers, so a write error may show only after the flush.
        log.flush();
        if (!log) {
            Fail("cannot write " + (folder / "jobs.log").string());
        }
    };
}

Delivery CupsDelivery(std::string queue) {
    return [queue](const FinishedDocument& document) {
        cups_option_t* options = nullptr;
        // Each call returns the new number of options and may move the array, so count and options
        // are passed on together.
        int count = cupsAddOption("copies", std::to_string(document.Page.Copies).c_str(), 0, &options);
        for (const auto& [name, value] : CupsPageOptions(document.Page)) {
            count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
        }
        if (!TakesPdf(queue)) {
            // A queue that takes raw data only hands the document to its device as it stands.
            count = cupsAddOption("raw", "true", count, &options);
        }
        const int job = cupsPrintFile(queue.c_str(), document.File.c_str(), "norvane", count, options);
        cupsFreeOptions(count, options);
        std::error_code ignored;
        std::filesystem::remove(document.File, ignored);
        // Job number 0 means failure. The file has been removed by then in either case.
        if (job == 0) {
            Fail("the queue " + queue + " refused the document: " + cupsLastErrorString());
        }
    };
}

} // namespace Printer
