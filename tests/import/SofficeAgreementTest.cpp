// The .docx reader against LibreOffice's own plain-text export of the same document, where
// LibreOffice is installed: the same texts in the same order. LibreOffice writes each table cell on
// a line of its own, so the fields of all rows are compared one after the other. The .xlsx reader
// against LibreOffice's CSV export of the first sheet, which starts at A1: its empty leading rows
// and columns are dropped before the cells are compared.

#include "import/CsvSheet.h"
#include "import/ImportDispatch.h"
#include "import/TextReader.h"
#include "platform/office/ChildProcess.h"
#include "tests/platform/office/DocxFixture.h"
#include "tests/platform/office/XlsxFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// Losing the row borders is intended: a table row read as one row of c11 and c12 equals the two
// lines that LibreOffice writes for it.
std::vector<std::string> Fields(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> fields;
    for (const auto& row : rows)
        fields.insert(fields.end(), row.begin(), row.end());
    return fields;
}

TEST(SofficeAgreementTest, LibreOfficeReadsTheSameTexts) {
    // The process number keeps test runs at the same time out of each other's files.
    const fs::path folder = fs::temp_directory_path() / ("norvane-soffice-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    // These two strings open and close a paragraph with a single text run, so a tab or break
    // placed between them falls inside one paragraph.
    const std::string p = "<w:p><w:r><w:t>";
    const std::string e = "</w:t></w:r></w:p>";
    // The document mixes the cases where the two readers could differ: an empty paragraph, a tab
    // and a line break inside a paragraph, a table, and a paragraph after the table that shows the
    // order is kept.
    DocxFixture::WriteDocx(folder / "tags.docx",
                           p + "A1;B1" + e + "<w:p/><w:p><w:r><w:t>Gr\xC3\xBC\xC3\x9F" +
                               "e</w:t><w:tab/><w:t>X" + e + "<w:p><w:r><w:t>up</w:t><w:br/><w:t>down" + e +
                               "<w:tbl><w:tr><w:tc>" + p + "c11" + e + "</w:tc><w:tc>" + p + "c12" + e +
                               "</w:tc></w:tr></w:tbl>" + p + "end" + e);
    // HOME points to the test's folder so that soffice keeps its profile there, apart from the
    // user's own.
    const Office::ProgramRun run =
        Office::RunProgram({"env", "HOME=" + folder.string(), "soffice", "--headless", "--convert-to",
                            "txt:Text", "--outdir", folder.string(), (folder / "tags.docx").string()},
                           std::chrono::seconds(180), 1 << 20, {});
    // env ends with 127 when it cannot find the program it should start, which tells a missing
    // soffice from a conversion that failed.
    if (run.end == Office::ProgramRun::End::Exited && run.exitCode == 127) {
        // The folder is removed first because GTEST_SKIP returns from the test at once.
        fs::remove_all(folder);
        GTEST_SKIP() << "soffice is not installed";
    }
    ASSERT_TRUE(fs::exists(folder / "tags.txt")) << "soffice made no text file";

    Import::ReadRequest request;
    request.path = (folder / "tags.docx").string();
    request.kind = Import::FileKind::Document;
    request.options.tab = true;
    Import::RowCollector ours;
    ASSERT_TRUE(Import::ReadImportFile(request, ours).Ok());
    Import::RowCollector theirs;
    // LibreOffice's text goes through the project's own text reader with the same options, so
    // fields are split by the same rules on both sides.
    ASSERT_TRUE(Import::ReadTextFile(folder / "tags.txt", request.options, {}, theirs).Ok());
    EXPECT_EQ(Fields(ours.rows), Fields(theirs.rows));
    fs::remove_all(folder);
}

// Runs soffice on the file in its folder; false when soffice is not installed.
bool Convert(const fs::path& file, const std::string& filter) {
    // The output goes next to the input. True means only that soffice was found, not that it wrote
    // anything, so the caller must still look for the result.
    const fs::path folder = file.parent_path();
    const Office::ProgramRun run =
        Office::RunProgram({"env", "HOME=" + folder.string(), "soffice", "--headless", "--convert-to", filter,
                            "--outdir", folder.string(), file.string()},
                           std::chrono::seconds(180), 1 << 20, {});
    return !(run.end == Office::ProgramRun::End::Exited && run.exitCode == 127);
}

TEST(SofficeAgreementTest, LibreOfficeReadsTheSameCells) {
    const fs::path folder =
        fs::temp_directory_path() / ("norvane-soffice-xlsx-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    XlsxFixture::Workbook book;
    // String 0 is plain; string 1 consists of two formatted runs that must be joined to "rich".
    book.sharedStrings = {"<t>Gr\xC3\xBC\xC3\x9F"
                          "e</t>",
                          "<r><t>ri</t></r><r><t>ch</t></r>"};
    // The used cells run from B3 to D4 and C5, so column A and rows 1 and 2 are empty. The cells
    // cover shared and inline strings, numbers and a boolean.
    book.sheets = {{"Tags", "<row r=\"3\"><c r=\"B3\" t=\"s\"><v>0</v></c><c r=\"C3\"><v>7.25</v></c></row>"
                            "<row r=\"4\"><c r=\"B4\" t=\"inlineStr\"><is><t>inline</t></is></c>"
                            "<c r=\"C4\" t=\"b\"><v>1</v></c><c r=\"D4\" t=\"s\"><v>1</v></c></row>"
                            "<row r=\"5\"><c r=\"C5\"><v>-1250</v></c></row>"},
                   {"Other", ""}};
    XlsxFixture::Write(folder / "tags.xlsx", book);
    if (!Convert(folder / "tags.xlsx", "csv:Text - txt - csv (StarCalc):44,34,76")) {
        fs::remove_all(folder);
        GTEST_SKIP() << "soffice is not installed";
    }
    if (!fs::exists(folder / "tags.csv")) {
        fs::remove_all(folder);
        GTEST_SKIP() << "soffice reads no workbooks here (LibreOffice Calc is not installed)";
    }
    Import::RowCollector theirs;
    ASSERT_TRUE(Import::ReadCsvFile(folder / "tags.csv", {1252, 1252}, theirs).Ok());
    // This drops the rows above row 3. A row without any field goes too, since all_of is true for
    // an empty range.
    std::erase_if(theirs.rows, [](const auto& row) {
        return std::all_of(row.begin(), row.end(), [](const std::string& field) { return field.empty(); });
    });
    for (auto& row : theirs.rows) {
        // Column A goes. The row has at least one field here, because rows without text were
        // removed above, so erasing its first element is valid.
        row.erase(row.begin());
        // D4 widens the CSV to four columns, which leaves empty fields at the end of rows 3 and 5.
        // The empty B5 stays, as it stands before C5.
        while (!row.empty() && row.back().empty())
            row.pop_back();
    }

    Import::ReadRequest request;
    request.path = (folder / "tags.xlsx").string();
    request.kind = Import::FileKind::Spreadsheet;
    Import::RowCollector ours;
    ASSERT_TRUE(Import::ReadImportFile(request, ours).Ok());
    // The same trimming on this side, so that only texts and their positions count, not how far a
    // row is padded.
    for (auto& row : ours.rows)
        while (!row.empty() && row.back().empty())
            row.pop_back();
    EXPECT_EQ(ours.rows, theirs.rows);
    fs::remove_all(folder);
}

} // namespace
