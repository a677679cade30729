#include "projectfiles/ExchangeImport.h"

#include "platform/db/DbSavepoint.h"
#include "projectfiles/ExchangeSections.h"
#include "projectfiles/ExchangeValueReader.h"

#include <set>
#include <vector>

namespace ExchangeFile {

namespace {

// Label names as the user file compares them: ASCII letters without regard to case.
std::string Folded(std::string name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return name;
}

class SectionReader {
public:
    SectionReader(Db::Connection& user, ValueReader& reader, std::string elementName)
        : user_(user), reader_(reader), elementName_(std::move(elementName)) {}

    void Row(const Section& section) {
        const int32_t line = reader_.Line();
        std::vector<Db::Value> values;
        for (std::size_t i = 0; i < section.kinds.size(); ++i) {
            switch (section.kinds[i]) {
            case 'T':
                values.emplace_back(reader_.Text());
                break;
            case 'E': {
                std::string text = reader_.Text();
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
        Check(section, values, line);
        std::string placeholders;
        for (std::size_t i = 0; i < values.size(); ++i)
            placeholders += i == 0 ? "?" : ", ?";
        user_.Execute("INSERT INTO " + std::string(section.table) + " (" + std::string(section.columns) +
                          ") VALUES (" + placeholders + ")",
                      values);
    }

private:
    void Check(const Section& section, const std::vector<Db::Value>& values, int32_t line) {
        const auto refuse = [&](const std::string& reason) {
            throw ValueError(ErrInvalidProcedureCall, line, 1,
                             "the " + std::string(section.table) + " row " + reason);
        };
        if (section.elementNameColumn >= 0 && values[section.elementNameColumn].Text() != elementName_)
            refuse("names the element \"" + values[section.elementNameColumn].Text() + "\", not \"" +
                   elementName_ + "\"");
        if (section.labelNameColumn < 0)
            return;
        const std::string& label = values[section.labelNameColumn].Text();
        if (section.table == Sections[LabelsSection].table)
            labels_.insert(Folded(label));
        else if (!labels_.count(Folded(label)))
            refuse("names the label \"" + label + "\", which the file's Labels section does not hold");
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
        if (reader.Text() != Header50) {
            outcome.result = ImportOutcome::Result::NotExchangeFile;
            return outcome;
        }
        outcome.name = reader.Text();
        if (!user.Query("SELECT ElementName FROM Elements WHERE ElementName = ?", {outcome.name}).Empty()) {
            outcome.result = ImportOutcome::Result::Exists;
            return outcome;
        }
        Db::Savepoint savepoint(user);
        user.Execute("INSERT INTO Elements (ElementName, Usr0, Usr1, Usr2, Usr3, Usr4, Usr5, Designed) "
                     "VALUES (?, NULL, NULL, NULL, NULL, NULL, NULL, ?)",
                     {outcome.name, true});
        SectionReader rows(user, reader, outcome.name);
        std::string table = reader.Text();
        int16_t count = reader.Int16();
        for (std::size_t index = 0; index < Sections.size(); ++index) {
            const Section& section = Sections[index];
            if (table != section.table)
                continue;
            const int32_t rowCount = index == EngravingParameterSection ? 1 : std::max<int32_t>(count, 0);
            for (int32_t r = 0; r < rowCount; ++r)
                rows.Row(section);
            if (index == ElementLabelsSection)
                break;
            table = reader.Text();
            count = reader.Int16();
        }
        savepoint.Release();
        outcome.result = ImportOutcome::Result::Stored;
    } catch (const std::exception& error) {
        outcome.result = ImportOutcome::Result::Failed;
        outcome.name.clear();
        outcome.failure = FailureOf("FileAccess.ImportUserElement", error);
    }
    return outcome;
}

} // namespace ExchangeFile
