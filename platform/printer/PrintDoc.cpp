/*
 * Keeps the printer's settings and drawing state, and opens documents and pages on the back-end
 * only when something needs them. Each drawing call goes through Prepare, which begins the
 * document or the page that NewPage left pending, with the settings of that moment. EndDoc and
 * KillDoc close the document and do nothing when none is open.
 */
#include "platform/printer/PrintDoc.h"

#include "platform/error/AppError.h"

namespace Printer {

PrintDoc::PrintDoc(std::unique_ptr<Backend> backend, double paperWidth, double paperHeight)
    : backend_(std::move(backend)), paperWidth_(paperWidth), paperHeight_(paperHeight) {}

PrintDoc::~PrintDoc() {
    if (open_) {
        // An exception leaving a destructor would end the program.
        try {
            backend_->AbortDocument();
        } catch (...) {
        }
    }
}

void PrintDoc::SetOrientation(int32_t orientation) {
    if (orientation != kPortrait && orientation != kLandscape) {
        throw AppError(ErrInvalidPropertyValue, "Invalid property value");
    }
    // A width set by hand holds only for its orientation; setting the same orientation again keeps
    // it.
    if (orientation != orientation_) {
        width_.reset();
    }
    orientation_ = orientation;
}

void PrintDoc::SetCopies(int32_t copies) {
    if (copies < 1) {
        throw AppError(ErrInvalidPropertyValue, "Invalid property value");
    }
    copies_ = copies;
}

void PrintDoc::SetWidth(double twips) {
    // Written this way round, the test refuses NaN as well.
    if (!(twips > 0)) {
        throw AppError(ErrInvalidPropertyValue, "Invalid property value");
    }
    width_ = twips;
}

double PrintDoc::Width() const {
    if (width_) {
        return *width_;
    }
    return orientation_ == kLandscape ? paperHeight_ : paperWidth_;
}

double PrintDoc::Height() const {
    return orientation_ == kLandscape ? paperWidth_ : paperHeight_;
}

void PrintDoc::SetDrawWidth(int32_t pixels) {
    if (pixels < 1) {
        throw AppError(ErrInvalidPropertyValue, "Invalid property value");
    }
    state_.DrawWidth = pixels;
}

PageSetup PrintDoc::Setup() const {
    return {orientation_, Width(), Height(), copies_};
}

void PrintDoc::Prepare() {
    if (!open_) {
        backend_->BeginDocument(Setup());
        // Set only after the back-end has succeeded, so a failed begin is tried again by the next
        // drawing call.
        open_ = true;
        pendingPage_ = false;
    } else if (pendingPage_) {
        backend_->BeginPage(Setup());
        pendingPage_ = false;
    }
}

void PrintDoc::Print(const std::string& text) {
    Prepare();
    backend_->Text(currentX_, currentY_, text, state_);
}

void PrintDoc::PaintPicture(const QImage& image, double x, double y, double width, double height) {
    Prepare();
    backend_->Picture(image, x, y, width, height);
}

void PrintDoc::Line(double x1, double y1, double x2, double y2) {
    Prepare();
    backend_->Line(x1, y1, x2, y2, state_);
}

void PrintDoc::Box(double x1, double y1, double x2, double y2) {
    Prepare();
    backend_->Box(x1, y1, x2, y2, state_);
}

void PrintDoc::Circle(double cx, double cy, double radius) {
    Ellipse(cx, cy, radius, radius);
}

void PrintDoc::Ellipse(double cx, double cy, double rx, double ry) {
    Prepare();
    backend_->Ellipse(cx, cy, rx, ry, state_);
}

void PrintDoc::Arc(double cx, double cy, double rx, double ry, double start, double end) {
    Prepare();
    backend_->Arc(cx, cy, rx, ry, start, end, state_);
}

void PrintDoc::NewPage() {
    // Prepare first brings out a page still pending, so two calls in a row leave a blank page
    // between them. A page still pending at EndDoc is never begun.
    Prepare();
    pendingPage_ = true;
}

void PrintDoc::EndDoc() {
    if (!open_) {
        return;
    }
    // Cleared before the hand-over: if that throws, the document still counts as ended and the
    // destructor does not abort it.
    open_ = false;
    pendingPage_ = false;
    // The set-up is taken now, so copies set after the drawing still count for the whole document.
    backend_->EndDocument(Setup());
}

void PrintDoc::KillDoc() {
    if (!open_) {
        return;
    }
    open_ = false;
    pendingPage_ = false;
    backend_->AbortDocument();
}

} // namespace Printer
