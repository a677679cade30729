/*
 * Converts the strip boxes, which hold millimetres, into a record in micrometres, stores that
 * record and reads it back into the boxes. StoreStrips builds the record with StripRecord and
 * writes it in one transaction. LoadStripParameter goes the other way and also sets the section
 * count, which StripRecord later uses to decide how many section boxes to read.
 * StripParametersChanged compares the boxes with the tags of the design project and writes
 * nothing.
 */
#include "designers/endless_sheet/Strips.h"

#include "data/CatalogueValues.h"
#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseLabelNames.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "data/UserLabelRows.h"
#include "designers/element/DesignerNumbers.h"
#include "designers/element/LabelGroupChecks.h"
#include "designers/element/StripSeparators.h"
#include "designers/endless_sheet/DesignLabels.h"
#include "model/ProjectState.h"
#include "platform/db/DbSavepoint.h"
#include "shell/ErrorBoundary.h"
#include "shell/NumberText.h"

#include <exception>

namespace EndlessSheet {

namespace {

constexpr int16_t Downwards = 1;

} // namespace

// With a height of 30 mm and 3 strips, Height is 30000, VDistance 35000 and Bottom 30000 + 35000 *
// 2 = 100000.
LabelGroupParameter StripRecord(DesignerForm& form, const std::string& elementName) {
    LabelGroupParameter strip;
    strip.LabelName = elementName;
    strip.LabelType = "Strip";
    strip.Width = DesignerNumbers::Micrometres(form.BoxText(5));
    strip.Height = DesignerNumbers::Micrometres(form.BoxText(6));
    strip.HCount = 1;
    strip.VCount = DesignerNumbers::Count(form.BoxText(7));
    // The distance runs from the top of one strip to the top of the next, so it contains the
    // height as well as the gap.
    strip.VDistance = CheckedMath::Add(strip.Height, StripGap);
    strip.Orientation = Downwards;
    strip.Right = strip.Width;
    strip.Bottom = CheckedMath::Add(strip.Height, CheckedMath::Mul(strip.VDistance, strip.VCount - 1));
    // The second bound keeps the box numbers within 8 to 12 even if the section count is larger.
    for (int32_t section = 0; section < form.State().sectionCount && section < MaxSections; ++section)
        strip.Sections.push_back(DesignerNumbers::Micrometres(form.BoxText(FirstSectionBox + section)));
    return strip;
}

bool StoreStrips(DesignerForm& form, const std::string& elementName) {
    const FormState& state = form.State();
    try {
        const LabelGroupParameter strip = StripRecord(form, elementName);
        if (!TagDesigning::CheckParameters(strip, true))
            return false;
        Db::Transaction transaction(conUser);
        // Stays empty for a new element. For a stored one the separators must be read before
        // DeleteUserStrip removes the sections they belong to, and are written back after the new
        // sections are in.
        std::vector<TagDesigning::StripSection> kept;
        if (state.newElement) {
            if (!Database::InsertUserElement("", elementName, "Endless", 0, false))
                return false;
        } else if (!TagDesigning::ReadStripSeparators(elementName, kept) ||
                   !Database::DeleteUserStrip(elementName)) {
            return false;
        }
        if (!Database::InsertUserStrip(elementName, strip) || !TagDesigning::WriteStripSeparators(kept))
            return false;
        transaction.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The stored rows are sections, so the strip height is their sum. Rows of 10000 and 20000 give a
// section count of 2, 10 mm in box 8, 20 mm in box 9 and 30 mm in box 6.
void LoadStripParameter(DesignerForm& form, const std::string& elementName) {
    FormState& state = form.State();
    Messages::Guard("Designer.LoadStripParameter", [&] {
        const Db::Rowset rows = UserLabelRows::ElementStrips(elementName);
        if (rows.Empty())
            return;
        state.parametersLoaded = false;
        state.sectionCount = static_cast<int32_t>(rows.RecordCount());
        state.stripHeight = 0;
        // All five boxes are cleared first, since a strip with fewer sections would otherwise
        // leave the previous strip's values in the rest.
        for (int32_t box = FirstSectionBox; box < FirstSectionBox + MaxSections; ++box)
            form.SetBoxText(box, DesignerNumbers::MillimetreText(0, 2));
        form.SetBoxText(5, DesignerNumbers::MillimetreText(Db::ToInt32(rows.At(0, 1)), 2));
        for (std::size_t row = 0; row < rows.RecordCount(); ++row) {
            const int32_t height = Db::ToInt32(rows.At(row, 2));
            state.stripHeight = CheckedMath::Add(state.stripHeight, height);
            const std::string part = Database::LabelPart(Db::ToText(rows.At(row, 0)));
            // The box is chosen by the number in the label's name, not by the row order: for
            // element E, the label part "E2" goes to box 7 + 2 = 9.
            for (int32_t section = 1; section <= state.sectionCount && section <= MaxSections; ++section) {
                if (part == elementName + std::to_string(section))
                    form.SetBoxText(7 + section, DesignerNumbers::MillimetreText(height, 2));
            }
        }
        form.SetBoxText(6, DesignerNumbers::MillimetreText(state.stripHeight, 2));
        // Each strip places every section once, so the placements divided by the sections give the
        // strips: 12 placements of 3 sections are 4 strips. The divisor is not zero, because an
        // empty result has returned above.
        const int32_t placements = CatalogueValues::UserElementPlacements(elementName);
        form.SetBoxText(7,
                        NumberText::FormatHalfAway(static_cast<double>(placements) / state.sectionCount, 0));
    });
    // Stands outside the guarded block so that the flag is set again after an empty result or a
    // failed read too.
    state.parametersLoaded = true;
}

bool StripParametersChanged(DesignerForm& form) {
    const FormState& state = form.State();
    const std::vector<LabelRecord>* labels = DesignLabels();
    if (!state.labelChanged || labels == nullptr)
        return false;
    const std::string element = CurrentProjectRecord().BasePlates[0].Segments[0].ElementName;
    // The labels whose part after the first backslash is the element, as DeleteUserStrip selects them.
    const int32_t count = CatalogueValues::UserStripSections(element, false);
    if (count != state.sectionCount)
        return true;
    // The count equals the state's section count here. No sections at all means no change, while
    // more sections than the design has labels counts as changed.
    if (count <= 0 || static_cast<std::size_t>(count) > labels->size())
        return count > 0;
    const auto tag = [&](int32_t index) -> const TagPosition* {
        const LabelRecord& label = (*labels)[static_cast<std::size_t>(index)];
        return label.TagPositions.empty() ? nullptr : &label.TagPositions[0];
    };
    // Text that is no number counts as different. Otherwise 12.5 in the box matches 12500
    // micrometres.
    const auto differs = [&](int32_t box, int64_t micrometres) {
        const auto value = NumberText::Parse(form.BoxText(box));
        return !value || *value * 1000.0 != static_cast<double>(micrometres);
    };
    // The strip reaches from the top of the first section to the bottom of the last, so the labels
    // must stand in that order. The 64-bit subtraction cannot overflow.
    const TagPosition* first = tag(0);
    const TagPosition* last = tag(count - 1);
    if (first == nullptr || last == nullptr || differs(6, static_cast<int64_t>(last->Bottom) - first->Top))
        return true;
    for (int32_t section = 0; section < count; ++section) {
        const TagPosition* position = tag(section);
        if (position == nullptr ||
            differs(FirstSectionBox + section, static_cast<int64_t>(position->Bottom) - position->Top))
            return true;
    }
    return false;
}

} // namespace EndlessSheet
