// The three paste commands of marking texts: from the system clipboard, from the internal clipboard
// with the copied formats, and mirrored at a character. A one-tag selection is first widened over the
// following tags so that several texts fill several tags.

#include "mainwindow/CommandHandlers.h"
#include "mainwindow/MenuLists.h"
#include "mainwindow/PasteRules.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ClipboardRecords.h"
#include "model/ClipboardText.h"
#include "model/PasteClipboardText.h"
#include "model/PasteMarkings.h"
#include "model/PasteRadialMarkings.h"
#include "model/ProjectState.h"
#include "platform/clipboard/Clipboard.h"
#include "shell/Messages.h"

namespace MainWindow::Handlers {

namespace {

enum class PasteKind { Clipboard, Internal, Radial };

void WidenSelection(PasteKind kind) {
    ViewCalls& view = *Current().view;
    const LabelRecord& label = CurrentLabelRecord();
    if (kind != PasteKind::Radial && label.LabelType == "Strip") {
        if (kind == PasteKind::Clipboard)
            view.HighlightStripLinesForPaste();
        else
            view.HighlightStripLines();
    } else if (label.HasLayout != FlagFalse) {
        view.HighlightTagLines();
    } else {
        view.HighlightEndlessLines();
    }
}

// The straight paste with the selection widened first when one tag takes several copied markings.
void PasteLinear() {
    if (SelectedTagCount == 1 && MarkingsCopy.Count >= 2) {
        WidenSelection(PasteKind::Internal);
        project::PasteDataLinear(FlagFalse);
    } else {
        project::PasteDataLinear(FlagTrue);
    }
}

void ClosePaste() {
    ModelNeighbours::Current().ClearHighlighting(true);
    ModelNeighbours::Current().RefreshView();
    ModelNeighbours::Current().EnableMenuItems();
    ModelNeighbours::Current().ProcessEvents();
}

} // namespace

void PasteFromClipboard(CommandHost&, int32_t) {
    std::string text;
    Clipboard::RetryBudget budget;
    if (!project::RunClipboardStep(budget, [&text] { return Clipboard::Current().GetText(text); }))
        return;
    if (text.empty()) {
        Messages::ShowMessage("msg098");
        return;
    }
    if (SelectedTagCount == 1) {
        WidenSelection(PasteKind::Clipboard);
        ModelNeighbours::Current().RefreshView();
        ModelNeighbours::Current().ProcessEvents();
    }
    if (RadialMarkingMode != FlagFalse)
        project::PasteRadialMarkingFromClipboard();
    else
        project::PasteMarkingFromClipboard();
    Current().view->SetSegmentHighlightsOff();
    Current().view->ResetHighlighting();
    ModelNeighbours::Current().ResetToolbar();
    ModelNeighbours::Current().RefreshView();
    ModelNeighbours::Current().EnableMenuItems();
    ModelNeighbours::Current().ProcessEvents();
}

void InsertWithParameter(CommandHost&, int32_t) {
    if (RadialMarkingMode != FlagFalse) {
        if (SelectedTagCount == 1 && RadialMarkingsCopy.Count >= 2) {
            WidenSelection(PasteKind::Radial);
            project::PasteRadialMarking(FlagFalse);
        } else {
            project::PasteRadialMarking(FlagTrue);
        }
    } else {
        PasteLinear();
    }
    ClosePaste();
}

void MirrorChars(CommandHost& host, int32_t index) {
    const std::string character = MirrorCharOf(host.ItemCaption("mnuMirrorChars", index));
    {
        // The clipboard keeps the texts as copied, also when the paste fails.
        struct KeepTexts {
            std::vector<MarkingLines> kept = MarkingsCopy.Lines;
            ~KeepTexts() { MarkingsCopy.Lines = std::move(kept); }
        } keep;
        MirrorCopiedLines(MarkingsCopy, character);
        PasteLinear();
    }
    ClosePaste();
}

} // namespace MainWindow::Handlers
