// ".xlsx" workbooks through libzip and libxml2 (Tables.h): the package's workbook, relationships,
// shared strings and styles; the sheets are read by XlsxSheet.h.

#include "platform/office/Tables.h"
#include "platform/office/XlsxSheet.h"
#include "platform/office/XmlPartParser.h"
#include "platform/office/ZipParts.h"

#include <map>
#include <set>
#include <utility>

namespace Office {

namespace {

// Paths inside the package, not on disk. The first two must be present for a workbook to open, the
// other two may be absent.
constexpr const char* WorkbookPart = "xl/workbook.xml";
constexpr const char* RelationsPart = "xl/_rels/workbook.xml.rels";
constexpr const char* SharedStringsPart = "xl/sharedStrings.xml";
constexpr const char* StylesPart = "xl/styles.xml";
constexpr std::string_view RelationsNamespace =
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
// The custom number formats of a workbook told apart; the formats of later ones count as built-in.
constexpr std::size_t MaxNumberFormats = 65536;

// The sheets of xl/workbook.xml: their names and relationship ids; the date system.
class WorkbookSheets : public XmlHandler {
public:
    Failure Start(std::string_view name, const XmlAttributes& attributes) override {
        if (name == "workbookPr")
            date1904 = IsTrue(attributes.Value("date1904"));
        if (name == "sheet") {
            // Checked before the push, so MaxSheets sheets are accepted and the next one ends the
            // parse with BadContent.
            if (names.size() == MaxSheets)
                return Failure::BadContent;
            names.emplace_back(attributes.Value("name"));
            // Asked for with the namespace so that an id attribute of another one is not taken.
            // Both lists get an entry for each sheet, "" when the attribute is missing, which
            // keeps names and ids matched by position.
            ids.emplace_back(attributes.Value("id", RelationsNamespace));
        }
        return Failure::None;
    }
    Failure End(std::string_view) override { return Failure::None; }
    Failure Text(std::string_view) override { return Failure::None; }

    std::vector<std::string> names;
    std::vector<std::string> ids;
    bool date1904 = false;
};

// The part names of the relationships asked for, by id.
class Relations : public XmlHandler {
public:
    // Copied into a set, so sheets that share an id cost one entry and Start can drop
    // relationships no sheet refers to.
    explicit Relations(const std::vector<std::string>& wanted) : wanted_(wanted.begin(), wanted.end()) {}

    Failure Start(std::string_view name, const XmlAttributes& attributes) override {
        if (name != "Relationship")
            return Failure::None;
        const std::string id(attributes.Value("Id"));
        if (!wanted_.contains(id))
            return Failure::None;
        const std::string_view target = attributes.Value("Target");
        // A target with a leading slash counts from the package's root, any other from xl/:
        // "/xl/worksheets/sheet1.xml" and "worksheets/sheet1.xml" both give
        // "xl/worksheets/sheet1.xml". When an id occurs twice, the later target replaces the
        // earlier.
        targets[id] = target.starts_with('/') ? std::string(target.substr(1)) : "xl/" + std::string(target);
        return Failure::None;
    }
    Failure End(std::string_view) override { return Failure::None; }
    Failure Text(std::string_view) override { return Failure::None; }

    std::map<std::string, std::string> targets;

private:
    std::set<std::string> wanted_;
};

// The string items of xl/sharedStrings.xml.
class StringItems : public XmlHandler {
public:
    explicit StringItems(SharedStrings& strings) : strings_(strings) {}

    Failure Start(std::string_view name, const XmlAttributes&) override {
        if (name == "si") {
            inItem_ = true;
            text_.Reset();
        } else if (inItem_) {
            text_.Start(name);
        }
        return Failure::None;
    }
    Failure End(std::string_view name) override {
        if (name == "si" && inItem_) {
            inItem_ = false;
            // Closed even when the item held no text, because cells refer to strings by position
            // and a skipped empty item would shift the indexes after it.
            strings_.Close();
        } else if (inItem_) {
            text_.End(name);
        }
        return Failure::None;
    }
    Failure Text(std::string_view text) override {
        if (inItem_ && text_.Takes())
            strings_.Append(text);
        return Failure::None;
    }

private:
    SharedStrings& strings_;
    StringText text_;
    bool inItem_ = false;
};

// The cell formats (cellXfs) of xl/styles.xml: whether each shows a date.
class DateStyles : public XmlHandler {
public:
    explicit DateStyles(std::vector<bool>& dateStyles) : dateStyles_(dateStyles) {}

    Failure Start(std::string_view name, const XmlAttributes& attributes) override {
        if (name == "numFmt") {
            const std::optional<int64_t> id = Whole(attributes.Value("numFmtId"));
            // With the map full, an id already in it can still be given a new format code, but no
            // new id is added.
            if (id && (customDates_.size() < MaxNumberFormats || customDates_.contains(*id)))
                customDates_[*id] = IsDateFormat(attributes.Value("formatCode"));
        } else if (name == "cellXfs") {
            // The styles part has xf elements in cellStyleXfs too; counting those would shift the
            // style indexes that cells use.
            inCellFormats_ = true;
        } else if (name == "xf" && inCellFormats_) {
            const int64_t id = Whole(attributes.Value("numFmtId")).value_or(0);
            const auto custom = customDates_.find(id);
            // One entry for each xf, so the position in dateStyles_ is the style index. A format
            // from a numFmt read earlier in the part wins over the built-in ranges; without one,
            // id 14 is a date and id 23 is not.
            dateStyles_.push_back(custom != customDates_.end()
                                      ? custom->second
                                      : (id >= 14 && id <= 22) || (id >= 45 && id <= 47));
        }
        return Failure::None;
    }
    Failure End(std::string_view name) override {
        if (name == "cellXfs")
            inCellFormats_ = false;
        return Failure::None;
    }
    Failure Text(std::string_view) override { return Failure::None; }

private:
    std::vector<bool>& dateStyles_;
    std::map<int64_t, bool> customDates_;
    bool inCellFormats_ = false;
};

// Keeps the package open and the lookups loaded, so that a sheet's cells are parsed only when Read
// asks for them. Open comes first and is called once, as it appends to parts_, strings_ and
// dateStyles_.
class XlsxWorkbook : public TabularSource {
public:
    XlsxWorkbook(std::string bytes, const KeepWaiting& keepWaiting)
        : bytes_(std::move(bytes)), pacer_(keepWaiting) {}

    // The package's bytes when it is read from memory; they stay where they are while it lives.
    std::string_view Bytes() const { return bytes_; }

    Failure Open(Zip archive) {
        archive_ = std::move(archive);
        WorkbookSheets sheets;
        if (const Failure failure = ParseXmlPart(archive_.get(), WorkbookPart, sheets, pacer_);
            failure != Failure::None)
            return failure;
        Relations relations(sheets.ids);
        if (const Failure failure = ParseXmlPart(archive_.get(), RelationsPart, relations, pacer_);
            failure != Failure::None)
            return failure;
        names_ = std::move(sheets.names);
        date1904_ = sheets.date1904;
        // The ids are still needed here, which is why only the names were moved out. A sheet
        // without a relationship gets an empty part name, so parts_ stays in step with names_ and
        // only reading that sheet fails.
        for (const std::string& id : sheets.ids) {
            const auto target = relations.targets.find(id);
            parts_.push_back(target == relations.targets.end() ? std::string() : target->second);
        }
        // Without this part or the styles the lookup stays empty and opening goes on, while a part
        // that is there but cannot be parsed fails the opening.
        if (HasPart(archive_.get(), SharedStringsPart)) {
            StringItems items(strings_);
            if (const Failure failure = ParseXmlPart(archive_.get(), SharedStringsPart, items, pacer_);
                failure != Failure::None)
                return failure;
        }
        if (!HasPart(archive_.get(), StylesPart))
            return Failure::None;
        DateStyles styles(dateStyles_);
        return ParseXmlPart(archive_.get(), StylesPart, styles, pacer_);
    }

    const std::vector<std::string>& Names() const override { return names_; }

    Failure Read(std::size_t index, TableSink& sink) override {
        if (index >= parts_.size() || parts_[index].empty() || !HasPart(archive_.get(), parts_[index]))
            return Failure::MissingPart;
        return ReadSheetPart(archive_.get(), parts_[index], {strings_, dateStyles_, date1904_}, pacer_, sink);
    }

private:
    // Declared before archive_ so that it is destroyed after it: members go in reverse order, and
    // the package may still refer to these bytes while it is discarded.
    std::string bytes_;
    Pacer pacer_;
    Zip archive_;
    std::vector<std::string> names_;
    std::vector<std::string> parts_;
    SharedStrings strings_;
    std::vector<bool> dateStyles_;
    bool date1904_ = false;
};

// With a null archive the caller's failure stands; otherwise Open's result replaces it. The
// workbook is handed on only when Open succeeded, and is destroyed together with its package if
// not.
OpenedSource Opened(std::unique_ptr<XlsxWorkbook> workbook, Zip archive, Failure failure) {
    if (!archive)
        return {failure};
    if (failure = workbook->Open(std::move(archive)); failure != Failure::None)
        return {failure};
    return {Failure::None, std::move(workbook)};
}

} // namespace

OpenedSource OpenXlsx(const std::filesystem::path& file, const KeepWaiting& keepWaiting) {
    Failure failure = Failure::None;
    std::string reason;
    Zip archive = OpenZipFile(file, MaxTableFileBytes, failure, reason);
    if (!archive)
        return {failure, nullptr, reason};
    return Opened(std::make_unique<XlsxWorkbook>(std::string(), keepWaiting), std::move(archive), failure);
}

OpenedSource OpenXlsxBytes(std::string bytes, const KeepWaiting& keepWaiting) {
    // The bytes go into the workbook before the package is opened over them, since moving a short
    // string afterwards could change its address. Moving the unique_ptr later leaves the workbook,
    // and so the bytes, in place.
    auto workbook = std::make_unique<XlsxWorkbook>(std::move(bytes), keepWaiting);
    Failure failure = Failure::None;
    Zip archive = OpenZipBytes(workbook->Bytes(), failure);
    return Opened(std::move(workbook), std::move(archive), failure);
}

} // namespace Office
