// ".xls" workbooks through freexl (Tables.h).

#include "platform/office/OfficeFiles.h"
#include "platform/office/Tables.h"
#include "platform/office/TablesInChild.h"

#include <freexl.h>

#include <system_error>

namespace Office {

namespace {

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
            names_.emplace_back(name == nullptr ? "" : name);
        }
        return Failure::None;
    }

    const std::vector<std::string>& Names() const override { return names_; }

    Failure Read(std::size_t index, TableSink& sink) override {
        if (index >= names_.size() ||
            freexl_select_active_worksheet(handle_, static_cast<unsigned short>(index)) != FREEXL_OK)
            return Failure::MissingPart;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_worksheet_dimensions(handle_, &rows, &columns) != FREEXL_OK)
            return Failure::BadContent;
        std::vector<PlacedCell> cells;
        for (unsigned int row = 0; row < rows; ++row)
            for (unsigned short column = 0; column < columns; ++column) {
                FreeXL_CellValue value;
                if (freexl_get_cell_value(handle_, row, column, &value) != FREEXL_OK)
                    return Failure::BadContent;
                Cell cell;
                switch (value.type) {
                case FREEXL_CELL_INT:
                    cell = {CellType::Number, {}, static_cast<double>(value.value.int_value)};
                    break;
                case FREEXL_CELL_DOUBLE:
                    cell = {CellType::Number, {}, value.value.double_value};
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    cell = {CellType::Text, value.value.text_value};
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    cell = {CellType::Date, value.value.text_value};
                    break;
                default:
                    continue;
                }
                cells.push_back({static_cast<int32_t>(row) + 1, int32_t{column} + 1, std::move(cell)});
            }
        return SendUsedRange(std::move(cells), sink);
    }

private:
    const void* handle_;
    std::vector<std::string> names_;
};

OpenedSource OpenXlsHere(const std::filesystem::path& file) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error))
        return {Failure::CannotOpen};
    const void* handle = nullptr;
    if (freexl_open(file.c_str(), &handle) != FREEXL_OK) {
        freexl_close(handle);
        return {Failure::NotADocument};
    }
    auto workbook = std::make_unique<XlsWorkbook>(handle);
    if (const Failure failure = workbook->Open(); failure != Failure::None)
        return {failure};
    return {Failure::None, std::move(workbook)};
}

} // namespace

OpenedSource OpenXls(const std::filesystem::path& file, const KeepWaiting& keepWaiting) {
    if (const Failure failure = CheckOfficeFile(file, MaxTableFileBytes).failure; failure != Failure::None)
        return {failure};
    return OpenInChild([&file] { return OpenXlsHere(file); }, keepWaiting);
}

} // namespace Office
