// ".xls" workbooks through freexl (Tables.h).

#include "platform/office/OfficeFiles.h"
#include "platform/office/Tables.h"
#include "platform/office/TablesInChild.h"

#include <freexl.h>

#include <algorithm>
#include <memory>
#include <string_view>

namespace Office {

namespace {

// freexl gives dates and times as strings as well, so they are read through text_value like text.
bool IsText(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return true;
    default:
        return false;
    }
}

// Cells of other types neither widen the used range nor lengthen a row.
bool HasValue(const FreeXL_CellValue& value) {
    return value.type == FREEXL_CELL_INT || value.type == FREEXL_CELL_DOUBLE || IsText(value);
}

// The view points into freexl's memory; CellOf makes the copy that outlives the workbook.
std::string_view TextOf(const FreeXL_CellValue& value) {
    return IsText(value) && value.value.text_value != nullptr ? std::string_view(value.value.text_value)
                                                              : std::string_view();
}

Cell CellOf(const FreeXL_CellValue& value) {
    switch (value.type) {
    case FREEXL_CELL_INT:
        return {CellType::Number, {}, static_cast<double>(value.value.int_value)};
    case FREEXL_CELL_DOUBLE:
        return {CellType::Number, {}, value.value.double_value};
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
        return {CellType::Text, std::string(TextOf(value))};
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        return {CellType::Date, std::string(TextOf(value))};
    // A cell without a value still takes its place in the row, so that the cells after it keep
    // their columns.
    default:
        return {};
    }
}

// Owns the freexl handle and closes it once; a copy would close it a second time. Open must
// succeed before Read, which checks its index against the names that Open gathers.
class XlsWorkbook : public TabularSource {
public:
    explicit XlsWorkbook(const void* handle) : handle_(handle) {}
    ~XlsWorkbook() override { freexl_close(handle_); }
    XlsWorkbook(const XlsWorkbook&) = delete;
    XlsWorkbook& operator=(const XlsWorkbook&) = delete;

    Failure Open() {
        unsigned int value = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_PASSWORD, &value) != FREEXL_OK)
            return Failure::NotADocument;
        if (value == FREEXL_BIFF_OBFUSCATED)
            return Failure::Protected;
        unsigned int sheets = 0;
        if (freexl_get_info(handle_, FREEXL_BIFF_SHEET_COUNT, &sheets) != FREEXL_OK)
            return Failure::NotADocument;
        for (unsigned short i = 0; i < sheets; ++i) {
            const char* name = nullptr;
            if (freexl_get_worksheet_name(handle_, i, &name) != FREEXL_OK)
                return Failure::BadContent;
            // A sheet without a name keeps an empty one, because a position in names_ is also
            // freexl's sheet index.
            names_.emplace_back(name == nullptr ? "" : name);
        }
        return Failure::None;
    }

    const std::vector<std::string>& Names() const override { return names_; }

    // Two passes over freexl's cells, which it holds already: the used range, then its rows within
    // the budget, each string copied only into the row handed over.
    Failure Read(std::size_t index, TableSink& sink) override {
        // The selection is state of the handle: the dimensions and cell values asked for below are
        // those of the active sheet.
        if (index >= names_.size() ||
            freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK)
            return Failure::MissingPart;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK)
            return Failure::BadContent;
        TableShape shape;
        int32_t lastRow = 0;
        int32_t lastColumn = 0;
        for (unsigned int row = 0; row < rows; ++row)
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle_, row, column, &value) != FREEXL_OK)
                    return Failure::BadContent;
                if (!HasValue(value))
                    continue;
                // freexl counts rows and columns from 0, the shape from 1, which leaves lastRow ==
                // 0 free to mean that no value was found yet.
                const auto r = static_cast<int32_t>(row) + 1;
                const int32_t c = int32_t{column} + 1;
                // Rows come in ascending order, so the first value fixes firstRow; a later row may
                // still begin further left, hence the min on firstColumn.
                if (lastRow == 0) {
                    shape.firstRow = r;
                    shape.firstColumn = c;
                }
                shape.firstColumn = std::min(shape.firstColumn, c);
                lastRow = r;
                lastColumn = std::max(lastColumn, c);
            }
        // A sheet without values is no failure: the sink gets an empty shape and no rows.
        if (lastRow == 0) {
            sink.Start({});
            return Failure::None;
        }
        // With values in C5 and B7 alone, the rows run from 5 to 7 and the columns from 2 to 3, so
        // the shape is 3 rows by 2 columns.
        shape.rows = lastRow - shape.firstRow + 1;
        shape.columns = lastColumn - shape.firstColumn + 1;
        sink.Start(shape);
        CellBudget budget;
        for (int32_t row = shape.firstRow; row <= lastRow; ++row) {
            std::vector<FreeXL_CellValue> values(static_cast<size_t>(shape.columns));
            size_t width = 0;
            std::size_t textBytes = 0;
            for (size_t i = 0; i < values.size(); ++i) {
                // Back to freexl's count from 0: with firstColumn 2, i = 0 asks for column 1,
                // which is B.
                if (freexl_get_cell_value(
                        handle_, static_cast<unsigned int>(row - 1),
                        static_cast<unsigned short>(shape.firstColumn - 1 + static_cast<int32_t>(i)),
                        &values[i]) != FREEXL_OK)
                    return Failure::BadContent;
                if (HasValue(values[i])) {
                    // The row ends after its last value: in a range of 5 columns with values in
                    // the first and third, width is 3. A row without values has width 0 and is
                    // still handed over, so that later rows keep their places.
                    width = i + 1;
                    textBytes += TextOf(values[i]).size();
                }
            }
            // Asked before any string is copied, so a row over the budget costs no more memory;
            // the rows before it stay with the sink.
            if (const Failure failure = budget.Take(width, textBytes); failure != Failure::None)
                return failure;
            std::vector<Cell> cells;
            cells.reserve(width);
            for (size_t i = 0; i < width; ++i)
                cells.push_back(CellOf(values[i]));
            if (!sink.Add(std::move(cells)))
                return Failure::Stopped;
        }
        return Failure::None;
    }

private:
    const void* handle_;
    std::vector<std::string> names_;
};

OpenedSource OpenXlsHere(const std::string& file) {
    const void* handle = nullptr;
    if (freexl_open(file.c_str(), &handle) != FREEXL_OK) {
        // freexl can leave a handle behind when opening fails, and no XlsWorkbook owns it yet.
        freexl_close(handle);
        return {Failure::NotADocument};
    }
    // From here the workbook closes the handle, also when Open fails and the return below drops
    // it.
    auto workbook = std::make_unique<XlsWorkbook>(handle);
    if (const Failure failure = workbook->Open(); failure != Failure::None)
        return {failure};
    return {Failure::None, std::move(workbook)};
}

} // namespace

OpenedSource OpenXls(const std::filesystem::path& file, const KeepWaiting& keepWaiting) {
    CheckedFile checked = CheckOfficeFile(file, MaxTableFileBytes);
    if (checked.failure != Failure::None)
        return {checked.failure, nullptr, checked.reason};
    // Shared because std::function needs a callable that can be copied. The lambda's share keeps
    // the descriptor open as long as the returned source, whose every Read opens the file again
    // through it.
    auto kept = std::make_shared<OutsideFile::Descriptor>(std::move(checked.file));
    return OpenInChild([kept] { return OpenXlsHere(DescriptorPath(kept->Get())); }, keepWaiting);
}

} // namespace Office
