#pragma once
// Images, the picture model: the pictures of a project's markings and its picture table, the
// per-marking operations the project model and the commands call, and the creation and removal of
// the holders. Everything works on the current project.
//
// A marking without picture has HasPicture False, PictureIndex -1 and every other picture field 0.
// Entry n of ProjectRecord::Pictures is the full path of picture n's file; "" is an entry given up,
// dropped at the next save.

#include "data/ProjectRecords.h"

#include <cstdint>
#include <string>

namespace Images {

// The marking carries no picture any more.
void ReleasePicture(MarkingRecord& marking);
// The source's picture, laid out for the source's area with its alignment and mirror flags, placed at
// the target's top-left corner; number, stored fit flag, alignment and mirror flags copied. HasPicture
// is the caller's.
void TransferPicture(const MarkingRecord& source, MarkingRecord& target);

// The walks over every marking of every occupied segment of every base plate of the current project.
// Markings of picture n: alignment 0, not mirrored, a 10 mm square at their own top-left corner.
void SetPictureDefaults(int32_t n);
// Markings of picture n released.
void ClearPictureIndex(int32_t n);
// Markings of picture oldNumber renumbered newNumber.
void ChangePictureIndex(int32_t oldNumber, int32_t newNumber);
// True when a marking carries number n, whatever its HasPicture.
bool LinkedPicture(int32_t n);

// Registers a picture file: its number when the table holds the path (compared exactly), else a new
// number with a new holder. -1 with msg131 when no picture can be loaded from the path.
int32_t DisplayPicture(const std::string& path);

// Creates the holders of the current project's pictures. A file that cannot be loaded asks msg131
// (Abort, Retry, Ignore): Ignore and Abort give that holder the placeholder, empty its entry and set
// its markings to the default size; after Abort the later holders get the placeholder without being
// tried, their entries and markings kept. An entry outside the project's own picture folder whose
// file name lies inside it is pointed at that file first. Ends at a holder that exists already.
void LoadPictures();

// Removes every holder and empties the picture and all-markings clipboards.
void RemovePictures();

// True when a regular file lies at the path.
bool PictureFileExists(const std::string& path);

// Appends an entry to the current project's picture table and returns its number.
int32_t AppendPicture(const std::string& path);

} // namespace Images
