#include "platform/office/XlsxSheet.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <tuple>
#include <utility>

namespace Office {

namespace {

// A cell's value as the part states it: a shared string stays an index until its row is handed over.
struct CellValue {
    CellType type = CellType::Empty;
    double number = 0;
    std::string text;
    std::optional<std::size_t> shared;

    std::size_t TextBytes(const SharedStrings& strings) const {
        return shared ? strings.At(*shared).size() : text.size();
    }
    Cell Take(const SharedStrings& strings) {
        return {type, shared ? std::string(strings.At(*shared)) : std::move(text), number};
    }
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

// The cells that an array formula or a data table fills from its first cell (its ref, "B2:C4").
struct CellArea {
    int32_t lastRow = 0;
    int32_t firstColumn = 0;
    int32_t lastColumn = 0;
};

// The area of ref when it begins at the formula's own cell; nullopt for anything else.
std::optional<CellArea> AreaFrom(std::string_view ref, int32_t row, int32_t column) {
    const size_t colon = ref.find(':');
    const auto first = CellPlace(ref.substr(0, colon));
    const auto last = colon == std::string_view::npos ? first : CellPlace(ref.substr(colon + 1));
    if (!first || !last || *first != std::pair{row, column} || last->first < row || last->second < column)
        return std::nullopt;
    return CellArea{last->first, column, last->second};
}

// The cells of sheetData in the order they stand; each one with a value goes to Place. Cells of a row
// above the row of one before are BadContent.
//
// A formula whose result was not stored with it (a workbook written by a script rather than by a
// spreadsheet program) is an Uncomputed cell; so is every cell of the area its array formula or data
// table fills, which goes to Cover once its first cell is placed. An area that overlaps one still
// being read is none: its first cell alone counts.
class CellWalk : public XmlHandler {
public:
    explicit CellWalk(const SheetLookups& lookups) : lookups_(lookups) {}

    Failure Start(std::string_view name, const XmlAttributes& attributes) override {
        if (name == "row") {
            const std::string_view reference = attributes.Value("r");
            const std::optional<int64_t> number = reference.empty() ? row_ + 1 : Whole(reference);
            if (!number || *number < 1 || *number > MaxSheetRows)
                return Failure::BadContent;
            row_ = static_cast<int32_t>(*number);
            column_ = 0;
        } else if (name == "c") {
            const std::string_view reference = attributes.Value("r");
            if (reference.empty()) {
                if (++column_ > MaxSheetColumns || row_ < 1)
                    return Failure::BadContent;
            } else {
                const auto place = CellPlace(reference);
                if (!place)
                    return Failure::BadContent;
                std::tie(row_, column_) = *place;
            }
            kind_ = attributes.Value("t");
            style_ = attributes.Value("s");
            value_.clear();
            inline_.clear();
            text_.Reset();
            inValue_ = false;
            hasValue_ = false;
            formula_ = false;
            area_.clear();
            inCell_ = true;
        } else if (inCell_ && name == "v") {
            inValue_ = true;
            hasValue_ = true;
        } else if (inCell_ && name == "f") {
            formula_ = true;
            const std::string_view kind = attributes.Value("t");
            if (kind == "array" || kind == "dataTable")
                area_ = attributes.Value("ref");
        } else if (inCell_ && kind_ == "inlineStr") {
            text_.Start(name);
        }
        return Failure::None;
    }

    Failure End(std::string_view name) override {
        if (name == "c" && inCell_)
            return EndCell();
        if (inCell_ && name == "v")
            inValue_ = false;
        else if (inCell_ && kind_ == "inlineStr")
            text_.End(name);
        return Failure::None;
    }

    Failure Text(std::string_view text) override {
        if (inValue_)
            value_.append(text);
        else if (inCell_ && kind_ == "inlineStr" && text_.Takes())
            inline_.append(text);
        return Failure::None;
    }

protected:
    virtual Failure Place(int32_t row, int32_t column, CellValue value) = 0;
    // The area of an uncomputed array formula or data table, from the row of its first cell on.
    virtual void Cover(const CellArea& area) { static_cast<void>(area); }
    // The areas that reach the row or a later one, by first column; none overlaps another.
    const std::map<int32_t, CellArea>& AreasFrom(int32_t row) {
        std::erase_if(areas_, [row](const auto& entry) { return entry.second.lastRow < row; });
        return areas_;
    }
    const SheetLookups& lookups_;

private:
    Failure EndCell() {
        inCell_ = false;
        CellValue cell;
        // A text result may be empty; any other result is a value of its own.
        const bool stored = kind_ == "inlineStr" || (kind_ == "str" ? hasValue_ : !value_.empty());
        if (formula_ && !stored) {
            cell.type = CellType::Uncomputed;
        } else if (kind_ == "s") {
            const std::optional<int64_t> index = Whole(value_);
            if (!index || *index < 0 || static_cast<uint64_t>(*index) >= lookups_.strings.Count())
                return Failure::BadContent;
            cell.type = CellType::Text;
            cell.shared = static_cast<std::size_t>(*index);
        } else if (kind_ == "inlineStr") {
            cell = {CellType::Text, 0, std::move(inline_), {}};
        } else if (kind_ == "str") {
            cell = {CellType::Text, 0, std::move(value_), {}};
        } else if (kind_ == "e") {
            cell = {CellType::Error, 0, std::move(value_), {}};
        } else if (kind_ == "b") {
            cell = {CellType::Boolean, IsTrue(value_) ? 1.0 : 0.0, {}, {}};
        } else if (kind_ == "d") {
            std::string text = value_.substr(0, 19);
            if (text.size() > 10 && text[10] == 'T')
                text[10] = ' ';
            if (text.ends_with(" 00:00:00"))
                text.resize(10);
            cell = {CellType::Date, 0, std::move(text), {}};
        } else if (!value_.empty()) {
            double number = 0;
            const auto [end, error] = std::from_chars(value_.data(), value_.data() + value_.size(), number);
            if (error != std::errc() || end != value_.data() + value_.size())
                return Failure::BadContent;
            std::string date = IsDateStyle() ? SerialDateText(number, lookups_.date1904) : std::string();
            cell = date.empty() ? CellValue{CellType::Number, number, {}, {}}
                                : CellValue{CellType::Date, 0, std::move(date), {}};
        }
        if (cell.type == CellType::Empty)
            return Failure::None;
        if (row_ < lastRow_)
            return Failure::BadContent;
        lastRow_ = row_;
        const bool uncomputed = cell.type == CellType::Uncomputed;
        if (const Failure failure = Place(row_, column_, std::move(cell)); failure != Failure::None)
            return failure;
        if (uncomputed && !area_.empty())
            AddArea();
        return Failure::None;
    }

    void AddArea() {
        const std::optional<CellArea> area = AreaFrom(area_, row_, column_);
        if (!area)
            return;
        const std::map<int32_t, CellArea>& areas = AreasFrom(row_);
        const auto after = areas.upper_bound(area->lastColumn);
        if (after != areas.begin() && std::prev(after)->second.lastColumn >= area->firstColumn)
            return;
        areas_.emplace(area->firstColumn, *area);
        Cover(*area);
    }

    bool IsDateStyle() const {
        const std::optional<int64_t> index = Whole(style_);
        return index && *index >= 0 && *index < static_cast<int64_t>(lookups_.dateStyles.size()) &&
               lookups_.dateStyles[static_cast<size_t>(*index)];
    }

    int32_t row_ = 0;
    int32_t column_ = 0;
    int32_t lastRow_ = 0;
    std::string kind_;
    std::string style_;
    std::string value_;
    std::string inline_;
    std::string area_;
    StringText text_;
    std::map<int32_t, CellArea> areas_;
    bool inValue_ = false;
    bool hasValue_ = false;
    bool formula_ = false;
    bool inCell_ = false;
};

// The first pass: the smallest rectangle that holds every cell with a value.
class UsedRange : public CellWalk {
public:
    using CellWalk::CellWalk;

    TableShape Shape() const {
        if (lastRow_ == 0)
            return {};
        return {firstRow_, firstColumn_, lastRow_ - firstRow_ + 1, lastColumn_ - firstColumn_ + 1};
    }

protected:
    Failure Place(int32_t row, int32_t column, CellValue) override {
        if (lastRow_ == 0) {
            firstRow_ = row;
            firstColumn_ = column;
            lastColumn_ = column;
        }
        lastRow_ = std::max(lastRow_, row);
        firstColumn_ = std::min(firstColumn_, column);
        lastColumn_ = std::max(lastColumn_, column);
        return Failure::None;
    }
    void Cover(const CellArea& area) override {
        lastRow_ = std::max(lastRow_, area.lastRow);
        lastColumn_ = std::max(lastColumn_, area.lastColumn);
    }

private:
    int32_t firstRow_ = 0;
    int32_t firstColumn_ = 0;
    int32_t lastRow_ = 0;
    int32_t lastColumn_ = 0;
};

// The second pass: the cells of the row being read in their places within the used range; the row
// goes to the sink when a cell of a later row comes, or the part ends. Of two cells in one place the
// later counts.
class RowsToSink : public CellWalk {
public:
    RowsToSink(const SheetLookups& lookups, const TableShape& shape, TableSink& sink)
        : CellWalk(lookups), shape_(shape), sink_(sink), reading_(shape.firstRow) {}

    // The row being read, and those after it that only an area reaches.
    Failure SendLastRows() {
        for (const int32_t last = shape_.firstRow + shape_.rows - 1;; ++reading_) {
            if (const Failure failure = Send(); failure != Failure::None || reading_ >= last)
                return failure;
        }
    }

protected:
    Failure Place(int32_t row, int32_t column, CellValue value) override {
        const int64_t at = int64_t{column} - shape_.firstColumn;
        if (row > shape_.firstRow + shape_.rows - 1 || at < 0 || at >= shape_.columns)
            return Failure::BadContent; // the part changed between the passes
        for (; reading_ < row; ++reading_)
            if (const Failure failure = Send(); failure != Failure::None)
                return failure;
        const auto index = static_cast<size_t>(at);
        if (index >= places_.size())
            places_.resize(index + 1);
        places_[index] = std::move(value);
        width_ = std::max(width_, index + 1);
        return Failure::None;
    }

private:
    Failure Send() {
        // Every area left begins at this row or one before it.
        for (const auto& [first, area] : AreasFrom(reading_)) {
            for (int32_t column = area.firstColumn; column <= area.lastColumn; ++column) {
                const auto index = static_cast<size_t>(column - shape_.firstColumn);
                if (index >= places_.size())
                    places_.resize(index + 1);
                if (places_[index].type == CellType::Empty)
                    places_[index].type = CellType::Uncomputed;
            }
            width_ = std::max(width_, static_cast<size_t>(area.lastColumn - shape_.firstColumn + 1));
        }
        std::size_t textBytes = 0;
        for (size_t i = 0; i < width_; ++i)
            textBytes += places_[i].TextBytes(lookups_.strings);
        if (const Failure failure = budget_.Take(width_, textBytes); failure != Failure::None)
            return failure;
        std::vector<Cell> cells;
        cells.reserve(width_);
        for (size_t i = 0; i < width_; ++i)
            cells.push_back(std::exchange(places_[i], {}).Take(lookups_.strings));
        width_ = 0;
        return sink_.Add(std::move(cells)) ? Failure::None : Failure::Stopped;
    }

    const TableShape& shape_;
    TableSink& sink_;
    CellBudget budget_;
    // The row being read and its cells from the range's first column on.
    int32_t reading_;
    std::vector<CellValue> places_;
    size_t width_ = 0;
};

} // namespace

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

void StringText::Start(std::string_view name) {
    if (name == "rPh")
        ++phonetic_;
    else if (name == "t")
        inText_ = true;
}

void StringText::End(std::string_view name) {
    if (name == "rPh")
        --phonetic_;
    else if (name == "t")
        inText_ = false;
}

std::string_view SharedStrings::At(std::size_t index) const {
    const std::size_t start = index == 0 ? 0 : ends_[index - 1];
    return std::string_view(text_).substr(start, ends_[index] - start);
}

Failure ReadSheetPart(zip_t* archive, const std::string& part, const SheetLookups& lookups, Pacer& pacer,
                      TableSink& sink) {
    UsedRange range(lookups);
    if (const Failure failure = ParseXmlPart(archive, part, range, pacer); failure != Failure::None)
        return failure;
    const TableShape shape = range.Shape();
    sink.Start(shape);
    if (shape.rows == 0)
        return Failure::None;
    RowsToSink rows(lookups, shape, sink);
    if (const Failure failure = ParseXmlPart(archive, part, rows, pacer); failure != Failure::None)
        return failure;
    return rows.SendLastRows();
}

} // namespace Office
