/*
 * Puts pictures on markings and aligns, mirrors, turns, copies and deletes them there. A new
 * placement follows one path: SetLayoutArea takes the area of a marking, LayoutPicture computes
 * the placement in it, and ApplyLayout writes the result to a marking. That result is held between
 * the calls, so their order matters and one layout can go to many markings. Add, paste and delete
 * can reach a whole selection through ForEachSelected, while align, mirror and rotate change the
 * current marking alone.
 */
#include "view/ImagesCommands.h"

#include "data/ProjectRecords.h"
#include "model/ClipboardRecords.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "view/ImagesFiles.h"
#include "view/ImagesLayout.h"
#include "view/ImagesPictures.h"

#include <filesystem>
#include <functional>
#include <string>

namespace Images {

namespace {

MarkingRecord& CurrentMarkingRecord() {
    // A negative CurrentMarking becomes a huge unsigned index in the cast, so at() throws
    // std::out_of_range instead of reading outside the array.
    return CurrentLabelRecord().Markings.at(static_cast<size_t>(CurrentMarking));
}

// The selected markings of the labels named labelName in the segments of the current base plate
// that segmentTaken accepts.
void ForEachSelected(const std::function<bool(const SegmentRecord&)>& segmentTaken,
                     const std::string& labelName, const std::function<void(MarkingRecord&)>& apply) {
    // The records are walked in place and labelName may refer to a name inside them, as in
    // PastePicture, so apply must neither rename labels nor resize these arrays.
    for (SegmentRecord& segment : CurrentBasePlateRecord().Segments) {
        if (!segmentTaken(segment))
            continue;
        for (LabelRecord& label : segment.Labels) {
            if (label.LabelName != labelName)
                continue;
            for (MarkingRecord& marking : label.Markings) {
                if (IsSet(marking.Selected))
                    apply(marking);
            }
        }
    }
}

bool OfCurrentElement(const SegmentRecord& segment) {
    return segment.ElementName == CurrentSegmentRecord().ElementName;
}

// Clears the highlighting with the segments, redraws, updates the menus and lets events run once.
void RefreshAfterChange() {
    ModelNeighbours::Services& neighbours = project::Neighbours();
    // The highlighting goes first so that the redraw no longer shows it. The selection is lost
    // here, so callers change the selected markings beforehand.
    neighbours.ClearHighlighting(true);
    neighbours.RefreshView();
    neighbours.EnableMenuItems();
    neighbours.ProcessEvents();
}

// Redraws, updates the menus, lets events run once and marks the project modified.
void RedrawModified() {
    ModelNeighbours::Services& neighbours = project::Neighbours();
    neighbours.RefreshView();
    neighbours.EnableMenuItems();
    neighbours.ProcessEvents();
    CurrentProjectRecord().Modified = FlagTrue;
}

// Disables the main window for the length of a scope. The destructor enables it again even when an
// exception leaves the scope; a copy would enable it a second time, so copying is barred.
class MainWindowDisabled {
public:
    MainWindowDisabled() { project::Neighbours().SetMainWindowEnabled(false); }
    ~MainWindowDisabled() { project::Neighbours().SetMainWindowEnabled(true); }
    MainWindowDisabled(const MainWindowDisabled&) = delete;
    MainWindowDisabled& operator=(const MainWindowDisabled&) = delete;
};

// Stores the same centred, unmirrored values that AddPicture passed to LayoutPicture. The two must
// agree, or the fields would not describe the applied layout.
void PutPicture(MarkingRecord& marking, int32_t n) {
    marking.HasPicture = FlagTrue;
    marking.Picture.PictureIndex = n;
    marking.Picture.PictureAlignment = 2;
    marking.Picture.PictureMirrorX = FlagFalse;
    marking.Picture.PictureMirrorY = FlagFalse;
    ApplyLayout(marking, true);
}

void Relayout(MarkingRecord& marking, int32_t n, bool withFit) {
    const MarkingPicture& picture = marking.Picture;
    SetLayoutArea(marking);
    LayoutPicture(n, picture.PictureAlignment, IsSet(picture.PictureMirrorX), IsSet(picture.PictureMirrorY));
    ApplyLayout(marking, withFit);
}

} // namespace

void AddPicture() {
    int32_t n = -1;
    {
        MainWindowDisabled disabled;
        n = ImportPicture();
    }
    if (n >= 0) {
        UndoRedo::SaveUndoState("mnuUndoInsertPicture");
        SetLayoutArea(CurrentMarkingRecord());
        LayoutPicture(n, 2, false, false);
        // Any count but 1, zero included, takes the selection path.
        if (SelectedTagCount != 1) {
            ForEachSelected([](const SegmentRecord& segment) { return IsSet(segment.Selected); },
                            SelectedLabelName, [n](MarkingRecord& marking) { PutPicture(marking, n); });
        } else {
            PutPicture(CurrentMarkingRecord(), n);
        }
    }
    RefreshAfterChange();
    std::error_code error;
    if (std::filesystem::is_regular_file(CurrentProjectRecord().FileName, error))
        project::Neighbours().SaveProjectToFile();
}

void AlignPicture(int32_t alignment) {
    MarkingRecord& marking = CurrentMarkingRecord();
    MarkingPicture& picture = marking.Picture;
    if (alignment == picture.PictureAlignment)
        return;
    SetLayoutArea(marking);
    // A picture without holder throws here, before PictureAlignment changes; otherwise a second
    // try with the same alignment would return early.
    LayoutPicture(picture.PictureIndex, alignment, IsSet(picture.PictureMirrorX),
                  IsSet(picture.PictureMirrorY));
    picture.PictureAlignment = alignment;
    ApplyLayout(marking, false);
    RedrawModified();
}

void MirrorPicture(bool alongX) {
    MarkingRecord& marking = CurrentMarkingRecord();
    MarkingPicture& picture = marking.Picture;
    // The turned copies of "Printer Endless" exchange the axes.
    const bool endless = CurrentProjectRecord().DeviceType == "Printer Endless";
    // toggleX tells which flag flips; the other keeps its value. With both flags clear and alongX
    // true, an ordinary device gives toggleX true, so upsideDown is (false != true) = true and
    // leftRight is (false == true) = false. On "Printer Endless" toggleX is false, so upsideDown
    // stays false and leftRight becomes true.
    const bool toggleX = alongX != endless;
    const bool upsideDown = IsSet(picture.PictureMirrorX) != toggleX;
    const bool leftRight = IsSet(picture.PictureMirrorY) == toggleX;
    SetLayoutArea(marking);
    LayoutPicture(picture.PictureIndex, picture.PictureAlignment, upsideDown, leftRight);
    picture.PictureMirrorX = ToFlag(upsideDown);
    picture.PictureMirrorY = ToFlag(leftRight);
    ApplyLayout(marking, false);
    RedrawModified();
}

void RotatePicture() {
    MarkingRecord& marking = CurrentMarkingRecord();
    const std::string& entry =
        CurrentProjectRecord().Pictures.at(static_cast<size_t>(marking.Picture.PictureIndex));
    const bool isBitmap = entry.size() >= 4 && entry.compare(entry.size() - 4, 4, ".bmp") == 0;
    // Both suffixes are four characters long, so "a.bmp" leads to "a.rot" and "a.rot" back to
    // "a.bmp".
    const std::string stem = entry.size() >= 4 ? entry.substr(0, entry.size() - 4) : std::string();
    const int32_t n = DisplayPicture(stem + (isBitmap ? ".rot" : ".bmp"));
    if (n < 0)
        return;
    Relayout(marking, n, true);
    marking.Picture.PictureIndex = n;
}

void CopyPicture() {
    PictureCopy.Count = 1;
    PictureCopy.DeviceType = CurrentProjectRecord().DeviceType;
    PictureCopy.Picture = CurrentMarkingRecord().Picture;
}

void PastePicture() {
    if (!Common::CheckSameDeviceClass(PictureCopy.DeviceType, CurrentProjectRecord().DeviceType))
        return;
    const MarkingPicture copied = PictureCopy.Picture;
    // The layout is computed before the undo step is saved, so a picture number without holder
    // throws with no undo step recorded and no marking changed.
    SetLayoutArea(CurrentMarkingRecord());
    LayoutPicture(copied.PictureIndex, copied.PictureAlignment, IsSet(copied.PictureMirrorX),
                  IsSet(copied.PictureMirrorY));
    UndoRedo::SaveUndoState("mnuUndoInsertPicture");
    // Segments need not be selected themselves here, unlike in AddPicture: sharing the current
    // element's name is enough.
    ForEachSelected(OfCurrentElement, CurrentLabelRecord().LabelName, [&](MarkingRecord& marking) {
        marking.HasPicture = FlagTrue;
        marking.Picture.PictureIndex = copied.PictureIndex;
        marking.Picture.PictureAlignment = copied.PictureAlignment;
        marking.Picture.PictureMirrorX = copied.PictureMirrorX;
        marking.Picture.PictureMirrorY = copied.PictureMirrorY;
        ApplyLayout(marking, true);
    });
    RefreshAfterChange();
    CurrentProjectRecord().Modified = FlagTrue;
}

void DeletePicture() {
    if (SelectedTagCount != 1) {
        ForEachSelected(OfCurrentElement, SelectedLabelName,
                        [](MarkingRecord& marking) { ReleasePicture(marking); });
    } else {
        ReleasePicture(CurrentMarkingRecord());
    }
}

} // namespace Images
