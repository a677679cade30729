#include "platform/printer/PageBoxes.h"

#include "platform/error/AppError.h"
#include "platform/files/NewFileMode.h"
#include "platform/printer/PrintDoc.h"

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFPageObjectHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace Printer {

namespace {

// A ten-thousandth of a point is far below a printer's dot; whole numbers stay whole.
constexpr int kDecimals = 4;

[[noreturn]] void FailToSetBoxes(const std::string& what) {
    throw AppError(ErrPrinter, "Printer error: " + what);
}

// Plain digits with a decimal point, whatever the user's number format.
std::string Decimal(double value) {
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, kDecimals).ptr;
    return std::string(text, end);
}

QPDFObjectHandle Number(double value) {
    return QPDFObjectHandle::newReal(Decimal(value));
}

void SetPageBox(QPDF& pdf, QPDFPageObjectHelper& page, const PagePoints& size) {
    QPDFObjectHandle object = page.getObjectHandle();
    const QPDFObjectHandle::Rectangle written = page.getMediaBox().getArrayAsRectangle();
    // The writer's drawing runs down from the top of the box it wrote: the same top for the new
    // box is a shift by the difference of the heights.
    const double shift = size.Height - (written.ury - written.lly);
    object.replaceKey("/MediaBox", QPDFObjectHandle::newArray(
                                       {Number(0), Number(0), Number(size.Width), Number(size.Height)}));
    for (const char* box : {"/CropBox", "/BleedBox", "/TrimBox", "/ArtBox"}) {
        object.removeKey(box);
    }
    if (shift != 0) {
        page.addPageContents(QPDFObjectHandle::newStream(&pdf, "1 0 0 1 0 " + Decimal(shift) + " cm\n"),
                             true);
    }
}

} // namespace

void SetPageBoxes(const std::filesystem::path& path, const std::vector<PagePoints>& sizes) {
    std::string temporary = path.string() + ".boxes-XXXXXX";
    const int fd = mkstemp(temporary.data());
    if (fd < 0) {
        FailToSetBoxes("cannot create a file beside " + path.string() + ": " + std::strerror(errno));
    }
    // The file that replaces the PDF gives it the mode of any file the program writes.
    const bool moded = ::fchmod(fd, NewFile::Mode()) == 0;
    const int modeError = errno;
    ::close(fd);
    if (!moded) {
        std::remove(temporary.c_str());
        FailToSetBoxes("cannot set the permissions of " + temporary + ": " + std::strerror(modeError));
    }
    try {
        QPDF pdf;
        pdf.setSuppressWarnings(true);
        pdf.processFile(path.c_str());
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(pdf).getAllPages();
        if (pages.size() != sizes.size()) {
            FailToSetBoxes(path.string() + " holds " + std::to_string(pages.size()) + " pages, not " +
                           std::to_string(sizes.size()));
        }
        for (std::size_t i = 0; i < pages.size(); ++i) {
            SetPageBox(pdf, pages[i], sizes[i]);
        }
        QPDFWriter writer(pdf, temporary.c_str());
        writer.write();
    } catch (const AppError&) {
        std::remove(temporary.c_str());
        throw;
    } catch (const std::exception& e) {
        std::remove(temporary.c_str());
        FailToSetBoxes("cannot set the page sizes of " + path.string() + ": " + e.what());
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string why = std::strerror(errno);
        std::remove(temporary.c_str());
        FailToSetBoxes("cannot replace " + path.string() + ": " + why);
    }
}

} // namespace Printer
