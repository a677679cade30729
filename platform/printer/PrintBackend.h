#pragma once
// The operations a printer back-end carries out once PrintDoc (platform/printer/PrintDoc.h) has
// settled the document's life: when a document begins, when a further page takes effect, and what is
// drawn with which state. Every length is in twips (1440 per inch) from the page's top-left corner,
// y downwards. A back-end raises AppError(ErrPrinter) when its file or spooler fails.

#include <QImage>

#include <cstdint>
#include <string>

namespace Printer {

// Colours are 0x00BBGGRR, as the program stores them.
using Color = uint32_t;

inline constexpr int32_t kPortrait = 1;
inline constexpr int32_t kLandscape = 2;
inline constexpr int32_t kFillSolid = 0;
inline constexpr int32_t kFillTransparent = 1;

// The drawing state in force for one operation.
struct DrawState {
    int32_t DrawWidth = 1; // printer pixels
    int32_t FillStyle = kFillTransparent;
    Color FillColor = 0;
    Color ForeColor = 0;
    std::string FontName;
    double FontSize = 10; // points
    bool operator==(const DrawState&) const = default;
};

// The page a document or a further page takes: orientation, extent in twips, copies.
struct PageSetup {
    int32_t Orientation = kPortrait;
    double Width = 0;
    double Height = 0;
    int32_t Copies = 1;
    bool operator==(const PageSetup&) const = default;
};

class Backend {
public:
    virtual ~Backend() = default;
    // The first page of a new document.
    virtual void BeginDocument(const PageSetup& page) = 0;
    // A further page of the open document.
    virtual void BeginPage(const PageSetup& page) = 0;
    virtual void Line(double x1, double y1, double x2, double y2, const DrawState& state) = 0;
    // Outlined in the fore colour; filled with the fill colour only while the fill style is solid.
    virtual void Box(double x1, double y1, double x2, double y2, const DrawState& state) = 0;
    virtual void Ellipse(double cx, double cy, double rx, double ry, const DrawState& state) = 0;
    // The outline from start to end, radians counter-clockwise from the rightward direction.
    virtual void Arc(double cx, double cy, double rx, double ry, double start, double end,
                     const DrawState& state) = 0;
    // UTF-8 text whose top-left corner is (x, y).
    virtual void Text(double x, double y, const std::string& text, const DrawState& state) = 0;
    // The picture stretched into the rectangle; a negative width or height mirrors it about the
    // rectangle's own edge at x or y.
    virtual void Picture(const QImage& image, double x, double y, double width, double height) = 0;
    // Hands the finished document over (pages drawn, copies and orientation of the document).
    virtual void EndDocument(const PageSetup& page) = 0;
    // Discards the open document: nothing of it remains.
    virtual void AbortDocument() = 0;
};

} // namespace Printer
