// The .docx reader against LibreOffice's own plain-text export of the same document, where
// LibreOffice is installed: the same texts in the same order. LibreOffice writes each table cell on
// a line of its own, so the fields of all rows are compared one after the other.

#include "import/ImportDispatch.h"
#include "import/TextReader.h"
#include "platform/office/ChildProcess.h"
#include "tests/platform/office/DocxFixture.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Fields(const std::vector<std::vector<std::string>>& rows) {
    std::vector<std::string> fields;
    for (const auto& row : rows)
        fields.insert(fields.end(), row.begin(), row.end());
    return fields;
}

TEST(SofficeAgreementTest, LibreOfficeReadsTheSameTexts) {
    const fs::path folder = fs::temp_directory_path() / ("norvane-soffice-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    const std::string p = "<w:p><w:r><w:t>";
    const std::string e = "</w:t></w:r></w:p>";
    DocxFixture::WriteDocx(folder / "tags.docx",
                           p + "A1;B1" + e + "<w:p/><w:p><w:r><w:t>Gr\xC3\xBC\xC3\x9F" +
                               "e</w:t><w:tab/><w:t>X" + e + "<w:p><w:r><w:t>up</w:t><w:br/><w:t>down" + e +
                               "<w:tbl><w:tr><w:tc>" + p + "c11" + e + "</w:tc><w:tc>" + p + "c12" + e +
                               "</w:tc></w:tr></w:tbl>" + p + "end" + e);
    const Office::ProgramRun run =
        Office::RunProgram({"env", "HOME=" + folder.string(), "soffice", "--headless", "--convert-to",
                            "txt:Text", "--outdir", folder.string(), (folder / "tags.docx").string()},
                           std::chrono::seconds(180), 1 << 20, {});
    if (run.end == Office::ProgramRun::End::Exited && run.exitCode == 127) {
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
    ASSERT_TRUE(Import::ReadTextFile(folder / "tags.txt", request.options, {}, theirs).Ok());
    EXPECT_EQ(Fields(ours.rows), Fields(theirs.rows));
    fs::remove_all(folder);
}

} // namespace
