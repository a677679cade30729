#include "printing/PrintPreview.h"

#include "view/Win32ApiLayouts.h"
#include "view/Win32ApiMarkings.h"

namespace PrintProject {

namespace {

std::shared_ptr<PrintPreview>& Installed() {
    static std::shared_ptr<PrintPreview> installed = std::make_shared<PrintPreview>();
    return installed;
}

} // namespace

// The layouts under the output texts are the marking view's endless and sheet views.
void PrintPreview::ShowEndlessOutput(bool, bool) {
    Win32Api::ShowEndless();
}

void PrintPreview::ShowEndlessMarkingOutput() {
    Win32Api::ShowEndlessMarkingOutput();
}

void PrintPreview::ShowSheetOutput() {
    Win32Api::ShowSheet();
}

void PrintPreview::ShowSheetMarkingOutput() {
    Win32Api::ShowSheetMarkingOutput();
}

PrintPreview& Preview() {
    return *Installed();
}

void InstallPreview(std::shared_ptr<PrintPreview> preview) {
    Installed() = preview ? std::move(preview) : std::make_shared<PrintPreview>();
}

} // namespace PrintProject
