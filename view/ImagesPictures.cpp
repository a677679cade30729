/*
 * Ties together, by one picture number, the markings of the current project, its table of picture
 * paths and the holders with the loaded images. LoadPictures builds the holders for an existing
 * table, DisplayPicture adds a new picture to both, and RemovePictures drops the holders. Changes
 * to the markings of a given number go through ForEachMarking, while ReleasePicture and
 * TransferPicture work on the markings they are handed.
 */
#include "view/ImagesPictures.h"

#include "model/ClipboardRecords.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "projectfiles/FileAccessPaths.h"
#include "projectfiles/FileAccessProjectCopies.h"
#include "shell/Messages.h"
#include "view/ImagesHolders.h"
#include "view/ImagesLayout.h"

#include <filesystem>
#include <functional>

namespace Images {

namespace {

namespace fs = std::filesystem;

// The default painted size of a picture whose file was given up: a 10 mm square.
constexpr int32_t kDefaultPictureSize = 10000;

// The visitor returns true to go on; false ends the whole walk, not just the current label.
// Segments without an element name are skipped, so markings left in them are neither changed nor
// counted.
void ForEachMarking(const std::function<bool(MarkingRecord&)>& visit) {
    for (BasePlateRecord& basePlate : CurrentProjectRecord().BasePlates) {
        for (SegmentRecord& segment : basePlate.Segments) {
            if (segment.ElementName.empty())
                continue;
            for (LabelRecord& label : segment.Labels) {
                for (MarkingRecord& marking : label.Markings) {
                    if (!visit(marking))
                        return;
                }
            }
        }
    }
}

// An entry naming a file outside the project's picture folder while a file of that name lies inside
// it: the project was moved or copied outside the program. The entry is pointed at the file inside.
void PointIntoOwnFolder(std::string& entry, const fs::path& folder) {
    if (entry.empty() || folder.empty())
        return;
    const fs::path path(entry);
    // Both sides are normalised as text only, so "a/./b" equals "a/b" without the disk being read.
    if (path.parent_path().lexically_normal() == folder.lexically_normal())
        return;
    const fs::path inside = folder / path.filename();
    if (PictureFileExists(inside.string()))
        entry = inside.string();
}

} // namespace

void ReleasePicture(MarkingRecord& marking) {
    marking.HasPicture = FlagFalse;
    marking.Picture = MarkingPicture{};
}

void TransferPicture(const MarkingRecord& source, MarkingRecord& target) {
    const MarkingPicture& from = source.Picture;
    if (HolderImage(from.PictureIndex) == nullptr) {
        // A number the project does not hold: the copy gets no picture rather than a dangling one,
        // and the operation moving the markings goes on.
        ReleasePicture(target);
        return;
    }
    // The area must be set before LayoutPicture reads it. The source's area is used, not the
    // target's, so the picture keeps its painted size when the target marking is larger or
    // smaller.
    SetLayoutArea(source);
    LayoutPicture(from.PictureIndex, from.PictureAlignment, from.PictureMirrorX != FlagFalse,
                  from.PictureMirrorY != FlagFalse);
    MarkingPicture& to = target.Picture;
    to.PictureIndex = from.PictureIndex;
    to.PictureFitsHeight = from.PictureFitsHeight;
    to.PictureAlignment = from.PictureAlignment;
    to.PictureMirrorX = from.PictureMirrorX;
    to.PictureMirrorY = from.PictureMirrorY;
    // The offsets are added to the target's corner. The fit flag was copied from the source above,
    // so the one just computed is not applied.
    ApplyLayout(target, false);
}

void SetPictureDefaults(int32_t n) {
    ForEachMarking([n](MarkingRecord& marking) {
        MarkingPicture& picture = marking.Picture;
        // Only the geometry is reset: the number, HasPicture and the stored fit flag stay, so the
        // marking remains linked to picture n.
        if (picture.PictureIndex == n) {
            picture.PictureAlignment = 0;
            picture.PictureMirrorX = FlagFalse;
            picture.PictureMirrorY = FlagFalse;
            picture.PictureLeft = marking.Left;
            picture.PictureTop = marking.Top;
            picture.PictureWidth = kDefaultPictureSize;
            picture.PictureHeight = kDefaultPictureSize;
        }
        return true;
    });
}

void ClearPictureIndex(int32_t n) {
    ForEachMarking([n](MarkingRecord& marking) {
        if (marking.Picture.PictureIndex == n)
            ReleasePicture(marking);
        return true;
    });
}

// Markings that already carry newNumber can't be told apart from the renumbered ones afterwards,
// so newNumber has to be free. To close a gap at 2, change 3 to 2 first and then 4 to 3.
void ChangePictureIndex(int32_t oldNumber, int32_t newNumber) {
    ForEachMarking([=](MarkingRecord& marking) {
        if (marking.Picture.PictureIndex == oldNumber)
            marking.Picture.PictureIndex = newNumber;
        return true;
    });
}

bool LinkedPicture(int32_t n) {
    bool linked = false;
    ForEachMarking([&](MarkingRecord& marking) {
        // Each visit overwrites the result, so the walk has to stop at the first match; otherwise
        // the next marking with another number would set it back to false.
        linked = marking.Picture.PictureIndex == n;
        return !linked;
    });
    return linked;
}

bool PictureFileExists(const std::string& path) {
    std::error_code error;
    // With the error code, a path that cannot be queried counts as missing instead of throwing.
    return !path.empty() && fs::is_regular_file(path, error);
}

int32_t AppendPicture(const std::string& path) {
    ProjectRecord& project = CurrentProjectRecord();
    // Cuts or pads the table to exactly LastPicture + 1 entries, so that the index of the new
    // entry equals its number. With LastPicture 2 the table gets 3 entries and the path lands at
    // index 3; with -1 it starts at 0.
    project.Pictures.resize(static_cast<size_t>(project.LastPicture + 1));
    project.Pictures.push_back(path);
    ++project.LastPicture;
    return project.LastPicture;
}

int32_t DisplayPicture(const std::string& path) {
    const ProjectRecord& project = CurrentProjectRecord();
    // The file is checked before the table, so a path already registered still yields -1 once its
    // file is gone.
    if (PictureFileExists(path)) {
        for (int32_t i = 0; i <= project.LastPicture; ++i) {
            if (project.Pictures.at(static_cast<size_t>(i)) == path)
                return i;
        }
        QImage image = LoadPictureFile(path);
        if (!image.isNull()) {
            // The same number AppendPicture will assign. The holder comes first, so a failure here
            // leaves the table unchanged.
            const int32_t n = project.LastPicture + 1;
            if (!Holders().Add(HolderName(n), std::move(image)))
                throw AppError(ErrInvalidProcedureCall, "The holder " + HolderName(n) + " exists already");
            return AppendPicture(path);
        }
    }
    Messages::ShowMessageWith("msg131", FileAccess::GetFileName(path, true));
    return -1;
}

void LoadPictures() {
    if (!HasCurrentProject())
        return;
    ProjectRecord& project = CurrentProjectRecord();
    const fs::path folder = FileAccess::PictureFolder(project.FileName);
    bool aborted = false;
    for (int32_t n = 0; n <= project.LastPicture; ++n) {
        const std::string name = HolderName(n);
        // The placeholder goes in before any loading, so number n has an image whatever happens to
        // its file. An existing holder ends the whole load, so loading again needs RemovePictures
        // first.
        if (!Holders().Add(name, PlaceholderImage()))
            return;
        std::string& entry = project.Pictures.at(static_cast<size_t>(n));
        PointIntoOwnFolder(entry, folder);
        // An entry given up earlier keeps the placeholder; its markings were set to the default size.
        if (aborted || entry.empty())
            continue;
        for (;;) {
            QImage image = LoadPictureFile(entry);
            if (!image.isNull()) {
                Holders().Replace(name, std::move(image));
                break;
            }
            const int32_t answer = Messages::ShowFailureWith("msg131", FileAccess::GetFileName(entry, true));
            if (answer == Messages::IdRetry)
                continue;
            entry.clear();
            SetPictureDefaults(n);
            // Abort gives up this entry just as Ignore does; the flag only stops later files from
            // being tried.
            aborted = answer == Messages::IdAbort;
            break;
        }
    }
}

void RemovePictures() {
    for (const std::string& name : Holders().Names())
        Holders().Remove(name);
    PictureCopy = PictureCopyRecord{};
    AllMarkingsCopy = AllMarkingsCopyRecord{};
}

} // namespace Images
