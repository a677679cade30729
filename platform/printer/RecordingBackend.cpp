/*
 * Turns each back-end call into one RecordedOperation appended to a recording that the back-end
 * shares with whoever created it. Nothing is drawn and the order of calls is not checked, so the
 * list shows the sequence exactly as it arrived. Named and Count then search that list by
 * operation name.
 */
#include "platform/printer/RecordingBackend.h"

#include <algorithm>

namespace Printer {

std::vector<RecordedOperation> Recording::Named(const std::string& name) const {
    std::vector<RecordedOperation> named;
    // Copies the operations, so the result stays valid when more are recorded.
    std::copy_if(Operations.begin(), Operations.end(), std::back_inserter(named),
                 [&](const RecordedOperation& operation) { return operation.Name == name; });
    return named;
}

int Recording::Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(Operations.begin(), Operations.end(),
                      [&](const RecordedOperation& operation) { return operation.Name == name; }));
}

void RecordingBackend::BeginDocument(const PageSetup& page) {
    // The braces follow the member order Name, Args, State, Page, Text, Image; an empty pair
    // leaves that member at its default.
    Add({"BeginDocument", {}, {}, page, {}, {}});
}

void RecordingBackend::BeginPage(const PageSetup& page) {
    Add({"BeginPage", {}, {}, page, {}, {}});
}

void RecordingBackend::Line(double x1, double y1, double x2, double y2, const DrawState& state) {
    Add({"Line", {x1, y1, x2, y2}, state, {}, {}, {}});
}

void RecordingBackend::Box(double x1, double y1, double x2, double y2, const DrawState& state) {
    Add({"Box", {x1, y1, x2, y2}, state, {}, {}, {}});
}

void RecordingBackend::Ellipse(double cx, double cy, double rx, double ry, const DrawState& state) {
    Add({"Ellipse", {cx, cy, rx, ry}, state, {}, {}, {}});
}

void RecordingBackend::Arc(double cx, double cy, double rx, double ry, double start, double end,
                           const DrawState& state) {
    Add({"Arc", {cx, cy, rx, ry, start, end}, state, {}, {}, {}});
}

void RecordingBackend::Text(double x, double y, const std::string& text, const DrawState& state) {
    Add({"Text", {x, y}, state, {}, text, {}});
}

void RecordingBackend::Picture(const QImage& image, double x, double y, double width, double height) {
    // This call carries no drawing state, so State holds its defaults here.
    Add({"Picture", {x, y, width, height}, {}, {}, {}, image});
}

void RecordingBackend::EndDocument(const PageSetup& page) {
    Add({"EndDocument", {}, {}, page, {}, {}});
}

void RecordingBackend::AbortDocument() {
    Add({"AbortDocument", {}, {}, {}, {}, {}});
}

} // namespace Printer
