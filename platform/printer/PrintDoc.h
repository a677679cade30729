#pragma once
// The printer object of the program: one document at a time on the current printer, drawn in twips
// (1440 per inch, 567 per centimetre) from the page's top-left corner, y downwards.
//
// Document life:
// - A document begins with the first drawing or new page, never with a setting. End with nothing
//   drawn produces nothing. A drawing after End or Abort begins the next document.
// - Page breaks are lazy: NewPage takes effect at the next drawing or new page, so End right after a
//   break adds no blank page, while an empty page between two breaks stays.
// - Orientation, page width and copies are read when a document or page begins.
//
// A printer pixel is 2.4 twips on every printer (600 dots per inch). The page keeps the printer's
// paper; landscape turns it, and a set width changes the horizontal extent only.
//
// Errors: AppError(ErrInvalidPropertyValue) for a page width of 0 or less, an orientation other than
// 1 or 2 or copies below 1; AppError(ErrPrinter) from the back-end when its file or spooler fails.

#include "platform/printer/PrintBackend.h"

#include <memory>
#include <optional>
#include <string>

namespace Printer {

inline constexpr int32_t ErrInvalidPropertyValue = 380;
inline constexpr int32_t ErrPrinter = 482;

inline constexpr double kTwipsPerInch = 1440;
inline constexpr double kDotsPerInch = 600;
inline constexpr double kTwipsPerPixel = kTwipsPerInch / kDotsPerInch;

class PrintDoc {
public:
    // paperWidth and paperHeight: the printer's paper in portrait, twips.
    PrintDoc(std::unique_ptr<Backend> backend, double paperWidth, double paperHeight);
    ~PrintDoc(); // an open document is aborted
    PrintDoc(const PrintDoc&) = delete;
    PrintDoc& operator=(const PrintDoc&) = delete;

    // 1 portrait, 2 landscape; a change returns the page to the paper's width.
    void SetOrientation(int32_t orientation);
    int32_t Orientation() const { return orientation_; }
    void SetCopies(int32_t copies);
    int32_t Copies() const { return copies_; }
    // The page's horizontal extent in twips; the vertical stays the paper's.
    void SetWidth(double twips);
    double Width() const;
    double Height() const;
    double TwipsPerPixelX() const { return kTwipsPerPixel; }
    double TwipsPerPixelY() const { return kTwipsPerPixel; }

    void SetDrawWidth(int32_t pixels);
    int32_t DrawWidth() const { return state_.DrawWidth; }
    void SetFillStyle(int32_t style) { state_.FillStyle = style; }
    int32_t FillStyle() const { return state_.FillStyle; }
    void SetFillColor(Color color) { state_.FillColor = color; }
    void SetForeColor(Color color) { state_.ForeColor = color; }
    Color ForeColor() const { return state_.ForeColor; }
    void SetFontName(const std::string& name) { state_.FontName = name; }
    void SetFontSize(double points) { state_.FontSize = points; }
    const DrawState& State() const { return state_; }

    void SetCurrentX(double twips) { currentX_ = twips; }
    void SetCurrentY(double twips) { currentY_ = twips; }
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }
    // Writes UTF-8 text with its top-left corner at the current position, which stays.
    void Print(const std::string& text);

    void PaintPicture(const QImage& image, double x, double y, double width, double height);
    void Line(double x1, double y1, double x2, double y2);
    // Filled with the fill colour only while the fill style is solid.
    void Box(double x1, double y1, double x2, double y2);
    void Circle(double cx, double cy, double radius);
    // Half-axes: rx horizontal, ry vertical.
    void Ellipse(double cx, double cy, double rx, double ry);
    void Arc(double cx, double cy, double rx, double ry, double start, double end);

    void NewPage();
    void EndDoc();
    void KillDoc();
    bool DocumentOpen() const { return open_; }

private:
    PageSetup Setup() const;
    // Begins the document or the pending page before a drawing.
    void Prepare();

    std::unique_ptr<Backend> backend_;
    double paperWidth_;
    double paperHeight_;
    int32_t orientation_ = kPortrait;
    int32_t copies_ = 1;
    std::optional<double> width_;
    DrawState state_;
    double currentX_ = 0;
    double currentY_ = 0;
    bool open_ = false;
    bool pendingPage_ = false;
};

} // namespace Printer
