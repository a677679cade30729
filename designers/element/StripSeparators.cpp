/*
 * Carries separators over a rewrite of the section labels in two passes that share only the
 * sections vector. The read must run while the old labels are still stored, the write once the new
 * ones are.
 */
#include "designers/element/StripSeparators.h"

#include "data/DataState.h"
#include "data/UserLabelRows.h"
#include "shell/ErrorBoundary.h"

namespace TagDesigning {

namespace {

constexpr const char* Location = "Designer.KeepStripSeparators";

} // namespace

bool ReadStripSeparators(const std::string& elementName, std::vector<StripSection>& sections) {
    sections.clear();
    // An error midway leaves the sections read so far in the vector, so its content counts only
    // when the result is true.
    return Messages::Guard(Location, [&] {
        const Db::Rowset labels = UserLabelRows::StripLabels(elementName);
        for (size_t r = 0; r < labels.RecordCount(); ++r) {
            StripSection section{
                Db::ToText(labels.At(r, 0)), Db::ToInt32(labels.At(r, 1)), Db::ToInt32(labels.At(r, 2)), {}};
            const Db::Rowset rows = UserLabelRows::NumberedSeparators(section.LabelName);
            for (size_t s = 0; s < rows.RecordCount(); ++s)
                section.Separators.push_back({Db::ToInt32(rows.At(s, 0)), Db::ToInt32(rows.At(s, 1)),
                                              Db::ToInt32(rows.At(s, 2)), Db::ToInt32(rows.At(s, 3)),
                                              Db::ToInt32(rows.At(s, 4))});
            // Labels without separators are not kept, so the later write does not touch their
            // rows.
            if (!section.Separators.empty())
                sections.push_back(std::move(section));
        }
    });
}

bool WriteStripSeparators(const std::vector<StripSection>& sections) {
    return Messages::Guard(Location, [&] {
        for (const StripSection& section : sections) {
            // A section that fails this check is skipped without an error, and the others are
            // still written.
            if (!UserLabelRows::LabelHasSize(section.LabelName, section.Width, section.Height))
                continue;
            // Clearing the label first keeps a separator from being stored twice.
            UserLabelRows::DeleteSeparators(section.LabelName);
            for (const StripSection::Separator& separator : section.Separators)
                UserLabelRows::InsertSeparator(section.LabelName, separator.Number, separator.Left,
                                               separator.Top, separator.Right, separator.Bottom);
        }
    });
}

} // namespace TagDesigning
