#pragma once
// The print preview on the main window, drawn by the marking view after every option change of the
// print dialog: the layout of the endless web or the sheets as the output flags mark it, then the
// marking texts. The program's preview calls the marking view; tests record the calls.

#include <memory>

namespace PrintProject {

class PrintPreview {
public:
    virtual ~PrintPreview() = default;
    virtual void ShowEndlessOutput(bool showSeparators, bool separatorsAsPoints);
    virtual void ShowEndlessMarkingOutput();
    virtual void ShowSheetOutput();
    virtual void ShowSheetMarkingOutput();
};

PrintPreview& Preview();
// nullptr goes back to the marking view.
void InstallPreview(std::shared_ptr<PrintPreview> preview);

} // namespace PrintProject
