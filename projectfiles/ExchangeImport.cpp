/*
 * Reads an exchange file into the user library as one new element. ImportElement checks the header
 * and the name and returns before any insert when the header does not match, the name is blank or
 * the element exists. Otherwise it inserts the element and feeds the sections to one
 * SectionReader, which checks each row and stores it. Labels accepted from the Labels section are
 * remembered there and decide which labels later rows may name.
 */
#include "projectfiles/ExchangeImport.h"

#include "data/ElementNames.h"
#include "data/ExchangeRows.h"
#include "data/ExchangeSections.h"
#include "platform/db/DbSavepoint.h"
#include "platform/error/QuotedText.h"
#include "platform/registry/FoldedName.h"
#include "projectfiles/ExchangeValueReader.h"

#include <optional>
#include <set>
#include <vector>

namespace ExchangeFile {

namespace {

// The element a label belongs to: the part of its name after the first backslash, or the whole name
// without one (as the export of a user element finds its labels).
std::string_view ElementPart(std::string_view labelName) {
    // "L1\ABC" gives "ABC", and "L1\A\B" gives "A\B".
    const std::size_t backslash = labelName.find('\\');
    return backslash == std::string_view::npos ? labelName : labelName.substr(backslash + 1);
}

// The name of a column of the section, without brackets.
std::string ColumnName(const Section& section, std::size_t column) {
    std::string_view names = section.columns;
    // Each step drops one name with its ", " separator: for "A, [B], C" and column 1 the rest is
    // "[B], C", and the result is "B".
    for (std::size_t i = 0; i < column; ++i)
        names.remove_prefix(names.find(',') + 2);
    std::string name(names.substr(0, names.find(',')));
    std::erase(name, '[');
    std::erase(name, ']');
    return name;
}

// Why a text cannot be stored in a column of that many characters: a control character (which no
// name of the library holds and no window shows), or more characters than the column holds.
std::optional<std::string> TextFault(std::string_view text, std::size_t width) {
    std::size_t characters = 0;
    for (const char byte : text) {
        // char may be signed; without the cast, UTF-8 bytes from 0x80 up would be negative and
        // pass for control characters.
        const auto code = static_cast<unsigned char>(byte);
        if (code < 0x20 || code == 0x7F)
            return " holds the control character " + std::to_string(code) + " at character " +
                   std::to_string(characters + 1);
        // UTF-8: every byte but a continuation byte starts a character.
        if ((code & 0xC0) != 0x80)
            ++characters;
    }
    if (characters > width)
        return " is " + std::to_string(characters) + " characters long, more than its column holds (" +
               std::to_string(width) + ")";
    return std::nullopt;
}

// The file's first value is its header; a file without one that reads is no exchange file either.
bool HasHeader(ValueReader& reader) {
    // Only a ValueError means there is no header; other exceptions go on to ImportElement and
    // count as a failed import.
    try {
        return reader.Bytes() == Header50;
    } catch (const ValueError&) {
        return false;
    }
}

class SectionReader {
public:
    // The connection and the reader are held by reference and must outlive this object. One object
    // has to serve the whole file, since labels_ carries over from section to section.
    SectionReader(Db::Connection& user, ValueReader& reader, std::string elementName)
        : user_(user), reader_(reader), elementName_(std::move(elementName)) {}

    void Row(std::size_t index) {
        const Section& section = Sections[index];
        // Taken before the values are read, so a refusal in Check points to the start of the row
        // and not to where the reader stopped.
        const int32_t line = reader_.Line();
        std::vector<Db::Value> values;
        for (std::size_t i = 0; i < section.kinds.size(); ++i) {
            switch (section.kinds[i]) {
            case 'T':
                values.emplace_back(CheckedText(section, i));
                break;
            case 'E': {
                // Empty text is stored as null, the reverse of what the export does.
                std::string text = CheckedText(section, i);
                if (text.empty())
                    values.emplace_back();
                else
                    values.emplace_back(std::move(text));
                break;
            }
            case 'S':
                values.emplace_back(int32_t{reader_.Int16()});
                break;
            default:
                values.emplace_back(reader_.Int32());
            }
        }
        // Checked before the insert, so a refused row is not sent to the database.
        Check(section, values, line);
        ExchangeRows::InsertSectionRow(user_, index, values);
    }

private:
    // The text of the next value, refused at its place when its column cannot hold it.
    std::string CheckedText(const Section& section, std::size_t column) {
        std::string text = reader_.Text();
        if (const std::optional<std::string> fault = TextFault(text, section.widths[column]))
            reader_.Fail(ErrInvalidProcedureCall, "the " + std::string(section.table) + " row's " +
                                                      ColumnName(section, column) + " " + Quoted(text) +
                                                      *fault);
        return text;
    }

    // Element names must match exactly, label names after folding. A Labels row must belong to
    // this element and then enters labels_; a row of another section that names a label must find
    // it there, so Labels has to come earlier in the file. With element "ABC", label "L1\ABC"
    // passes and "L1\XYZ" is refused.
    void Check(const Section& section, const std::vector<Db::Value>& values, int32_t line) {
        const auto refuse = [&](const std::string& reason) {
            throw ValueError(ErrInvalidProcedureCall, line, 1,
                             "the " + std::string(section.table) + " row " + reason);
        };
        if (section.elementNameColumn >= 0 && values[section.elementNameColumn].Text() != elementName_)
            refuse("names the element " + Quoted(values[section.elementNameColumn].Text()) + ", not " +
                   Quoted(elementName_));
        if (section.labelNameColumn < 0)
            return;
        const std::string& label = values[section.labelNameColumn].Text();
        if (section.table != Sections[LabelsSection].table) {
            if (!labels_.count(Registry::FoldedName(label)))
                refuse("names the label " + Quoted(label) +
                       ", which the file's Labels section does not hold");
            return;
        }
        if (Registry::FoldedName(ElementPart(label)) != Registry::FoldedName(elementName_))
            refuse("names the label " + Quoted(label) + ", which belongs to another element than " +
                   Quoted(elementName_));
        labels_.insert(Registry::FoldedName(label));
    }

    Db::Connection& user_;
    ValueReader& reader_;
    std::string elementName_;
    std::set<std::string> labels_;
};

} // namespace

ImportOutcome ImportElement(Db::Connection& user, std::string_view bytes, int32_t codePage) {
    ImportOutcome outcome;
    try {
        ValueReader reader(bytes, codePage);
        if (!HasHeader(reader)) {
            outcome.result = ImportOutcome::Result::NotExchangeFile;
            return outcome;
        }
        outcome.name = reader.Text();
        if (const std::optional<std::string> fault = TextFault(outcome.name, ElementNameWidth))
            reader.Fail(ErrInvalidProcedureCall, "the element name " + Quoted(outcome.name) + *fault);
        if (IsBlankElementName(outcome.name)) {
            outcome.result = ImportOutcome::Result::Unnamed;
            outcome.name.clear();
            return outcome;
        }
        if (ExchangeRows::HasUserElement(user, outcome.name)) {
            outcome.result = ImportOutcome::Result::Exists;
            return outcome;
        }
        // Opened before the first insert and released after the last row, so the element and its
        // rows form one unit.
        Db::Savepoint savepoint(user);
        ExchangeRows::InsertUserElement(user, outcome.name);
        SectionReader rows(user, reader, outcome.name);
        // table and count hold the header of the next section not yet read. If the file starts
        // with Labels, the loop passes over the sections listed before it until the names match.
        std::string table = reader.Text();
        int16_t count = reader.Int16();
        for (std::size_t index = 0; index < Sections.size(); ++index) {
            const Section& section = Sections[index];
            if (table != section.table)
                continue;
            // EngravingParameter has one row whatever its count says; elsewhere a negative count
            // means no rows.
            const int32_t rowCount = index == EngravingParameterSection ? 1 : std::max<int32_t>(count, 0);
            for (int32_t r = 0; r < rowCount; ++r)
                rows.Row(index);
            // Nothing is read after this section; asking for another header would run into the end
            // of the file.
            if (index == ElementLabelsSection)
                break;
            table = reader.Text();
            count = reader.Int16();
        }
        savepoint.Release();
        outcome.result = ImportOutcome::Result::Stored;
    } catch (const std::exception& error) {
        // Also reached when Release throws, since Stored is set only after it. The name is
        // cleared, as for Unnamed, so a failed import hands none back.
        outcome.result = ImportOutcome::Result::Failed;
        outcome.name.clear();
        outcome.failure = FailureOf("FileAccess.ImportUserElement", error);
    }
    return outcome;
}

} // namespace ExchangeFile
