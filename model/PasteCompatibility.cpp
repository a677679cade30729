/*
 * Decides whether the element, base plate or strip on the internal clipboard may be pasted at the
 * current place. Device types are compared first, then base plate names, directly or through the
 * catalogue's alternative lists, which are read from the copied name to the current one.
 * CheckElementDeviceType may also rewrite the clipboard record, so it is more than a query. The
 * two strip checks show a message when they refuse; the element and plate checks just return
 * false.
 */
#include "model/PasteCompatibility.h"

#include "data/DataState.h"
#include "model/ClipboardRecords.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "shell/Messages.h"

#include <algorithm>

namespace Common {

namespace {

// Both types of one device class other than the printers: the pastes across types of that class.
bool OfOneNonPrinterClass(const std::string& a, const std::string& b) {
    for (const DeviceClass deviceClass : {DeviceClass::Plotter, DeviceClass::Engrave}) {
        if (IsDeviceClass(a, deviceClass) && IsDeviceClass(b, deviceClass))
            return true;
    }
    return false;
}

// The first matching row wins, so the list order decides which alternative is used. A null column1
// accepts whatever the second column holds. The pointer refers into the list and is good only
// until the list changes.
const AlternativePair* FindRow(const std::vector<AlternativePair>& list, const std::string& column0,
                               const std::string* column1) {
    const auto found = std::find_if(list.begin(), list.end(), [&](const AlternativePair& row) {
        return row[0] == column0 && (column1 == nullptr || row[1] == *column1);
    });
    return found == list.end() ? nullptr : &*found;
}

} // namespace

bool CheckElementDeviceType(int16_t takeOverAlternative) {
    const std::string& projectType = CurrentProjectRecord().DeviceType;
    if (takeOverAlternative == 0) {
        const std::string& plateName = CurrentBasePlateRecord().BasePlateName;
        if (projectType == SegmentCopy.DeviceType)
            return plateName == SegmentCopy.BasePlateName;
        // Alternatives have a direction: a row (A, B) lets a copy from A go onto B, but not a copy
        // from B onto A.
        return OfOneNonPrinterClass(projectType, SegmentCopy.DeviceType) &&
               FindRow(AlternativeBasePlateList, SegmentCopy.BasePlateName, &plateName) != nullptr;
    }
    if (projectType == SegmentCopy.DeviceType)
        return true;
    if (!OfOneNonPrinterClass(projectType, SegmentCopy.DeviceType))
        return false;
    bool allowed = false;
    if (const AlternativePair* row = FindRow(AlternativeBasePlateList, SegmentCopy.BasePlateName, nullptr)) {
        // The clipboard keeps the new name, so a later call looks up B instead of A after the row
        // (A, B) was used.
        SegmentCopy.BasePlateName = (*row)[1];
        allowed = true;
    }
    // A full-size segment without a row passes if it ends within the work area; a right edge equal
    // to the width still fits.
    return allowed || (SegmentCopy.BasePlateName == FullSizeBasePlate &&
                       SegmentCopy.Segment.Right <= DeviceState.WorkAreaWidth);
}

bool CheckPlateDeviceType() {
    const std::string& projectType = CurrentProjectRecord().DeviceType;
    if (projectType == BasePlateCopy.DeviceType)
        return true;
    return OfOneNonPrinterClass(projectType, BasePlateCopy.DeviceType) &&
           FindRow(AlternativeDeviceTypeList, BasePlateCopy.DeviceType, &projectType) != nullptr &&
           FindRow(AlternativeBasePlateList, BasePlateCopy.BasePlate.BasePlateName, nullptr) != nullptr;
}

bool CheckSameBasePlate(const std::string& copiedBasePlateName, const std::string& currentBasePlateName) {
    if (copiedBasePlateName == currentBasePlateName)
        return true;
    Messages::ShowMessage("msg025");
    return false;
}

bool CheckSameTagSize(const TagPosition& targetTag) {
    const auto& tags = StripCopy.Label.TagPositions;
    // Tag 0 is read below, so a copied strip without tags raises an error instead of a message.
    if (tags.empty())
        throw AppError(ErrSubscriptOutOfRange, "Subscript out of range: copied strip without tags");
    // Widths and heights are compared, not positions: a tag from 100 to 300 equals one from 500 to
    // 700.
    if (targetTag.Right - targetTag.Left == tags[0].Right - tags[0].Left &&
        targetTag.Bottom - targetTag.Top == tags[0].Bottom - tags[0].Top)
        return true;
    Messages::ShowMessage("msg059");
    return false;
}

} // namespace Common

namespace project {

bool IsStripCopyMatching() {
    const auto& label = StripCopy.Label;
    return label.HasMarkings == FlagFalse ||
           std::all_of(label.Markings.begin(), label.Markings.end(),
                       [](const MarkingRecord& marking) { return marking.Matching != FlagFalse; });
}

} // namespace project
