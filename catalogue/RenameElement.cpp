/*
 * Brings the current segment's element under a new name in two steps: the copy reads the segment
 * record and stores under newName, the renaming then rewrites that record. Both tell a user
 * element from a catalogue one by UserDefined, which the renaming sets, so the copy has to run
 * first.
 */
#include "catalogue/RenameElement.h"

#include "data/DatabaseCopy.h"
#include "data/DatabaseLabelNames.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

namespace Catalogue {

bool CopyCurrentElement(const std::string& labelName, const std::string& newName) {
    const SegmentRecord& segment = CurrentSegmentRecord();
    const std::string element = segment.ElementName;
    // The && leaves the element itself uncopied once its labels have failed.
    if (IsSet(segment.UserDefined))
        return Database::CopyLabelsFromUserDB(labelName, element, newName) &&
               Database::CopyElementFromUserDB(element, newName);
    return Database::CopyLabelsFromDatabase(labelName, element, newName) &&
           Database::CopyElementFromDatabase(element, newName);
}

void RenameElement(const std::string& newName, std::string& editedLabelName) {
    SegmentRecord& segment = CurrentSegmentRecord();
    const bool copiedFromUser = IsSet(segment.UserDefined);
    // Kept as a copy because the loop overwrites editedLabelName: compared with the changing name,
    // a later label could match by the new name instead of its former one.
    const std::string edited = editedLabelName;
    segment.ElementName = newName;
    for (LabelRecord& label : segment.Labels) {
        const std::string former = label.LabelName;
        label.LabelName = copiedFromUser ? Database::UserCopyName(former, newName)
                                         : Database::CatalogueCopyName(former, newName);
        if (former == edited)
            editedLabelName = label.LabelName;
    }
    segment.UserDefined = FlagTrue;
    std::string manufacturer;
    Others.Lookup("trvManufacturer03", manufacturer);
    segment.ManufacturerName = manufacturer;
}

} // namespace Catalogue
