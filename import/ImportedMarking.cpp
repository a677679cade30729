#include "import/ImportedMarking.h"

#include "import/ImportMeasuring.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"

namespace Import {

bool FillImportedMarking(MarkingRecord& marking, FitRoom room) {
    const int32_t width = marking.Right - marking.Left;
    const int32_t height = marking.Bottom - marking.Top;
    // Has to precede the copy below, or the marking would take over the origin worked out for an
    // earlier box.
    TagMarking::SetTextOrigin(width, height);
    marking.Format = WorkingMarkingFormat;
    marking.Filled = FlagTrue;
    const MarkingFormat& format = marking.Format;
    // A height of 0 or less is answered here without measuring.
    const bool fits =
        format.FontHeight > 0 && LineFits(marking.Lines[0], format.FontName, format.FontHeight,
                                          format.FontWidth, room == FitRoom::Width ? width : height);
    marking.Matching = fits ? FlagTrue : FlagFalse;
    return fits;
}

} // namespace Import
