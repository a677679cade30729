/*
 * Turns placed cells into rows for a TableSink and reads such rows back by place. MemoryTables
 * passes a copy of a sheet to SendUsedRange, which sorts it, announces the range and hands over
 * one row at a time while CellBudget counts. SheetCells is a sink that stores those rows and must
 * get Start before At is asked. The other functions write cell references, recognise date formats
 * and turn serial day numbers into text.
 */
#include "platform/office/Tables.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace Office {

std::string CellReference(int32_t row, int32_t column) {
    std::string letters;
    // Letters have no zero, hence the column - 1: 28 gives B and leaves 1, which gives A, so "AB".
    for (; column > 0; column = (column - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (column - 1) % 26));
    return letters + std::to_string(row);
}

std::string FirstName(const TabularSource& source) {
    return source.Names().empty() ? std::string() : source.Names().front();
}

void MemoryTables::AddSheet(std::string name, std::vector<PlacedCell> cells) {
    names_.push_back(std::move(name));
    sheets_.push_back(std::move(cells));
}

Failure MemoryTables::Read(std::size_t index, TableSink& sink) {
    if (index >= sheets_.size())
        return Failure::MissingPart;
    return SendUsedRange(sheets_[index], sink);
}

Failure CellBudget::Take(std::size_t cells, std::size_t textBytes) {
    // Comparing with what is left cannot overflow, and the difference cannot wrap because cells_
    // never passes the bound.
    if (cells > MaxTableCells - cells_)
        return Failure::TooManyCells;
    if (textBytes > MaxTableTextBytes - textBytes_)
        return Failure::TooMuchText;
    cells_ += cells;
    textBytes_ += textBytes;
    return Failure::None;
}

Failure SendUsedRange(std::vector<PlacedCell> cells, TableSink& sink) {
    std::erase_if(cells, [](const PlacedCell& placed) { return placed.cell.type == CellType::Empty; });
    if (cells.empty()) {
        sink.Start({});
        return Failure::None;
    }
    // Stable, so of two cells at the same place the later one in the input is written last and
    // wins.
    std::stable_sort(cells.begin(), cells.end(), [](const PlacedCell& a, const PlacedCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    TableShape shape{cells.front().row, cells.front().column, 0, 0};
    int32_t lastColumn = shape.firstColumn;
    for (const PlacedCell& placed : cells) {
        shape.firstColumn = std::min(shape.firstColumn, placed.column);
        lastColumn = std::max(lastColumn, placed.column);
    }
    shape.rows = cells.back().row - shape.firstRow + 1;
    shape.columns = lastColumn - shape.firstColumn + 1;
    sink.Start(shape);
    CellBudget budget;
    auto next = cells.begin();
    for (int32_t row = shape.firstRow; row <= cells.back().row; ++row) {
        // Relies on the sort: the row's cells stand together from next on. A row without cells
        // gives end == next and is still handed over, empty, so that later rows keep their
        // numbers.
        const auto end =
            std::find_if(next, cells.end(), [row](const PlacedCell& placed) { return placed.row != row; });
        std::size_t textBytes = 0;
        for (auto cell = next; cell != end; ++cell)
            textBytes += cell->cell.text.size();
        // Reaches to the row's last filled column: with a first column of 2 and cells in columns 3
        // and 5 the width is 4.
        const auto width =
            next == end ? 0 : static_cast<size_t>(std::prev(end)->column - shape.firstColumn + 1);
        if (const Failure failure = budget.Take(width, textBytes); failure != Failure::None)
            return failure;
        std::vector<Cell> values(width);
        for (; next != end; ++next)
            values[static_cast<size_t>(next->column - shape.firstColumn)] = std::move(next->cell);
        if (!sink.Add(std::move(values)))
            return Failure::Stopped;
    }
    return Failure::None;
}

void SheetCells::Start(const TableShape& shape) {
    shape_ = shape;
    rows_.clear();
}

bool SheetCells::Add(std::vector<Cell> cells) {
    rows_.push_back(std::move(cells));
    return true;
}

const Cell& SheetCells::At(int32_t row, int32_t column) const {
    static const Cell empty;
    // 64-bit differences cannot overflow for extreme places.
    const int64_t r = int64_t{row} - shape_.firstRow;
    const int64_t c = int64_t{column} - shape_.firstColumn;
    if (r < 0 || c < 0 || r >= static_cast<int64_t>(rows_.size()) ||
        c >= static_cast<int64_t>(rows_[static_cast<size_t>(r)].size()))
        return empty;
    return rows_[static_cast<size_t>(r)][static_cast<size_t>(c)];
}

bool IsDateFormat(std::string_view code) {
    for (size_t i = 0; i < code.size(); ++i) {
        const char c = code[i];
        if (c == '"') {
            const size_t close = code.find('"', i + 1);
            if (close == std::string_view::npos)
                return false;
            i = close;
        } else if (c == '\\' || c == '_' || c == '*') {
            // The next character is a literal, a width or a fill, so a d or m there means nothing.
            ++i;
        } else if (c == '[') {
            const size_t close = code.find(']', i + 1);
            if (close == std::string_view::npos)
                return false;
            const std::string_view inside = code.substr(i + 1, close - i - 1);
            // "[h]" settles it as a time; "[Red]" is passed over, its d not counted.
            if (!inside.empty() && inside.find_first_not_of("hHmMsS") == std::string_view::npos)
                return true;
            i = close;
        } else if (std::string_view("dDmMyYhHsS").find(c) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

std::string SerialDateText(double serial, bool date1904) {
    using namespace std::chrono;
    if (!std::isfinite(serial) || serial < 0 || serial > 3e6)
        return {};
    // Rounded before the split so that a carry reaches the day: 1.999999 becomes 172800 seconds,
    // day 2 at midnight, not day 1 at 24:00:00.
    const auto seconds = static_cast<int64_t>(std::llround(serial * 86400.0));
    int64_t days = seconds / 86400;
    const int64_t time = seconds % 86400;
    char clock[16];
    std::snprintf(clock, sizeof clock, "%02d:%02d:%02d", static_cast<int>(time / 3600),
                  static_cast<int>(time / 60 % 60), static_cast<int>(time % 60));
    if (days == 0 && !date1904)
        return clock;
    std::string text;
    if (!date1904 && days == 60) {
        // The day the 1900 date system counts although the year had none.
        text = "1900-02-29";
    } else {
        // Days before the counted 29 February lie one further from the base: serial 1 becomes 2
        // and gives 1900-01-01, while 61 needs no shift and gives 1900-03-01.
        if (!date1904 && days < 60)
            ++days;
        const year_month_day date{(date1904 ? sys_days{1904y / 1 / 1} : sys_days{1899y / 12 / 30}) +
                                  std::chrono::days{days}};
        if (date.year() > 9999y)
            return {};
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(date.year()),
                      static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()));
        text = buffer;
    }
    if (time != 0)
        text += std::string(" ") + clock;
    return text;
}

} // namespace Office
