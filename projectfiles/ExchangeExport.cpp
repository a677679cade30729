/*
 * Writes one element out as an exchange file in memory. ExportElement puts down the header and the
 * name, then runs through the section table in order, which is the order ImportElement expects;
 * WriteSection queries each section and adapts its values. An exception from a query or the writer
 * gives a failure outcome without bytes.
 */
#include "projectfiles/ExchangeExport.h"

#include "data/ExchangeRows.h"
#include "data/ExchangeSections.h"
#include "projectfiles/ExchangeValueWriter.h"

#include <vector>

namespace ExchangeFile {

namespace {

// ImportElement takes the text after the first backslash as the owning element, so a catalogue
// label "L1" of element "ABC" has to go out as "L1\ABC".
std::string WrittenLabelName(const std::string& stored, const std::string& elementName,
                             ElementSource source) {
    if (source == ElementSource::UserLibrary || stored.find('\\') != std::string::npos)
        return stored;
    return stored + "\\" + elementName;
}

void WriteSection(ValueWriter& writer, const Db::Connection& connection, std::size_t index,
                  ElementSource source, const std::string& elementName) {
    const Section& section = Sections[index];
    const Db::Rowset rows =
        ExchangeRows::SectionRows(connection, index, source == ElementSource::Catalogue, elementName);
    if (rows.Empty())
        return;
    // Checked before the header line is written, whose count ImportElement reads back as a 16-bit
    // number.
    if (rows.RecordCount() > static_cast<std::size_t>(MaxSectionRows))
        throw AppError(ErrOverflow, "the section " + std::string(section.table) + " has " +
                                        std::to_string(rows.RecordCount()) + " rows, more than " +
                                        std::to_string(MaxSectionRows));
    writer.Line({std::string(section.table), static_cast<int64_t>(rows.RecordCount())});
    // The header still states the full count, but one row is written; ImportElement likewise reads
    // one row here whatever the count says.
    const std::size_t written = index == EngravingParameterSection ? 1 : rows.RecordCount();
    for (std::size_t r = 0; r < written; ++r) {
        std::vector<Db::Value> values;
        for (std::size_t f = 0; f < rows.FieldCount(); ++f) {
            const Db::Value& value = rows.At(r, f);
            // A section without such a column has a negative index, which no f equals. A null 'E'
            // value goes out as empty text, and the import turns it back into null.
            if (static_cast<int>(f) == section.elementNameColumn)
                values.emplace_back(elementName);
            else if (static_cast<int>(f) == section.labelNameColumn && value.IsText())
                values.emplace_back(WrittenLabelName(value.Text(), elementName, source));
            else if (section.kinds[f] == 'E' && value.IsNull())
                values.emplace_back(std::string());
            else
                values.push_back(value);
        }
        writer.Line(values);
    }
}

} // namespace

ExportOutcome ExportElement(const Db::Connection& connection, ElementSource source,
                            const std::string& elementName, int32_t codePage) {
    ExportOutcome outcome;
    try {
        ValueWriter writer(codePage);
        writer.Line({std::string(Header50)});
        writer.Line({elementName});
        for (std::size_t index = 0; index < Sections.size(); ++index)
            WriteSection(writer, connection, index, source, elementName);
        outcome.bytes = writer.Bytes();
    } catch (const std::exception& error) {
        outcome.failure = FailureOf(source == ElementSource::Catalogue ? "FileAccess.ExportDatabaseElement"
                                                                       : "FileAccess.ExportUserElement",
                                    error);
    }
    return outcome;
}

} // namespace ExchangeFile
