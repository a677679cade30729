#pragma once
// The test back-end: every operation that reaches a printer, with its twips arguments, the drawing
// state in force and, for documents and pages, the page set-up. Several documents share one
// recording; a test keeps the recording while the PrintDoc comes and goes.

#include "platform/printer/PrintBackend.h"

#include <QSize>

#include <memory>
#include <string>
#include <vector>

namespace Printer {

struct RecordedOperation {
    // "BeginDocument", "BeginPage", "Line", "Box", "Ellipse", "Arc", "Text", "Picture",
    // "EndDocument", "AbortDocument".
    std::string Name;
    std::vector<double> Args;
    DrawState State;
    PageSetup Page;
    std::string Text;
    QImage Image;
};

struct Recording {
    std::string PrinterName;
    std::vector<RecordedOperation> Operations;

    // The operations of that name, in order.
    std::vector<RecordedOperation> Named(const std::string& name) const;
    int Count(const std::string& name) const;
};

class RecordingBackend : public Backend {
public:
    explicit RecordingBackend(std::shared_ptr<Recording> recording) : recording_(std::move(recording)) {}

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
    void Add(RecordedOperation operation) { recording_->Operations.push_back(std::move(operation)); }
    std::shared_ptr<Recording> recording_;
};

} // namespace Printer
