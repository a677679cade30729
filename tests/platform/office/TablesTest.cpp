// The tabular readers of workbooks and database files: sheets in order, the used range, typed cells
// (shared and inline strings, numbers, dates in both date systems, Booleans, errors), the files that
// must fail, and workbooks of a few kilobytes that decode into millions of cells or gigabytes of
// text: their reads stop at a bound in little memory and time, and a parse stops soon after it is
// told to.

#include "platform/office/Tables.h"
#include "tests/import/JetFixture.h"
#include "tests/platform/office/XlsxFixture.h"
#include "tests/support/CpuTime.h"
#include "tests/support/PeakMemory.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;
using Office::Cell;
using Office::CellType;
using Office::Failure;
using Clock = std::chrono::steady_clock;

// Tests the Office readers end to end: each test writes its workbook or database files, or takes a
// stored one, opens it and compares what comes back with expected cells. Opening gives an
// OpenedSource whose failure has to be None before its source is used. A Read by zero-based index
// then reports a Failure of its own, so damage inside a sheet shows at the read and not at the
// open. Cells arrive in a SheetCells, asked by one-based row and column, or row by row in a sink.
// The files lie in a folder made before each test and removed after it.
class TablesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the folder after the running test keeps tests that run side by side in separate
        // processes from removing each other's files.
        folder = fs::temp_directory_path() /
                 ("norvane-tables-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    // remove_all unlinks the named pipes some tests leave here without opening them, so it does
    // not wait for a writer.
    void TearDown() override { fs::remove_all(folder); }

    // The same name gives the same path, so a test that needs two workbooks at once has to name
    // them, as the one with "tiny" and "strings" does.
    fs::path Xlsx(const XlsxFixture::Workbook& book, const std::string& name = "book") {
        const fs::path file = folder / (name + ".xlsx");
        XlsxFixture::Write(file, book);
        return file;
    }
    static Failure Read(Office::TabularSource& source, size_t index, Office::SheetCells& cells) {
        return source.Read(index, cells);
    }

    fs::path folder;
};

Cell Text(const std::string& text) {
    return {CellType::Text, text};
}
// The empty braces hold the place of the text, which comes before the number in Cell.
Cell Number(double number) {
    return {CellType::Number, {}, number};
}
// A date is expected as its formatted text and not as a serial number: 45000 in the sheet comes
// back as "2023-03-15".
Cell Date(const std::string& text) {
    return {CellType::Date, text};
}

TEST_F(TablesTest, WorkbooksListTheirSheetsInOrderAndGiveTheUsedRangeAsTypedCells) {
    // This file is stored with the sources and not written by XlsxFixture, so it has to agree with
    // TagsWorkbook in every cell the loop below checks.
    const fs::path xls = fs::path(NORVANE_FIXTURES) / "import" / "workbook.xls";
    const struct {
        const char* kind;
        Office::OpenedSource opened;
        Cell boolean;
        // The two files differ here: the .xlsx stores 45000.5, which is noon of day 45000, while
        // the .xls holds another time of the same day.
        Cell dateTime;
    } cases[] = {{"xlsx",
                  Office::OpenXlsx(Xlsx(XlsxFixture::TagsWorkbook())),
                  {CellType::Boolean, {}, 1},
                  Date("2023-03-15 12:00:00")},
                 // freexl gives a Boolean as the number it is stored as.
                 {"xls", Office::OpenXls(xls), Number(1), Date("2023-03-15 12:30:05")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // An ASSERT and not an EXPECT, since the next line follows the source pointer, which a
        // failed open need not have set.
        ASSERT_EQ(c.opened.failure, Failure::None);
        Office::TabularSource& book = *c.opened.source;
        EXPECT_EQ(book.Names(), (std::vector<std::string>{"Tags", "Empty", "Third"}));
        EXPECT_EQ(Office::FirstName(book), "Tags");

        Office::SheetCells tags;
        ASSERT_EQ(Read(book, 0, tags), Failure::None);
        // The data begins at B3, so the used range does too; the empty rows 1 and 2 and column A
        // are not part of it.
        EXPECT_EQ(tags.Shape().firstRow, 3);
        EXPECT_EQ(tags.Shape().firstColumn, 2);
        EXPECT_EQ(tags.Shape().rows, 3);
        // The literal is split because a hex escape takes in every hex digit that follows it:
        // written in one piece, the e would become part of \x9F.
        EXPECT_EQ(tags.At(3, 2), Text("Gr\xC3\xBC\xC3\x9F"
                                      "e"));
        EXPECT_EQ(tags.At(4, 2), Date("2023-03-15"));
        EXPECT_EQ(tags.At(4, 3), c.dateTime);
        // Places outside the used range may be asked for and give an empty cell, so callers need
        // no range check of their own.
        EXPECT_EQ(tags.At(2, 2), Cell{}) << "outside the range";

        Office::SheetCells empty;
        // A sheet without cells is no failure; it reads as a range of no rows.
        ASSERT_EQ(Read(book, 1, empty), Failure::None);
        EXPECT_EQ(empty.Shape().rows, 0);

        Office::SheetCells third;
        ASSERT_EQ(Read(book, 2, third), Failure::None);
        EXPECT_EQ(third.At(1, 1), Text("third"));
    }
    // What only the .xlsx fixture holds.
    const Office::OpenedSource opened = Office::OpenXlsx(Xlsx(XlsxFixture::TagsWorkbook()));
    Office::SheetCells tags;
    ASSERT_EQ(Read(*opened.source, 0, tags), Failure::None);
    // Row 5 alone reaches column E, and D5 is not stored at all, so the width comes from the
    // farthest cell of any row: 5 - 2 + 1 = 4.
    EXPECT_EQ(tags.Shape().columns, 4) << "B to E";
    EXPECT_EQ(tags.At(3, 3), Text("inline"));
    EXPECT_EQ(tags.At(3, 4), Number(7.25));
    EXPECT_EQ(tags.At(4, 4), (Cell{CellType::Boolean, {}, 1}));
    EXPECT_EQ(tags.At(5, 2), (Cell{CellType::Error, "#DIV/0!"}));
    // C5 has both a formula and a value; the stored value is taken and the formula is not
    // evaluated.
    EXPECT_EQ(tags.At(5, 3), Text("f"));
    EXPECT_EQ(tags.At(5, 5), Text("rich")) << "runs joined, the phonetic run left out";
}

// A formula saved without its value (as scripts write workbooks) keeps its cell's place as an
// Uncomputed cell: plain, shared, array formulas and data tables, whose areas count cell by cell. A
// formula with its value gives the value, an empty text result included.
TEST_F(TablesTest, FormulasWithoutTheirValuesKeepTheirPlaces) {
    const Cell uncomputed{CellType::Uncomputed};
    XlsxFixture::Workbook book;
    // The Script sheet leaves out a value in three ways: an empty v element, a self-closed one,
    // and none at all in a cell typed "str". In Kept, B1 also has an empty v, but its type "str"
    // makes that a result, the empty text. A reader has to look at both the type and the presence
    // of v to tell these apart.
    book.sheets = {
        {"Script",
         "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>Klemme</t></is></c>"
         "<c r=\"B1\"><f>\"K\"&amp;ROW()*10</f><v></v></c></row>"
         "<row r=\"2\"><c r=\"A2\"><f>1+2</f><v/></c><c r=\"B2\" t=\"str\"><f>A1&amp;\" \xC3\x9C\"</f></c>"
         "</row>"},
        {"Kept", "<row r=\"1\"><c r=\"A1\" t=\"str\"><f>\"K\"&amp;ROW()*10</f><v>K10</v></c>"
                 "<c r=\"B1\" t=\"str\"><f>\"\"</f><v></v></c><c r=\"C1\"><f>1+2</f><v>3</v></c></row>"},
        {"Shared", "<row r=\"2\"><c r=\"B2\"><f t=\"shared\" ref=\"B2:B3\" si=\"0\">ROW()</f></c></row>"
                   "<row r=\"3\"><c r=\"B3\"><f t=\"shared\" si=\"0\"/></c></row>"},
        // D1:E3 from D1, E2 stored in it; F1:F5 overlaps nothing; E3:E4 overlaps D1:E3 and G1:G3 does
        // not begin at its cell G2, so only their own cells count.
        {"Areas",
         "<row r=\"1\"><c r=\"D1\"><f t=\"array\" ref=\"D1:E3\">A1:B3*2</f></c>"
         "<c r=\"F1\"><f t=\"dataTable\" ref=\"F1:F5\" dt2D=\"0\"/></c></row>"
         "<row r=\"2\"><c r=\"E2\"><v>5</v></c><c r=\"G2\"><f t=\"array\" ref=\"G1:G3\">1</f></c></row>"
         "<row r=\"3\"><c r=\"E3\"><f t=\"array\" ref=\"E3:E4\">1</f></c></row>"},
    };
    const Office::OpenedSource opened = Office::OpenXlsx(Xlsx(book));
    ASSERT_EQ(opened.failure, Failure::None);

    Office::SheetCells script;
    ASSERT_EQ(Read(*opened.source, 0, script), Failure::None);
    EXPECT_EQ(script.Shape().rows, 2) << "the row of formulas stays";
    EXPECT_EQ(script.Shape().columns, 2);
    EXPECT_EQ(script.At(1, 1), Text("Klemme"));
    // Only the first pair names its type; the others in the braces take it from there.
    for (const auto& [row, column] : {std::pair{1, 2}, {2, 1}, {2, 2}})
        EXPECT_EQ(script.At(row, column), uncomputed) << Office::CellReference(row, column);

    Office::SheetCells kept;
    ASSERT_EQ(Read(*opened.source, 1, kept), Failure::None);
    EXPECT_EQ(kept.At(1, 1), Text("K10"));
    EXPECT_EQ(kept.At(1, 2), Text("")) << "a formula whose text is empty";
    EXPECT_EQ(kept.At(1, 3), Number(3));

    Office::SheetCells shared;
    ASSERT_EQ(Read(*opened.source, 2, shared), Failure::None);
    EXPECT_EQ(shared.Shape().firstRow, 2);
    EXPECT_EQ(shared.Shape().rows, 2);
    EXPECT_EQ(shared.At(2, 2), uncomputed);
    // B3 carries only the index of the shared formula and no formula text, yet it has to count as
    // a formula cell.
    EXPECT_EQ(shared.At(3, 2), uncomputed);

    Office::SheetCells areas;
    ASSERT_EQ(Read(*opened.source, 3, areas), Failure::None);
    EXPECT_EQ(areas.Shape().firstColumn, 4);
    // No cell is stored below row 3; rows 4 and 5 come from the area F1:F5 alone, so areas widen
    // the used range as stored cells do.
    EXPECT_EQ(areas.Shape().rows, 5) << "to the last row of F1:F5";
    EXPECT_EQ(areas.Shape().columns, 4) << "D to G";
    // Covers D1:E3 but for E2, both ends of F1:F5, and G2, which counts as a single cell because
    // its area does not begin there.
    for (const auto& [row, column] :
         {std::pair{1, 4}, {2, 4}, {3, 4}, {1, 5}, {3, 5}, {1, 6}, {5, 6}, {2, 7}})
        EXPECT_EQ(areas.At(row, column), uncomputed) << Office::CellReference(row, column);
    EXPECT_EQ(areas.At(2, 5), Number(5)) << "a stored value in an area stays";
    // E4, G1 and G3 lie in the areas that were refused, and D4 is in none; all are inside the used
    // range, so an empty cell here is not merely the answer for a place outside it.
    for (const auto& [row, column] : {std::pair{4, 5}, {1, 7}, {3, 7}, {4, 4}})
        EXPECT_EQ(areas.At(row, column), Cell{}) << Office::CellReference(row, column);

    // Each pair is row and then column, the reverse of the written reference. Column letters count
    // in base 26 without a zero: 26 is Z, 27 is AA, and XFD is 24 * 676 + 6 * 26 + 4 = 16384, the
    // last column.
    const std::pair<std::pair<int32_t, int32_t>, const char*> references[] = {
        {{1, 1}, "A1"}, {{10, 26}, "Z10"}, {{3, 27}, "AA3"}, {{1048576, 16384}, "XFD1048576"}};
    for (const auto& [place, reference] : references)
        EXPECT_EQ(Office::CellReference(place.first, place.second), reference);
}

TEST_F(TablesTest, DatesFollowTheWorkbooksDateSystem) {
    XlsxFixture::Workbook book;
    // A1 is a date only through its style, B1 has a style that is a plain number, and C1 is typed
    // as a date and holds ISO text, so it needs neither a style nor the date system.
    book.sheets = {{"S", "<row r=\"1\"><c r=\"A1\" s=\"1\"><v>0</v></c><c r=\"B1\" s=\"3\"><v>1</v></c>"
                         "<c r=\"C1\" t=\"d\"><v>2024-02-29T08:15:00</v></c></row>"}};
    book.date1904 = true;
    const Office::OpenedSource opened = Office::OpenXlsx(Xlsx(book));
    Office::SheetCells cells;
    ASSERT_EQ(Read(*opened.source, 0, cells), Failure::None);
    // Serial 0 is the first day of the 1904 system; the 1900 system starts with serial 1.
    EXPECT_EQ(cells.At(1, 1), Date("1904-01-01"));
    EXPECT_EQ(cells.At(1, 2), Number(1)) << "a number format is no date";
    EXPECT_EQ(cells.At(1, 3), Date("2024-02-29 08:15:00"));

    // The 1900 system counts a 29 February 1900 that never was, as serial 60, so the serials
    // around it pin the shift. A serial below 1 is a time alone: 0.75 is 18:00:00. Times round to
    // the second: 0.999999 of a day is 86399.91 s, which becomes midnight of the next day, and
    // midnight is not written. In the 1904 system 1462 is four years of 1461 days and one day
    // more. Serials out of range give no text instead of a wrong date.
    const struct {
        double serial;
        bool date1904;
        const char* text;
    } serials[] = {{1, false, "1900-01-01"},
                   {59, false, "1900-02-28"},
                   {60, false, "1900-02-29"},
                   {61, false, "1900-03-01"},
                   {45000, false, "2023-03-15"},
                   {0.75, false, "18:00:00"},
                   {45000.999999, false, "2023-03-16"},
                   {1462, true, "1908-01-02"},
                   {-1, false, ""},
                   {1e9, false, ""}};
    for (const auto& s : serials)
        EXPECT_EQ(Office::SerialDateText(s.serial, s.date1904), s.text) << s.serial;

    // Date letters count only where they act as codes: the d and y of a quoted "day", the d in
    // [Red] and a quoted m do not. A bracket is not simply skipped either, since [h] is elapsed
    // hours, while [$-407] is a locale and the d/m/yy after it decides.
    const std::pair<const char*, bool> formats[] = {
        {"yyyy-mm-dd", true}, {"[h]:mm", true},  {"General", false},       {"0.00", false},
        {"\"day\" 0", false}, {"[Red]0", false}, {"#,##0\\ \"m\"", false}, {"[$-407]d/m/yy", true}};
    for (const auto& [code, date] : formats)
        EXPECT_EQ(Office::IsDateFormat(code), date) << code;
}

TEST_F(TablesTest, BrokenWorkbooksFailTheirRead) {
    // Gives the parts as a map and not as a file, so that a case can drop or replace one before
    // zipping. The table holds a single string, which makes index 1 the first one past its end.
    const auto withSheet = [](const std::string& data) {
        XlsxFixture::Workbook book;
        book.sharedStrings = {"<t>only</t>"};
        book.sheets = {{"S", data}};
        return XlsxFixture::Entries(book);
    };
    auto missingPart = withSheet("");
    // The workbook and its relationships still name the sheet, so only the part itself is missing.
    missingPart.erase("xl/worksheets/sheet1.xml");
    auto oversized = withSheet("");
    // One byte over the limit is enough to fail; a run of spaces packs into a very small file, so
    // the limit has to hold for the unpacked size.
    oversized["xl/worksheets/sheet1.xml"] = std::string(Office::MaxPartBytes + 1, ' ');
    // The positions lie just past the last valid ones: XFE is column 16385 and the row is 1048577.
    // Cells without a reference take their place from their row, so the row number alone has to be
    // checked too.
    const struct {
        const char* name;
        std::map<std::string, std::string> entries;
        Failure failure;
    } cases[] = {
        {"a shared-string index past the table",
         withSheet("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>1</v></c></row>"), Failure::BadContent},
        {"a cell beyond XFD1048576", withSheet("<row r=\"1\"><c r=\"XFE1\"><v>1</v></c></row>"),
         Failure::BadContent},
        {"a row beyond 1048576", withSheet("<row r=\"1048577\"><c><v>1</v></c></row>"), Failure::BadContent},
        {"no sheet part", missingPart, Failure::MissingPart},
        {"an oversized part", oversized, Failure::TooLarge},
        {"a sheet that is no XML", withSheet("<row>"), Failure::BadXml},
        {"a cell in a row above the one before",
         withSheet("<row r=\"2\"><c><v>1</v></c></row><row r=\"1\"><c><v>2</v></c></row>"),
         Failure::BadContent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        DocxFixture::WriteZip(folder / "bad.xlsx", c.entries);
        Office::OpenedSource opened = Office::OpenXlsx(folder / "bad.xlsx");
        // Opening has to succeed in all these cases, as a sheet's part is only looked at when that
        // sheet is read.
        ASSERT_EQ(opened.failure, Failure::None);
        Office::SheetCells cells;
        EXPECT_EQ(Read(*opened.source, 0, cells), c.failure);
    }

    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // the file is opened below.
    std::ofstream(folder / "text.xls") << "a;b\n";
    std::ofstream(folder / "text.xlsx") << "a;b\n";
    EXPECT_EQ(Office::OpenXls(folder / "text.xls").failure, Failure::NotADocument);
    EXPECT_EQ(Office::OpenXlsx(folder / "text.xlsx").failure, Failure::NotADocument);
    // Begins with the signature of a zip entry but holds no archive, so looking at the first bytes
    // alone would not do.
    EXPECT_EQ(Office::OpenXlsxBytes("PK\x03\x04 cut").failure, Failure::NotADocument);
    EXPECT_EQ(Office::OpenXls(folder / "gone.xls").failure, Failure::CannotOpen);
    auto noWorkbook = withSheet("");
    // Unlike a missing sheet part, this already fails the open, because the list of sheets comes
    // from this part.
    noWorkbook.erase("xl/workbook.xml");
    DocxFixture::WriteZip(folder / "nobook.xlsx", noWorkbook);
    EXPECT_EQ(Office::OpenXlsx(folder / "nobook.xlsx").failure, Failure::MissingPart);
    auto tooManySheets = withSheet("");
    std::string sheets;
    // Counting up to and including MaxSheets makes one sheet too many. All of them point to the
    // same part, so it is the sheets listed that count, not the parts in the file.
    for (size_t i = 0; i <= Office::MaxSheets; ++i)
        sheets += "<sheet name=\"S" + std::to_string(i) + "\" sheetId=\"1\" r:id=\"rId1\"/>";
    tooManySheets["xl/workbook.xml"] =
        "<workbook xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\"><sheets>" +
        sheets + "</sheets></workbook>";
    DocxFixture::WriteZip(folder / "sheets.xlsx", tooManySheets);
    EXPECT_EQ(Office::OpenXlsx(folder / "sheets.xlsx").failure, Failure::BadContent);
}

TEST_F(TablesTest, DatabaseFilesThatAreNoneOrCutFail) {
    std::ofstream(folder / "text.mdb") << "Name;Value\n";
    // A file with other content and a file that is not there have to be told apart, as with
    // workbooks.
    EXPECT_EQ(Office::OpenMdb(folder / "text.mdb").failure, Failure::NotADocument);
    EXPECT_EQ(Office::OpenMdb(folder / "gone.mdb").failure, Failure::CannotOpen);
    EXPECT_NE(Office::OpenMdbBytes("\x00\x01\x00\x00Standard Jet DB").failure, Failure::None);
    EXPECT_NE(Office::OpenMdbBytes({}).failure, Failure::None);
}

// Keeps every row, as the import's grid does.
class KeptRows : public Office::TableSink {
public:
    void Start(const Office::TableShape& given) override { shape = given; }
    bool Add(std::vector<Office::Cell> cells) override {
        // Moving the cells avoids a second copy of each row, which would count in the memory
        // measured by the bound test.
        rows.push_back(std::move(cells));
        return true;
    }
    Office::TableShape shape;
    std::vector<std::vector<Office::Cell>> rows;
};

TEST_F(TablesTest, AReadStopsAtItsBoundInLittleMemoryAndTime) {
    // At 1 MiB a cell, 64 rows come to exactly the 64 MiB of text allowed and are still handed
    // over; the row after them fails the read.
    const std::string longString(1 << 20, 'y');
    const struct {
        const char* name;
        // A function and not an opened source, so that each workbook is built only when its turn
        // comes and does not add to the memory of the cases before it.
        std::function<Office::OpenedSource()> open;
        Failure failure;
        size_t rows; // handed over before the bound
    } cases[] = {
        // 3.2 million cells of 256 to a row referring to one string of 500 characters: 1.6 GB as
        // copies, 64 MiB after 524 rows of 128000 bytes.
        {"a 500-character shared string in 3.2 million cells",
         [&] {
             return Office::OpenXlsx(
                 Xlsx(XlsxFixture::RepeatedSharedString(std::string(500, 'x'), 12400, 256)));
         },
         Failure::TooMuchText, 524},
        {"4.4 million tiny cells", [&] { return Office::OpenXlsx(Xlsx(XlsxFixture::TinyCells(4400, 1000))); },
         Failure::TooManyCells, Office::MaxTableCells / 1000},
        {"a 1 MiB shared string in 2000 cells",
         [&] { return Office::OpenXlsx(Xlsx(XlsxFixture::RepeatedSharedString(longString, 2000, 1))); },
         Failure::TooMuchText, 64},
        {"a row of cells far apart",
         [&] {
             // Only three cells are stored, but the second row reaches from column 1 to column
             // MaxTableCells. The bound has to count the places a row is filled out to and not the
             // cells stored, so the first row is handed over and the second is not.
             auto book = std::make_unique<Office::MemoryTables>();
             book->AddSheet("Wide", {{1, 1, {Office::CellType::Number, {}, 1}},
                                     {2, 1, {Office::CellType::Number, {}, 2}},
                                     {2, int32_t{Office::MaxTableCells}, {Office::CellType::Number, {}, 3}}});
             return Office::OpenedSource{Failure::None, std::move(book)};
         },
         Failure::TooManyCells, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Office::OpenedSource opened = c.open();
        ASSERT_EQ(opened.failure, Failure::None);
        KeptRows sink;
        Failure failure = Failure::None;
        // The time is the processor's the read takes: a machine busy with other work stretches the clock's.
        double peakMiB = 0;
        // Both measures enclose the read alone; writing and opening the workbook happened before
        // and do not count.
        const double seconds = TestSupport::CpuSecondsOf(
            [&] { peakMiB = TestSupport::PeakGrowthMiB([&] { failure = opened.source->Read(0, sink); }); });
        EXPECT_EQ(failure, c.failure);
        // The exact count shows that the bound is applied row by row: the rows before it still
        // reach the sink although the read fails.
        EXPECT_EQ(sink.rows.size(), c.rows);
        EXPECT_LT(peakMiB, 150) << "the rows it keeps included";
        EXPECT_LT(seconds, 6);
    }
}

TEST_F(TablesTest, ParsingAsksWhetherToGoOnAndStopsSoonAfterANo) {
    const fs::path tiny = Xlsx(XlsxFixture::TinyCells(4400, 1000), "tiny");
    XlsxFixture::Workbook strings;
    for (int i = 0; i < 1'000'000; ++i)
        strings.sharedStrings.push_back("<t>s" + std::to_string(i) + "</t>");
    // The one cell refers to the last string, index 999999 counted from zero, so a table cut short
    // would show in the final check.
    strings.sheets = {{"S", "<row><c t=\"s\"><v>999999</v></c></row>"}};
    const fs::path manyStrings = Xlsx(strings, "strings");

    // The sheet's two passes: asked every 50 ms or so, the read ends at once after the third no.
    int asked = 0;
    Clock::time_point stopped;
    // The source keeps this function and asks it during the later Read, so the variables it refers
    // to have to outlive the source; they are declared before it for that reason.
    Office::OpenedSource opened = Office::OpenXlsx(tiny, [&] {
        if (++asked < 3)
            return true;
        stopped = Clock::now();
        return false;
    });
    ASSERT_EQ(opened.failure, Failure::None);
    KeptRows sink;
    // The sheet also holds more cells than are allowed, so Stopped shows that the no ended the
    // read before the cell bound did.
    EXPECT_EQ(opened.source->Read(0, sink), Failure::Stopped);
    // Once told no, the reader must not ask again.
    EXPECT_EQ(asked, 3);
    EXPECT_LT(std::chrono::duration<double>(Clock::now() - stopped).count(), 0.2);

    // Opening a workbook of a million shared strings asks too.
    asked = 0;
    EXPECT_EQ(Office::OpenXlsx(manyStrings, [&] { return ++asked < 2; }).failure, Failure::Stopped);
    EXPECT_EQ(asked, 2);
    const Office::OpenedSource whole = Office::OpenXlsx(manyStrings);
    ASSERT_EQ(whole.failure, Failure::None);
    Office::SheetCells cells;
    ASSERT_EQ(whole.source->Read(0, cells), Failure::None);
    EXPECT_EQ(cells.At(1, 1), (Office::Cell{Office::CellType::Text, "s999999"}));
}

// The child that reads an .xls or .mdb file is only started for a regular file, and keeps the caller's
// window answering: it is asked to go on while the child reads, and stops the child when told.
TEST_F(TablesTest, TheChildReadersCheckTheFileFirstAndCanBeStopped) {
    const fs::path xls = fs::path(NORVANE_FIXTURES) / "import" / "workbook.xls";
    int asked = 0;
    // Answers yes each time and only counts, so the read runs to its end.
    const Office::OpenedSource read = Office::OpenXls(xls, [&] { return ++asked > 0; });
    EXPECT_EQ(read.failure, Failure::None);
    EXPECT_GT(asked, 0) << "the window was kept answering";
    EXPECT_EQ(Office::OpenXls(xls, [] { return false; }).failure, Failure::Stopped);
    JetFixture::Write(folder / "tags.mdb", {{{"Tags", {{"A", JetFixture::ColumnType::Text}}, {}}}, {}});
    EXPECT_EQ(Office::OpenMdb(folder / "tags.mdb", [] { return false; }).failure, Failure::Stopped);

    ::mkfifo((folder / "pipe.xls").c_str(), 0600);
    ::mkfifo((folder / "pipe.mdb").c_str(), 0600);
    // Files that are there but not regular: opening a pipe for reading waits for a writer, and
    // none comes here; /dev/zero never ends. A reader that just opened and read them would hang.
    for (const fs::path& file : {folder / "pipe.xls", folder / "pipe.mdb", folder, fs::path("/dev/zero")}) {
        SCOPED_TRACE(file.string());
        int waits = 0;
        // Would let a child go on if one were started, so a count of zero means no waiting took
        // place and not that a wait was cut short.
        const auto counted = [&] { return ++waits > 0; };
        const auto start = std::chrono::steady_clock::now();
        const Failure xlsFailure = Office::OpenXls(file, counted).failure;
        const Failure mdbFailure = Office::OpenMdb(file, counted).failure;
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
        EXPECT_EQ(xlsFailure, Failure::CannotOpen);
        EXPECT_EQ(mdbFailure, Failure::CannotOpen);
        EXPECT_EQ(waits, 0) << "no child was started";
    }
}

// A workbook or database is opened once: every later Read, each in a child of its own, reads the file
// that was opened, even after its name has come to stand for another file.
TEST_F(TablesTest, EveryReadTakesTheFileThatWasOpenedNotWhatItsNameStandsForNow) {
    // The file is removed further down, so the test works on a copy and leaves the stored fixture
    // alone.
    fs::copy_file(fs::path(NORVANE_FIXTURES) / "import" / "workbook.xls", folder / "book.xls");
    JetFixture::Write(folder / "tags.mdb",
                      {{{"First", {{"A", JetFixture::ColumnType::Text}}, {{std::string("a")}}},
                        {"Second", {{"B", JetFixture::ColumnType::Text}}, {{std::string("b")}}}},
                       {}});
    // Each case reads a sheet other than the first, which shows that the index still finds its
    // place after the file has lost its name.
    const struct {
        fs::path file;
        std::size_t index;
        Cell first;
    } cases[] = {{folder / "book.xls", 2, Text("third")}, {folder / "tags.mdb", 1, Text("b")}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.string());
        const Office::OpenedSource opened =
            c.file.extension() == ".xls" ? Office::OpenXls(c.file) : Office::OpenMdb(c.file);
        ASSERT_EQ(opened.failure, Failure::None);
        // On POSIX systems an open file lives on after its name is removed. The pipe then put
        // under that name has no writer, so a read that went by name would wait on it instead of
        // finding the old data.
        fs::remove(c.file);
        ASSERT_EQ(::mkfifo(c.file.c_str(), 0600), 0);
        Office::SheetCells cells;
        const Clock::time_point start = Clock::now();
        EXPECT_EQ(Read(*opened.source, c.index, cells), Failure::None);
        EXPECT_LT(Clock::now() - start, std::chrono::seconds(5));
        // For the database this is the first row's value "b" and not the column's name "B", so
        // names are not handed over as a row of cells.
        EXPECT_EQ(cells.At(cells.Shape().firstRow, cells.Shape().firstColumn), c.first);
    }
}

} // namespace
