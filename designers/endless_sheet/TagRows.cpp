/*
 * Converts the tag row boxes into a label record, stores it and shows the stored row again. The
 * boxes hold clear gaps in millimetres, while the record holds distances from one tag's start to
 * the next in micrometres, so storing adds the tag size and loading subtracts it. StoreTagRow uses
 * the form state to choose between inserting and updating, and LoadTagParameter fills the boxes in
 * the reverse direction.
 */
#include "designers/endless_sheet/TagRows.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "data/UserLabelRows.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/LabelGroupChecks.h"
#include "designers/endless_sheet/DesignLabels.h"
#include "platform/db/DbSavepoint.h"
#include "shell/ErrorBoundary.h"
#include "shell/NumberText.h"

#include <exception>

namespace EndlessSheet {

namespace {

constexpr int16_t AcrossTheWeb = 6;

// Throws for unreadable text, which StoreTagRow turns into a plain false.
double Number(const std::string& text) {
    const auto value = NumberText::Parse(text);
    if (!value)
        throw AppError(ErrTypeMismatch, "Type mismatch");
    return *value;
}

// Gap plus size, both in micrometres, summed as floating values and rounded once.
int32_t Pitch(const std::string& gap, const std::string& size) {
    // A gap of 1.0004 mm and a size of 10.0004 mm make 11000.8 and so 11001. Rounding each part
    // first would give 11000.
    return CheckedMath::Round(Number(gap) * 1000.0 + Number(size) * 1000.0);
}

std::string RowName(const std::string& elementName) {
    return elementName + "\\" + elementName;
}

} // namespace

// For a tag 20 mm high and 50 mm wide, 4 per row, with gaps of 3 mm in the row and 5 mm between
// rows, VDistance is 23000 and HDistance 55000. Bottom lies 3 * 23000 + 20000 = 89000 below Top,
// and Right lies 50000 beyond Left because HCount is 1.
LabelGroupParameter TagRowRecord(const DesignerForm& form, const std::string& elementName) {
    LabelGroupParameter row;
    row.LabelName = RowName(elementName);
    row.LabelType = "Endless";
    row.Width = DesignerNumbers::Micrometres(form.BoxText(1));
    row.Height = DesignerNumbers::Micrometres(form.BoxText(0));
    row.HCount = 1;
    row.VCount = DesignerNumbers::Count(form.BoxText(2));
    row.HDistance = Pitch(form.BoxText(4), form.BoxText(1));
    row.VDistance = Pitch(form.BoxText(3), form.BoxText(0));
    row.Orientation = AcrossTheWeb;
    // A tag narrower than it is high is turned by 90 degrees; a square one stays at 0.
    row.Rotation = row.Width < row.Height ? 90 : 0;
    row.Right = CheckedMath::Add(
        row.Left, CheckedMath::Add(CheckedMath::Mul(row.HCount - 1, row.HDistance), row.Width));
    row.Bottom = CheckedMath::Add(
        row.Top, CheckedMath::Add(CheckedMath::Mul(row.VCount - 1, row.VDistance), row.Height));
    return row;
}

// The record is built and checked before the transaction opens. With neither newLabel nor
// labelChanged set, no label is written and the result is still true.
bool StoreTagRow(DesignerForm& form, const std::string& elementName) {
    const FormState& state = form.State();
    try {
        const LabelGroupParameter row = TagRowRecord(form, elementName);
        if (!TagDesigning::CheckParameters(row, true))
            return false;
        Db::Transaction transaction(conUser);
        if (state.newElement && !Database::InsertUserElement("", elementName, "Endless", 0, false))
            return false;
        if (state.newLabel) {
            if (!Database::InsertUserLabel(elementName, row, true))
                return false;
        } else if (state.labelChanged && !Database::UpdateUserLabel(elementName, "0", "0", row)) {
            return false;
        }
        transaction.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void LoadTagParameter(DesignerForm& form, const std::string& elementName) {
    FormState& state = form.State();
    Messages::Guard("Designer.LoadTagParameter", [&] {
        const Db::Rowset rows = UserLabelRows::TagRow(RowName(elementName));
        if (rows.Empty())
            return;
        // Size and count are read before the first box is changed, so a failure in one of these
        // reads leaves the boxes as they were.
        const int32_t width = Db::ToInt32(rows.At(0, "Width"));
        const int32_t height = Db::ToInt32(rows.At(0, "Height"));
        const int32_t count = Db::ToInt32(rows.At(0, "VCount"));
        state.parametersLoaded = false;
        form.SetBoxText(0, DesignerNumbers::MillimetreText(height, 2));
        form.SetBoxText(1, DesignerNumbers::MillimetreText(width, 2));
        form.SetBoxText(2, std::to_string(count));
        // A single tag has no neighbour in its row, so its gap shows as 0 whatever distance is
        // stored, and the box is disabled below. With more tags, a distance of 23000 and a height
        // of 20000 show 3 mm.
        form.SetBoxText(
            3, DesignerNumbers::MillimetreText(
                   count > 1 ? CheckedMath::Sub(Db::ToInt32(rows.At(0, "VDistance")), height) : 0, 3));
        form.SetBoxText(4, DesignerNumbers::MillimetreText(
                               CheckedMath::Sub(Db::ToInt32(rows.At(0, "HDistance")), width), 3));
        state.parametersLoaded = true;
        form.SetBoxEnabled(3, count > 1);
    });
    // Set here as well, because an empty result or an error skips the assignment inside the
    // guarded block.
    state.parametersLoaded = true;
}

bool TagParametersChanged(DesignerForm& form) {
    // The count and the gaps are not passed, so changing just those does not count as a size
    // change.
    return SizeBoxesChanged(form, 1, 0);
}

} // namespace EndlessSheet
