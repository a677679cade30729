/*
 * Keeps one shared, replaceable preview object whose default methods pass straight on to the
 * marking view in Win32Api. Callers reach it through Preview, and InstallPreview swaps it.
 */
#include "printing/PrintPreview.h"

#include "view/Win32ApiMarkings.h"
#include "view/Win32ApiPreviews.h"

namespace PrintProject {

namespace {

std::shared_ptr<PrintPreview>& InstalledPreview() {
    static std::shared_ptr<PrintPreview> installed = std::make_shared<PrintPreview>();
    return installed;
}

} // namespace

// The previews are the marking view's output previews of the endless web and the sheet.
void PrintPreview::ShowEndlessOutput(bool allTexts, bool asPoints) {
    Win32Api::ShowEndlessOutput(allTexts, asPoints);
}

void PrintPreview::ShowEndlessMarkingOutput() {
    Win32Api::ShowEndlessMarkingOutput();
}

void PrintPreview::ShowSheetOutput() {
    Win32Api::ShowSheetOutput();
}

void PrintPreview::ShowSheetMarkingOutput() {
    Win32Api::ShowSheetMarkingOutput();
}

// The reference lasts only as long as the installed object, so fetch it again after
// InstallPreview.
PrintPreview& Preview() {
    return *InstalledPreview();
}

// Putting a default in place of null keeps the dereference in Preview valid.
void InstallPreview(std::shared_ptr<PrintPreview> preview) {
    InstalledPreview() = preview ? std::move(preview) : std::make_shared<PrintPreview>();
}

} // namespace PrintProject
