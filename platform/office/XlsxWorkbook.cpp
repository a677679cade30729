// ".xlsx" workbooks through libzip and libxml2 (Tables.h).

#include "platform/office/Tables.h"
#include "platform/office/XmlReading.h"
#include "platform/office/ZipParts.h"

#include <charconv>
#include <map>
#include <optional>
#include <tuple>
#include <utility>

namespace Office {

namespace {

constexpr const char* WorkbookPart = "xl/workbook.xml";
constexpr const char* RelationsPart = "xl/_rels/workbook.xml.rels";
constexpr const char* SharedStringsPart = "xl/sharedStrings.xml";
constexpr const char* StylesPart = "xl/styles.xml";
constexpr std::string_view RelationsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";

std::string Attribute(xmlTextReader* reader, const char* name) {
    xmlChar* value = xmlTextReaderGetAttribute(reader, reinterpret_cast<const xmlChar*>(name));
    std::string text(View(value));
    xmlFree(value);
    return text;
}

std::string Attribute(xmlTextReader* reader, const char* name, std::string_view space) {
    xmlChar* value =
        xmlTextReaderGetAttributeNs(reader, reinterpret_cast<const xmlChar*>(name),
                                    reinterpret_cast<const xmlChar*>(std::string(space).c_str()));
    std::string text(View(value));
    xmlFree(value);
    return text;
}

std::optional<int64_t> Whole(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        return std::nullopt;
    return value;
}

bool IsTrue(std::string_view text) {
    return text == "1" || text == "true";
}

// Walks a part's elements: visit(reader, type, localName) for element starts, ends and text; the
// part's result is BadXml when the walk does not reach its end.
template <class Visit> Failure Walk(const std::string& xml, const char* part, Visit visit) {
    const XmlReader reader = OpenXml(xml, part);
    if (!reader)
        return Failure::BadXml;
    int status = 0;
    while ((status = xmlTextReaderRead(reader.get())) == 1) {
        const int type = xmlTextReaderNodeType(reader.get());
        if (const Failure failure =
                visit(reader.get(), type, View(xmlTextReaderConstLocalName(reader.get())));
            failure != Failure::None)
            return failure;
    }
    return status == 0 ? Failure::None : Failure::BadXml;
}

bool IsText(int type) {
    return type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
           type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
}

// Collects the text of t elements inside the given container element (si, is), phonetic runs (rPh)
// left out. Returns true when the container ended with the node.
class StringText {
public:
    void Node(int type, std::string_view name, xmlTextReader* reader) {
        if (type == XML_READER_TYPE_ELEMENT && xmlTextReaderIsEmptyElement(reader) == 0) {
            if (name == "rPh")
                ++phonetic_;
            else if (name == "t")
                inText_ = true;
        } else if (type == XML_READER_TYPE_END_ELEMENT) {
            if (name == "rPh")
                --phonetic_;
            else if (name == "t")
                inText_ = false;
        } else if (IsText(type) && inText_ && phonetic_ == 0) {
            text_.append(View(xmlTextReaderConstValue(reader)));
        }
    }
    std::string Take() {
        inText_ = false;
        phonetic_ = 0;
        return std::exchange(text_, {});
    }

private:
    std::string text_;
    bool inText_ = false;
    int phonetic_ = 0;
};

// The place of a cell reference "B3"; nullopt when it is none or beyond XFD1048576.
std::optional<std::pair<int32_t, int32_t>> CellPlace(std::string_view reference) {
    int64_t column = 0;
    size_t i = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 4; ++i)
        column = column * 26 + (reference[i] - 'A' + 1);
    const std::optional<int64_t> row =
        i > 0 && i < reference.size() ? Whole(reference.substr(i)) : std::nullopt;
    if (!row || *row < 1 || *row > MaxSheetRows || column > MaxSheetColumns)
        return std::nullopt;
    return std::pair{static_cast<int32_t>(*row), static_cast<int32_t>(column)};
}

class XlsxWorkbook : public TabularSource {
public:
    explicit XlsxWorkbook(std::string bytes = {}) : bytes_(std::move(bytes)) {}

    // The package's bytes when it is read from memory; they stay where they are while it lives.
    std::string_view Bytes() const { return bytes_; }

    Failure Open(Zip archive) {
        archive_ = std::move(archive);
        std::map<std::string, std::string> targets;
        if (const Failure failure = ReadRelations(targets); failure != Failure::None)
            return failure;
        std::string xml;
        if (const Failure failure = ReadPart(archive_.get(), WorkbookPart, xml); failure != Failure::None)
            return failure;
        const Failure walked =
            Walk(xml, WorkbookPart, [&](xmlTextReader* reader, int type, std::string_view name) {
                if (type != XML_READER_TYPE_ELEMENT)
                    return Failure::None;
                if (name == "workbookPr")
                    date1904_ = IsTrue(Attribute(reader, "date1904"));
                if (name == "sheet") {
                    names_.push_back(Attribute(reader, "name"));
                    const auto target = targets.find(Attribute(reader, "id", RelationsNamespace));
                    parts_.push_back(target == targets.end() ? std::string() : target->second);
                }
                return Failure::None;
            });
        if (walked != Failure::None)
            return walked;
        if (const Failure failure = ReadSharedStrings(); failure != Failure::None)
            return failure;
        return ReadStyles();
    }

    const std::vector<std::string>& Names() const override { return names_; }

    Failure Read(std::size_t index, TableSink& sink) override {
        if (index >= parts_.size() || parts_[index].empty() || !HasPart(archive_.get(), parts_[index]))
            return Failure::MissingPart;
        std::string xml;
        if (const Failure failure = ReadPart(archive_.get(), parts_[index], xml); failure != Failure::None)
            return failure;
        std::vector<PlacedCell> cells;
        if (const Failure failure = ReadCells(xml, cells); failure != Failure::None)
            return failure;
        xml = std::string();
        return SendUsedRange(std::move(cells), sink);
    }

private:
    Failure ReadRelations(std::map<std::string, std::string>& targets) {
        std::string xml;
        if (const Failure failure = ReadPart(archive_.get(), RelationsPart, xml); failure != Failure::None)
            return failure;
        return Walk(xml, RelationsPart, [&](xmlTextReader* reader, int type, std::string_view name) {
            if (type == XML_READER_TYPE_ELEMENT && name == "Relationship") {
                std::string target = Attribute(reader, "Target");
                target = target.starts_with('/') ? target.substr(1) : "xl/" + target;
                targets[Attribute(reader, "Id")] = std::move(target);
            }
            return Failure::None;
        });
    }

    Failure ReadSharedStrings() {
        if (!HasPart(archive_.get(), SharedStringsPart))
            return Failure::None;
        std::string xml;
        if (const Failure failure = ReadPart(archive_.get(), SharedStringsPart, xml);
            failure != Failure::None)
            return failure;
        StringText text;
        return Walk(xml, SharedStringsPart, [&](xmlTextReader* reader, int type, std::string_view name) {
            if (type == XML_READER_TYPE_ELEMENT && name == "si") {
                text.Take();
                if (xmlTextReaderIsEmptyElement(reader) == 1)
                    strings_.emplace_back();
            } else if (type == XML_READER_TYPE_END_ELEMENT && name == "si") {
                strings_.push_back(text.Take());
            } else {
                text.Node(type, name, reader);
            }
            return Failure::None;
        });
    }

    // The date formats of cellXfs, by style index.
    Failure ReadStyles() {
        if (!HasPart(archive_.get(), StylesPart))
            return Failure::None;
        std::string xml;
        if (const Failure failure = ReadPart(archive_.get(), StylesPart, xml); failure != Failure::None)
            return failure;
        std::map<int64_t, bool> customDates;
        bool inCellFormats = false;
        return Walk(xml, StylesPart, [&](xmlTextReader* reader, int type, std::string_view name) {
            if (type == XML_READER_TYPE_ELEMENT && name == "numFmt") {
                if (const auto id = Whole(Attribute(reader, "numFmtId")))
                    customDates[*id] = IsDateFormat(Attribute(reader, "formatCode"));
            } else if (name == "cellXfs") {
                inCellFormats = type == XML_READER_TYPE_ELEMENT && xmlTextReaderIsEmptyElement(reader) == 0;
            } else if (type == XML_READER_TYPE_ELEMENT && name == "xf" && inCellFormats) {
                const int64_t id = Whole(Attribute(reader, "numFmtId")).value_or(0);
                const auto custom = customDates.find(id);
                dateStyles_.push_back(custom != customDates.end()
                                          ? custom->second
                                          : (id >= 14 && id <= 22) || (id >= 45 && id <= 47));
            }
            return Failure::None;
        });
    }

    bool IsDateStyle(std::string_view style) const {
        const std::optional<int64_t> index = Whole(style);
        return index && *index >= 0 && *index < static_cast<int64_t>(dateStyles_.size()) &&
               dateStyles_[static_cast<size_t>(*index)];
    }

    Failure ReadCells(const std::string& xml, std::vector<PlacedCell>& cells) {
        int32_t row = 0;
        int32_t column = 0;
        std::string kind;
        std::string style;
        std::string value;
        bool inValue = false;
        bool inCell = false;
        StringText inline_;
        const auto finish = [&]() -> Failure {
            inCell = false;
            Cell cell;
            if (kind == "s") {
                const std::optional<int64_t> index = Whole(value);
                if (!index || *index < 0 || *index >= static_cast<int64_t>(strings_.size()))
                    return Failure::BadContent;
                cell = {CellType::Text, strings_[static_cast<size_t>(*index)]};
            } else if (kind == "inlineStr") {
                cell = {CellType::Text, inline_.Take()};
            } else if (kind == "str") {
                cell = {CellType::Text, value};
            } else if (kind == "e") {
                cell = {CellType::Error, value};
            } else if (kind == "b") {
                cell = {CellType::Boolean, {}, IsTrue(value) ? 1.0 : 0.0};
            } else if (kind == "d") {
                std::string text = value.substr(0, 19);
                if (text.size() > 10 && text[10] == 'T')
                    text[10] = ' ';
                if (text.ends_with(" 00:00:00"))
                    text.resize(10);
                cell = {CellType::Date, text};
            } else if (!value.empty()) {
                double number = 0;
                const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
                if (error != std::errc() || end != value.data() + value.size())
                    return Failure::BadContent;
                std::string date = IsDateStyle(style) ? SerialDateText(number, date1904_) : std::string();
                cell =
                    date.empty() ? Cell{CellType::Number, {}, number} : Cell{CellType::Date, std::move(date)};
            }
            if (cell.type != CellType::Empty)
                cells.push_back({row, column, std::move(cell)});
            return Failure::None;
        };
        return Walk(xml, "worksheet", [&](xmlTextReader* reader, int type, std::string_view name) {
            if (type == XML_READER_TYPE_ELEMENT && name == "row") {
                const std::string reference = Attribute(reader, "r");
                const std::optional<int64_t> number = reference.empty() ? row + 1 : Whole(reference);
                if (!number || *number < 1 || *number > MaxSheetRows)
                    return Failure::BadContent;
                row = static_cast<int32_t>(*number);
                column = 0;
            } else if (type == XML_READER_TYPE_ELEMENT && name == "c") {
                const std::string reference = Attribute(reader, "r");
                if (reference.empty()) {
                    if (++column > MaxSheetColumns || row < 1)
                        return Failure::BadContent;
                } else {
                    const auto place = CellPlace(reference);
                    if (!place)
                        return Failure::BadContent;
                    std::tie(row, column) = *place;
                }
                kind = Attribute(reader, "t");
                style = Attribute(reader, "s");
                value.clear();
                inline_.Take();
                inCell = true;
                if (xmlTextReaderIsEmptyElement(reader) == 1)
                    return finish();
            } else if (type == XML_READER_TYPE_END_ELEMENT && name == "c" && inCell) {
                return finish();
            } else if (name == "v" && inCell) {
                inValue = type == XML_READER_TYPE_ELEMENT && xmlTextReaderIsEmptyElement(reader) == 0;
            } else if (IsText(type) && inValue) {
                value.append(View(xmlTextReaderConstValue(reader)));
            } else if (inCell && kind == "inlineStr") {
                inline_.Node(type, name, reader);
            }
            return Failure::None;
        });
    }

    std::string bytes_;
    Zip archive_;
    std::vector<std::string> names_;
    std::vector<std::string> parts_;
    std::vector<std::string> strings_;
    std::vector<bool> dateStyles_;
    bool date1904_ = false;
};

OpenedSource Opened(std::unique_ptr<XlsxWorkbook> workbook, Zip archive, Failure failure) {
    if (!archive)
        return {failure};
    if (failure = workbook->Open(std::move(archive)); failure != Failure::None)
        return {failure};
    return {Failure::None, std::move(workbook)};
}

} // namespace

OpenedSource OpenXlsx(const std::filesystem::path& file) {
    Failure failure = Failure::None;
    Zip archive = OpenZipFile(file, failure);
    return Opened(std::make_unique<XlsxWorkbook>(), std::move(archive), failure);
}

OpenedSource OpenXlsxBytes(std::string bytes) {
    auto workbook = std::make_unique<XlsxWorkbook>(std::move(bytes));
    Failure failure = Failure::None;
    Zip archive = OpenZipBytes(workbook->Bytes(), failure);
    return Opened(std::move(workbook), std::move(archive), failure);
}

} // namespace Office
