/*
 * Defines the program-wide clipboard records, which start out empty and are independent of each
 * other.
 */
#include "model/ClipboardRecords.h"

BasePlateCopyRecord BasePlateCopy;
SegmentCopyRecord SegmentCopy;
StripCopyRecord StripCopy;
MarkingsCopyRecord<MarkingFormat> MarkingsCopy;
MarkingsCopyRecord<RadialMarkingFormat> RadialMarkingsCopy;
AllMarkingsCopyRecord AllMarkingsCopy;
PictureCopyRecord PictureCopy;
