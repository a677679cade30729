#pragma once
// Workbooks and database files as one tabular source: its sheets or tables in order, and the rows of
// one of them as typed cells. No Qt; the text form of a cell is the caller's.
//
// A workbook sheet gives its used range, the smallest rectangle holding every cell with a value or a
// formula, row by row from its first row and column (absolute, 1-based). A database table gives its
// records, the range starting at row 1 and column 1, and its column names; a Null is an empty cell.
//
// ".xlsx" (OpenXlsx): the sheets of xl/workbook.xml in order, found through its relationships; shared
// strings (plain or rich runs, phonetic runs left out), inline strings, numbers, Booleans, errors and
// dates (cells whose style has a date format, serials after 1899-12-30 or, in a 1904 workbook,
// 1904-01-01). A cell whose formula (plain, shared or array) was saved without its result, as scripts
// write workbooks, is Uncomputed, and so is each cell of the area that an uncomputed array formula or
// data table fills (its ref from its own cell on, unless it overlaps such an area above). The parts
// are parsed as they are inflated, never held whole; each is refused above MaxPartBytes. A sheet's
// part is parsed twice: for its used range, then for its rows, each handed to the sink as soon as the
// next one begins. A shared string is kept once and copied only into the rows handed over. A
// shared-string index past the table, a cell beyond XFD1048576, a cell in a row above one before it
// or more than MaxSheets sheets are BadContent, a sheet without its part MissingPart. The keepWaiting
// given at the opening is asked every WaitStep while a part is parsed (Failure::Stopped when it says
// no) and must outlive the source.
//
// ".xls" (OpenXls): through freexl; a file it reports as password-protected is Protected.
//
// Both freexl and libmdb run in child processes (TablesInChild.h), one that lists the sheets or
// tables and one for each Read: a file that makes either crash is BadContent, one that holds it past
// ConverterTimeout TimedOut. Every workbook and database file is opened once, a regular file of at
// most MaxTableFileBytes (OfficeFiles.h; anything else is CannotOpen or TooLarge at once, with the
// reason); the children and libzip read that opening, never the file's name again.
//
// ".mdb" (OpenMdb): through libmdb, read only; the user tables in catalogue order, system tables left
// out; every column is read, memos included, within a CellBudget like a worksheet's. A file whose header
// holds a database password is Protected, since libmdb would read it without asking; a file of part pages is
// NotADocument and a table whose records end before its record count (a cut file) BadContent.

#include "platform/office/OfficeDocuments.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Office {

// The highest row and column of a worksheet (XFD1048576).
inline constexpr int32_t MaxSheetRows = 1048576;
inline constexpr int32_t MaxSheetColumns = 16384;
// The most sheets a workbook lists.
inline constexpr std::size_t MaxSheets = 10000;
// What one Read of a worksheet or table (.xlsx, .xls, .mdb, MemoryTables) hands over at most: cells (the
// empty ones within a row's range count too) and the bytes of their texts. The row that would pass either
// bound ends the read with TooManyCells or TooMuchText, the rows before it handed over; so a workbook of a
// few kilobytes that refers millions of cells to one long string never takes more than these.
inline constexpr std::size_t MaxTableCells = 2'000'000;
inline constexpr std::size_t MaxTableTextBytes = 64u * 1024u * 1024u;
// The largest .xls or .mdb file read: a Jet database's own limit.
inline constexpr long MaxTableFileBytes = 2L * 1024 * 1024 * 1024;

// Uncomputed: a formula whose value the file does not hold; its place counts, its value is unknown.
enum class CellType { Empty, Text, Number, Date, Boolean, Error, Uncomputed };

struct Cell {
    CellType type = CellType::Empty;
    // Text and Error: the text in UTF-8 ("#DIV/0!"). Date: "YYYY-MM-DD", followed by " hh:mm:ss" when
    // the value holds a time of day; "hh:mm:ss" alone for a time without a day.
    std::string text{};
    // Number; Boolean: 1 or 0.
    double number = 0;
    bool operator==(const Cell&) const = default;
};

// A cell with its place, absolute and 1-based.
struct PlacedCell {
    int32_t row = 0;
    int32_t column = 0;
    Cell cell;
};

struct TableShape {
    int32_t firstRow = 1;
    int32_t firstColumn = 1;
    // 0 rows for an empty sheet or a table without records.
    int32_t rows = 0;
    int32_t columns = 0;
    // A database table's column names in order (UTF-8), with or without records; none for a sheet.
    std::vector<std::string> columnNames{};
};

// The reference of a cell by its place, as a spreadsheet program names it: "B1", "AA10".
std::string CellReference(int32_t row, int32_t column);

class TableSink {
public:
    virtual ~TableSink() = default;
    // Once, before the rows.
    virtual void Start(const TableShape& shape) = 0;
    // One row's cells from the range's first column on (trailing empty cells may be left off); false
    // stops the read (Failure::Stopped).
    virtual bool Add(std::vector<Cell> cells) = 0;
};

// Counts what one Read has handed over against MaxTableCells and MaxTableTextBytes.
class CellBudget {
public:
    // Takes a row of that many cells holding that many bytes of text; TooManyCells or TooMuchText,
    // taking nothing, when the row would pass a bound.
    Failure Take(std::size_t cells, std::size_t textBytes);

private:
    std::size_t cells_ = 0;
    std::size_t textBytes_ = 0;
};

class TabularSource {
public:
    virtual ~TabularSource() = default;
    // The sheets or tables in order.
    virtual const std::vector<std::string>& Names() const = 0;
    // The rows of entry index of Names into the sink; rows handed over before a failure stay handed.
    virtual Failure Read(std::size_t index, TableSink& sink) = 0;
};

struct OpenedSource {
    Failure failure = Failure::None;
    std::unique_ptr<TabularSource> source{};
    // Why a file was not opened (CannotOpen, TooLarge), in the words that follow its name.
    std::string reason{};
};

OpenedSource OpenXlsx(const std::filesystem::path& file, const KeepWaiting& keepWaiting = {});
// The same over an .xlsx file's bytes, kept by the source.
OpenedSource OpenXlsxBytes(std::string bytes, const KeepWaiting& keepWaiting = {});
// keepWaiting is asked every WaitStep while the child reads; false stops it (Failure::Stopped).
OpenedSource OpenXls(const std::filesystem::path& file, const KeepWaiting& keepWaiting = {});
OpenedSource OpenMdb(const std::filesystem::path& file, const KeepWaiting& keepWaiting = {});
// The same over an .mdb file's bytes, kept by the source.
OpenedSource OpenMdbBytes(std::string bytes);

// The first sheet's or table's name; "" when there is none.
std::string FirstName(const TabularSource& source);

// Sheets of placed cells in memory, for rules tested without files; a sheet's used range is
// computed as a workbook's.
class MemoryTables : public TabularSource {
public:
    void AddSheet(std::string name, std::vector<PlacedCell> cells);
    const std::vector<std::string>& Names() const override { return names_; }
    Failure Read(std::size_t index, TableSink& sink) override;

private:
    std::vector<std::string> names_;
    std::vector<std::vector<PlacedCell>> sheets_;
};

// The used range of cells in any order (empty ones are passed over) into the sink, row by row,
// within a CellBudget.
Failure SendUsedRange(std::vector<PlacedCell> cells, TableSink& sink);

// Keeps a table's cells and answers a cell by its absolute place.
class SheetCells : public TableSink {
public:
    void Start(const TableShape& shape) override;
    bool Add(std::vector<Cell> cells) override;
    // The empty cell outside what was read.
    const Cell& At(int32_t row, int32_t column) const;
    const TableShape& Shape() const { return shape_; }

private:
    TableShape shape_;
    std::vector<std::vector<Cell>> rows_;
};

// Whether a number format code shows a date or a time: it holds d, m, y, h or s outside quoted
// text, escaped characters and bracketed sections other than the elapsed-time ones ([h], [mm], [ss]).
bool IsDateFormat(std::string_view formatCode);
// The date form of a serial day number ("YYYY-MM-DD", with " hh:mm:ss" when it has a time of day);
// empty for a serial outside the years 1900 to 9999.
std::string SerialDateText(double serial, bool date1904);
// The RC4 key stream of the key 0x6b39dac7, which masks 126 (Jet 3) or 128 bytes (from Jet 4 on) of
// a Jet file's page 0 from offset 0x18.
std::array<unsigned char, 128> JetHeaderMask();
// Whether a Jet page 0 holds a database password (the password field, unmasked as the format
// describes it, is not all zero).
bool JetHeaderHasPassword(std::string_view firstPage);

} // namespace Office
