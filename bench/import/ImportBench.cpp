// The import window's hot paths: a text file of 100,000 lines (the row cap) of five fields read into
// the raw grid, all of its cells copied into a target grid of five text lines, and a workbook of
// 100,000 cells (shared strings and numbers) read into the raw grid.

#include "import/CopyCellRange.h"
#include "import/TableRead.h"
#include "import/TextReader.h"
#include "tests/platform/office/XlsxFixture.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Measures reading a text file into a raw grid, copying that grid's cells, and reading a workbook.
// TagFile and WorkbookFile each write their input to the temporary folder on first use and return
// the same path afterwards. The reading benchmarks send rows through a GridRowSink into a new grid
// in each iteration, and the copying one fills its source grid once before timing starts. Row and
// column counts are tested in each pass, so a partial result is reported as an error.
const fs::path& TagFile() {
    static const fs::path file = [] {
        const fs::path path = fs::temp_directory_path() / "norvane-import-bench.txt";
        // Binary mode keeps the line ends as the \r\n written below on every platform.
        std::ofstream out(path, std::ios::binary);
        for (int i = 0; i < Import::MaxRows; ++i)
            out << "=A" << i << ";-X" << i << ";Motor " << i << ";400 V;Pos. " << i % 97 << "\r\n";
        return path;
    }();
    return file;
}

Import::TextOptions Semicolons() {
    Import::TextOptions options;
    options.semicolon = true;
    return options;
}

void ReadIntoRawGrid(benchmark::State& state) {
    const fs::path& file = TagFile();
    for (auto _ : state) {
        Import::ImportGrid raw;
        Import::GridRowSink sink(raw);
        const Import::ReadResult result = Import::ReadTextFile(file, Semicolons(), {1252, 1252}, sink);
        // Data cells start at index 1, so the counts are one above the data: 100,000 lines of five
        // fields give 100,001 rows and 6 columns.
        if (!result.Ok() || raw.Rows() != Import::MaxRows + 1 || raw.Columns() != 6)
            state.SkipWithError("the file was not read whole");
        benchmark::DoNotOptimize(raw);
    }
}
BENCHMARK(ReadIntoRawGrid)->Unit(benchmark::kMillisecond)->Iterations(5);

void CopyAllCells(benchmark::State& state) {
    Import::ImportGrid raw;
    Import::GridRowSink sink(raw);
    // Read once, outside the loop, so only the copying is timed. A short read shows up in the row
    // count tested there.
    Import::ReadTextFile(TagFile(), Semicolons(), {1252, 1252}, sink);
    for (auto _ : state) {
        Import::ImportGrid target;
        // Five text columns plus column 0. The source range likewise starts at 1, 1 and leaves out
        // the raw grid's row 0 and column 0.
        target.SetColumns(6);
        Import::CopyCellRange(raw, {1, 1, raw.Rows() - 1, raw.Columns() - 1}, target, {},
                              {false, false, true});
        if (target.Rows() != Import::MaxRows + 2)
            state.SkipWithError("not every row was copied");
        benchmark::DoNotOptimize(target);
    }
}
BENCHMARK(CopyAllCells)->Unit(benchmark::kMillisecond)->Iterations(5);

const fs::path& WorkbookFile() {
    static const fs::path file = [] {
        XlsxFixture::Workbook book;
        std::string rows;
        // Five cells in each of 20,000 rows, each written in a different way. Row 1 holds shared
        // string 0, the number 1.25, the inline text =A1, the number 40001 with style 1, and a
        // true boolean. Shared strings are numbered from 0, hence row - 1, and the string must be
        // added for each row in order.
        for (int row = 1; row <= 20000; ++row) {
            const std::string r = std::to_string(row);
            book.sharedStrings.push_back("<t>Motor " + r + "</t>");
            rows += "<row r=\"" + r + "\"><c r=\"A" + r + "\" t=\"s\"><v>" + std::to_string(row - 1) +
                    "</v></c><c r=\"B" + r + "\"><v>" + r + ".25</v></c><c r=\"C" + r +
                    "\" t=\"inlineStr\"><is><t>=A" + r + "</t></is></c><c r=\"D" + r + "\" s=\"1\"><v>" +
                    std::to_string(40000 + row % 1000) + "</v></c><c r=\"E" + r +
                    "\" t=\"b\"><v>1</v></c></row>";
        }
        book.sheets = {{"Tags", rows}};
        const fs::path path = fs::temp_directory_path() / "norvane-import-bench.xlsx";
        XlsxFixture::Write(path, book);
        return path;
    }();
    return file;
}

void ReadWorkbookIntoRawGrid(benchmark::State& state) {
    const fs::path& file = WorkbookFile();
    // A fixed locale keeps the result independent of the machine's regional settings.
    const QLocale locale = QLocale::c();
    for (auto _ : state) {
        // Opening the workbook is part of the measured time, as it happens in every iteration.
        Office::OpenedSource opened = Office::OpenXlsx(file);
        Import::ImportGrid raw;
        Import::GridRowSink sink(raw);
        Import::SheetChoice choice;
        // Without a source nothing may be dereferenced, so a NotADocument result is made instead
        // and the test below reports it.
        const Import::ReadResult result =
            opened.source
                ? Import::ReadTable(*opened.source, Import::TableKind::Workbook, choice, 1252, locale, sink)
                : Import::ReadResult{Import::ReadError::NotADocument};
        if (!result.Ok() || raw.Rows() != 20001 || raw.Columns() != 6)
            state.SkipWithError("the workbook was not read whole");
        benchmark::DoNotOptimize(raw);
    }
}
BENCHMARK(ReadWorkbookIntoRawGrid)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
