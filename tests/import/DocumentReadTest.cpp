// Documents read through the import's dispatch: a .docx written here, the .doc fixture and an RTF
// file give the rows of their paragraphs and table rows; files that are not what their ending says,
// or are broken, fail and say why.

#include "import/ImportDispatch.h"
#include "tests/platform/office/DocxFixture.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;
using Import::ReadError;
using Rows = std::vector<std::vector<std::string>>;

// Paragraphs, an empty one, a tab, a line break, a 2 x 2 table.
const std::string kBody = DocxFixture::Paragraph("A1;B1") + "<w:p/>" +
                          "<w:p><w:r><w:t>Gr\xC3\xBC\xC3\x9F"
                          "e</w:t><w:tab/><w:t>X</w:t></w:r></w:p>"
                          "<w:p><w:r><w:t>up</w:t><w:br/><w:t>down</w:t></w:r></w:p>"
                          "<w:tbl><w:tr><w:tc>" +
                          DocxFixture::Paragraph("c11") + "</w:tc><w:tc>" + DocxFixture::Paragraph("c12") +
                          "</w:tc></w:tr><w:tr><w:tc>" + DocxFixture::Paragraph("c21") + "</w:tc><w:tc>" +
                          DocxFixture::Paragraph("c22") + "</w:tc></w:tr></w:tbl>" +
                          DocxFixture::Paragraph("end");

// The rows of every document here, read with the tab ticked; the empty paragraph is the .docx's own.
const Rows kRows = {{"A1;B1"},
                    {"Gr\xFC\xDF"
                     "e",
                     "X"},
                    {"up"},
                    {"down"},
                    {"c11", "c12"},
                    {"c21", "c22"},
                    {"end"}};

class DocumentReadTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("norvane-docread-" +
                  std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    Import::ReadResult Read(const fs::path& file, Rows& rows) {
        Import::ReadRequest request;
        request.path = file.string();
        request.kind = Import::FileKind::Document;
        request.options.tab = true;
        Import::RowCollector collector;
        const Import::ReadResult result = Import::ReadImportFile(request, collector);
        rows = collector.rows;
        return result;
    }
    ReadError ErrorOf(const fs::path& file) {
        Rows rows;
        return Read(file, rows).error;
    }
    fs::path Write(const std::string& name, const std::string& bytes) {
        std::ofstream(folder / name, std::ios::binary) << bytes;
        return folder / name;
    }

    fs::path folder;
};

TEST_F(DocumentReadTest, ParagraphsAndTableRowsBecomeRows) {
    DocxFixture::WriteDocx(folder / "tags.docx", kBody);
    Rows rows;
    ASSERT_TRUE(Read(folder / "tags.docx", rows).Ok());
    Rows expected = kRows;
    expected.insert(expected.begin() + 1, {""});
    EXPECT_EQ(rows, expected);

    ASSERT_TRUE(Read(fs::path(NORVANE_FIXTURES) / "import" / "tags.doc", rows).Ok());
    EXPECT_EQ(rows, kRows);

    // catdoc reads RTF paragraphs and tabs, not its tables or line breaks: they are paragraphs here.
    const fs::path rtf = Write("tags.doc", "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0 Arial;}}\n"
                                           "A1;B1\\par\nGr\\'fc\\'dfe\\tab X\\par\nup\\par\ndown\\par\n"
                                           "c11\\tab c12\\par\nc21\\tab c22\\par\nend\\par}\n");
    ASSERT_TRUE(Read(rtf, rows).Ok());
    EXPECT_EQ(rows, kRows);
}

TEST_F(DocumentReadTest, BrokenAndMismatchedFilesFail) {
    DocxFixture::WriteZip(folder / "parts.docx", {{"word/other.xml", "<a/>"}});
    DocxFixture::WriteZip(folder / "broken.docx",
                          {{"word/document.xml", DocxFixture::Document("<w:p><w:r>")}});
    DocxFixture::WriteZip(folder / "zip.doc", {{"word/document.xml", DocxFixture::Document("")}});
    struct Case {
        fs::path file;
        ReadError error;
    };
    const Case cases[] = {
        {folder / "missing.docx", ReadError::CannotOpen},
        {folder / "missing.doc", ReadError::CannotOpen},
        {Write("text.docx", "A1;B1\r\n"), ReadError::NotADocument},
        {folder / "parts.docx", ReadError::BadDocument},
        {folder / "broken.docx", ReadError::BadDocument},
        {Write("text.doc", "A1;B1\r\n"), ReadError::NotADocument},
        {folder / "zip.doc", ReadError::NotADocument},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ErrorOf(c.file), c.error) << c.file;

    // The document part is refused by its size before it is inflated.
    DocxFixture::WriteZip(
        folder / "large.docx",
        {{"word/document.xml", DocxFixture::Document(std::string(Office::MaxPartBytes, ' '))}});
    EXPECT_EQ(ErrorOf(folder / "large.docx"), ReadError::ContentTooLarge);
}

TEST_F(DocumentReadTest, AFixedLengthIsCheckedBeforeTheDocumentIsOpened) {
    Import::ReadRequest request;
    request.path = (folder / "missing.doc").string();
    request.kind = Import::FileKind::Document;
    request.options.fixedLength = true;
    request.options.lengthText = "0";
    Import::RowCollector rows;
    EXPECT_EQ(Import::ReadImportFile(request, rows).error, ReadError::BadLength);
}

} // namespace
