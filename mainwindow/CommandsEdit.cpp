// The handlers of the edit menu's marking, picture, tag, base-plate, element, strip and label
// commands, and of the two layout editors.

#include "mainwindow/CommandHandlers.h"
#include "mainwindow/WindowNeighbours.h"
#include "model/ContentQueries.h"
#include "model/PasteAllMarkings.h"
#include "model/PasteBasePlates.h"
#include "model/PasteStrips.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectCopy.h"
#include "model/ProjectCut.h"
#include "model/ProjectElements.h"
#include "model/ProjectMarkings.h"
#include "model/ProjectState.h"
#include "model/ProjectTags.h"
#include "model/UndoRedo.h"
#include "shell/Messages.h"

#include <string>

namespace MainWindow::Handlers {

namespace {

ViewCalls& View() {
    return *Current().view;
}

// The first tag position's width and height of the label.
std::pair<int32_t, int32_t> FirstTagSize(const LabelRecord& label) {
    // The label needs at least one tag position. The size is the distance between the edges: Left
    // 10 and Right 60 give a width of 50.
    const TagPosition& tag = label.TagPositions.at(0);
    return {tag.Right - tag.Left, tag.Bottom - tag.Top};
}

// Removes the selected marking's picture after its undo step; the closing steps follow.
void RemovePictureWithUndo() {
    // Must come before the deletion, so that the saved state still contains the picture.
    UndoRedo::SaveUndoState("mnuUndoDeletePicture");
    View().DeletePicture();
    ModelNeighbours::Current().ClearHighlighting(true);
    R1();
    M();
}

} // namespace

void NewAll(CommandHost& host, int32_t) {
    host.ClearDisplayedFormat();
    project::NewMarking(FlagTrue);
}

void NewMarking(CommandHost& host, int32_t) {
    host.ClearDisplayedFormat();
    project::NewMarking(FlagFalse);
}

// Strip labels have their own highlighting call. Its result picks the message, and the number of
// selected tags is read after R1 has run.
void HighlightAll(CommandHost& host, int32_t) {
    host.ClearDisplayedFormat();
    const bool selected =
        CurrentLabelRecord().LabelType == "Strip" ? View().HighlightAllStrips() : View().HighlightAll();
    R1();
    Messages::ShowMessageWith(selected ? "msg074" : "msg146", std::to_string(SelectedTagCount));
}

void EditMarking(CommandHost& host, int32_t) {
    // Checked before ClearDisplayedFormat, while the toolbar still shows the format; the result is
    // handed to the editor below.
    const bool versalHeightsValid = host.ValidateVersalHeights();
    host.ClearDisplayedFormat();
    // Saved before the editor opens, so undo leads back to the marking as it was before the edit.
    UndoRedo::SaveUndoState("mnuUndoEditMarking");
    ModelNeighbours::MarkingEditorOptions options;
    options.AddOption = false;
    options.EditOption = true;
    options.VersalHeightsOption = versalHeightsValid;
    ModelNeighbours::Current().ShowMarkingEditor(options);
}

void Copy(CommandHost&, int32_t) {
    bool copied = false;
    // Radial markings have their own pair of copy calls. In both branches the clipboard step comes
    // second, and its result alone sets copied.
    if (RadialMarkingMode != FlagFalse) {
        project::CopyRadialMarkings();
        copied = project::CopyRadialMarkingsToClipboard();
    } else {
        project::CopyMarkings();
        copied = project::CopyMarkingsToClipboard();
    }
    // If the clipboard step fails, the selection stays highlighted; R1 runs either way. R2 doesn't
    // fit here because it would clear the highlighting first.
    if (copied)
        ModelNeighbours::Current().ClearHighlighting(true);
    R1();
}

// Cut and Delete share CutMarkingData; the flag is the only difference between them. The
// base-plate, element, strip and cut-all handlers below follow the same pattern.
void Cut(CommandHost&, int32_t) {
    project::CutMarkingData(FlagTrue);
}

void Delete(CommandHost&, int32_t) {
    project::CutMarkingData(FlagFalse);
}

void InsertPicture(CommandHost&, int32_t) {
    View().AddPicture();
}

void CopyPicture(CommandHost&, int32_t) {
    View().CopyPicture();
}

void PastePicture(CommandHost&, int32_t) {
    View().PastePicture();
}

void CutPicture(CommandHost&, int32_t) {
    // The copy has to be made first, since the next call removes the picture.
    View().CopyPicture();
    RemovePictureWithUndo();
}

void DeletePicture(CommandHost&, int32_t) {
    // The second button is the default, so pressing Enter at once doesn't choose the first one.
    // Nothing is changed or saved for undo unless the question returns true.
    if (Messages::ShowQuestion("msg136", Messages::MbDefaultButton2))
        RemovePictureWithUndo();
}

void RotatePicture(CommandHost&, int32_t) {
    View().RotatePicture();
    // Redraws and lets pending events run, but unlike R1 does not recompute the menu state.
    ModelNeighbours::Current().RefreshView();
    ModelNeighbours::Current().ProcessEvents();
    M();
}

void MirrorPictureX(CommandHost&, int32_t) {
    View().MirrorPicture(true);
}

void MirrorPictureY(CommandHost&, int32_t) {
    View().MirrorPicture(false);
}

void AlignPictureLeft(CommandHost&, int32_t) {
    View().AlignPicture(0);
}

void AlignPictureCenter(CommandHost&, int32_t) {
    // The codes don't follow the menu order: left is 0, right is 1 and center is 2.
    View().AlignPicture(2);
}

void AlignPictureRight(CommandHost&, int32_t) {
    View().AlignPicture(1);
}

void InsertTag(CommandHost&, int32_t) {
    // The shift runs while the tags are still highlighted; the highlighting is cleared only
    // afterwards, the reverse of R2. DeleteTag keeps the same order.
    if (RadialMarkingMode != FlagFalse)
        project::ShiftTagsRadial();
    else
        project::ShiftTags();
    ModelNeighbours::Current().ClearHighlighting(true);
    R1();
}

void DeleteTag(CommandHost&, int32_t) {
    if (RadialMarkingMode != FlagFalse)
        project::DeleteTagRadial();
    else
        project::DeleteTag();
    ModelNeighbours::Current().ClearHighlighting(true);
    R1();
}

void NewBasePlate(CommandHost&, int32_t) {
    ModelNeighbours::Current().ClearHighlighting(true);
    // The project is marked modified and the menu updated only if a base plate was created. The
    // highlighting is gone in either case. NewElement works the same way.
    if (project::NewBasePlate()) {
        M();
        ModelNeighbours::Current().EnableMenuItems();
    }
}

void CopyBasePlate(CommandHost&, int32_t) {
    R2(project::CopyBasePlate);
}

void PasteBasePlate(CommandHost&, int32_t) {
    project::PasteBasePlate(FlagFalse);
}

void PasteBasePlateAsNewProject(CommandHost&, int32_t) {
    project::PasteBasePlate(FlagTrue);
}

void CutBasePlate(CommandHost&, int32_t) {
    project::CutBasePlate(FlagTrue);
}

void DeleteBasePlate(CommandHost&, int32_t) {
    project::CutBasePlate(FlagFalse);
}

void NewElement(CommandHost&, int32_t) {
    ModelNeighbours::Current().ClearHighlighting(true);
    if (project::NewElement(CurrentBasePlateRecord().BasePlateName)) {
        M();
        ModelNeighbours::Current().EnableMenuItems();
    }
}

void CopyElement(CommandHost&, int32_t) {
    R2(project::CopySegment);
}

// The first flag asks for a new project, the second for a new base plate. A new project needs a
// new base plate too, so PasteElementAsNewProject sets both.
void PasteElement(CommandHost&, int32_t) {
    project::PasteSegment(FlagFalse, FlagFalse);
}

void PasteElementAsNewBasePlate(CommandHost&, int32_t) {
    project::PasteSegment(FlagFalse, FlagTrue);
}

void PasteElementAsNewProject(CommandHost&, int32_t) {
    project::PasteSegment(FlagTrue, FlagTrue);
}

void CutElement(CommandHost&, int32_t) {
    project::CutElement(FlagTrue);
}

void DeleteElement(CommandHost&, int32_t) {
    project::CutElement(FlagFalse);
}

void CopyStripe(CommandHost&, int32_t) {
    R2(project::CopyStrip);
}

// The flags stand for new project, new base plate and new element, in that order. A larger target
// includes the smaller ones: a new base plate passes false, true, true.
void PasteStripe(CommandHost&, int32_t) {
    project::PasteStrip(FlagFalse, FlagFalse, FlagFalse);
}

void PasteStripeAsNewElement(CommandHost&, int32_t) {
    project::PasteStrip(FlagFalse, FlagFalse, FlagTrue);
}

void PasteStripeAsNewBasePlate(CommandHost&, int32_t) {
    project::PasteStrip(FlagFalse, FlagTrue, FlagTrue);
}

void PasteStripeAsNewProject(CommandHost&, int32_t) {
    project::PasteStrip(FlagTrue, FlagTrue, FlagTrue);
}

void CutStripe(CommandHost&, int32_t) {
    project::CutStrip(FlagTrue);
}

void DeleteStripe(CommandHost&, int32_t) {
    project::CutStrip(FlagFalse);
}

void CopyAll(CommandHost&, int32_t) {
    project::CopyAll();
    ModelNeighbours::Current().ClearHighlighting(true);
    R1();
}

void PasteAll(CommandHost&, int32_t) {
    project::PasteAll();
}

void CutAll(CommandHost&, int32_t) {
    project::CutAll(FlagTrue);
}

void DeleteAll(CommandHost&, int32_t) {
    project::CutAll(FlagFalse);
}

void LabelLayout(CommandHost&, int32_t) {
    const LabelRecord& label = CurrentLabelRecord();
    // The warning appears only if FindLabel finds the name, and declining it leaves without
    // opening the editor. The second argument is true here and false in StripeLayout.
    if (Common::FindLabel(label.LabelName, true) && !Messages::ShowWarning("msg051"))
        return;
    const auto [width, height] = FirstTagSize(label);
    Current().layout->TagLayout(label.LabelName, label.FrameType, width, height, label.Radius);
}

void PopupLabelLayout(CommandHost& host, int32_t) {
    // The editor can't be opened directly here, because the context menu is still closing.
    host.StartPopupTimer();
}

void StripeLayout(CommandHost&, int32_t) {
    const LabelRecord& label = CurrentLabelRecord();
    if (Common::FindLabel(label.LabelName, false) && !Messages::ShowWarning("msg055"))
        return;
    const auto [width, height] = FirstTagSize(label);
    // Strips go to the catalogue with name and size only; LabelLayout also passes frame type and
    // radius.
    Current().catalogue->StripLayout(label.LabelName, width, height);
}

} // namespace MainWindow::Handlers
