// The plain text of documents: what a .docx's main story gives, what is left out, and the child
// process that runs catdoc with its time-out, output cap and stop.

#include "platform/office/OfficeDocuments.h"
#include "platform/office/ChildProcess.h"
#include "tests/platform/office/DocxFixture.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::string ZipBytes(const std::map<std::string, std::string>& entries) {
    const fs::path file = fs::temp_directory_path() / "norvane-office-test.docx";
    DocxFixture::WriteZip(file, entries);
    std::ifstream in(file, std::ios::binary);
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    fs::remove(file);
    return bytes;
}

std::string DocxBytes(const std::string& body) {
    return ZipBytes({{"word/document.xml", DocxFixture::Document(body)}});
}

std::string TextOf(const std::string& body) {
    const Office::DocumentText document = Office::ReadDocxBytes(DocxBytes(body));
    EXPECT_TRUE(document.Ok()) << body;
    return document.text;
}

TEST(OfficeDocumentsTest, TheMainStorysTextInLinesAndCells) {
    struct Case {
        std::string body;
        std::string text;
    };
    const Case cases[] = {
        {DocxFixture::Paragraph("a") + "<w:p/>" + DocxFixture::Paragraph(" b "), "a\r\n\r\n b \r\n"},
        // Tab stops of the paragraph's properties are no tabs; a page break is a form feed.
        {"<w:p><w:pPr><w:tabs><w:tab w:val=\"left\" w:pos=\"720\"/></w:tabs></w:pPr><w:r><w:t>x</w:t><w:tab/>"
         "<w:t>y</w:t><w:br w:type=\"page\"/><w:t>z</w:t><w:cr/><w:t>w</w:t></w:r></w:p>",
         "x\ty\fz\r\nw\r\n"},
        // Deleted text, field instructions, fallbacks and text boxes are left out.
        {"<w:p><w:del><w:r><w:delText>gone</w:delText></w:r></w:del><w:r><w:instrText>PAGE</w:instrText></"
         "w:r>"
         "<w:r><mc:AlternateContent><mc:Choice Requires=\"wps\"><w:drawing><w:txbxContent><w:p><w:r><w:t>box"
         "</w:t></w:r></w:p></w:txbxContent></w:drawing></mc:Choice><mc:Fallback><w:t>old</w:t></mc:Fallback>"
         "</mc:AlternateContent></w:r><w:r><w:t>kept</w:t></w:r></w:p>",
         "kept\r\n"},
        // A cell's paragraphs are joined by a blank, a line break in a cell too; cells by tabs.
        {"<w:tbl><w:tr><w:tc>" + DocxFixture::Paragraph("1") + DocxFixture::Paragraph("2") +
             "</w:tc><w:tc><w:p><w:r><w:t>3</w:t><w:br/><w:t>4</w:t></w:r></w:p></w:tc></w:tr></w:tbl>",
         "1 2\t3 4\r\n"},
        // Entities are not substituted; character references are text.
        {"<w:p><w:r><w:t>&lt;&#x20AC;&amp;</w:t></w:r></w:p>", "<\xE2\x82\xAC&\r\n"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextOf(c.body), c.text) << c.body;
}

TEST(OfficeDocumentsTest, BytesThatAreNoDocumentFail) {
    EXPECT_EQ(Office::ReadDocxBytes("PK\x03\x04 not really").failure, Office::Failure::NotADocument);
    EXPECT_EQ(Office::ReadDocxBytes("").failure, Office::Failure::MissingPart) << "an empty zip";
    // An external entity is neither fetched nor substituted.
    const Office::DocumentText entity = Office::ReadDocxBytes(ZipBytes(
        {{"word/document.xml",
          "<?xml version=\"1.0\"?><!DOCTYPE w:document [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
          "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
          "<w:p><w:r><w:t>&x;</w:t></w:r></w:p></w:body></w:document>"}}));
    EXPECT_EQ(entity.text, "\r\n");
    EXPECT_TRUE(Office::IsWordOrRtf("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1rest"));
    EXPECT_TRUE(Office::IsWordOrRtf("{\\rtf1"));
    EXPECT_FALSE(Office::IsWordOrRtf("{\\rt"));
    EXPECT_FALSE(Office::IsWordOrRtf("PK\x03\x04"));
}

TEST(OfficeDocumentsTest, ConverterOutputEndsLinesWithCrLf) {
    EXPECT_EQ(Office::ConverterText("a\nb\r\nc"), "a\r\nb\r\nc");
    EXPECT_EQ(Office::ConverterText("\n\n"), "\r\n\r\n");
    EXPECT_EQ(Office::ConverterText(""), "");
}

TEST(OfficeDocumentsTest, ChildProcessesEndInTimeAndWithinTheirOutput) {
    using End = Office::ProgramRun::End;
    const Office::ProgramRun echo = Office::RunProgram({"printf", "%s", "a b"}, 5s, 100, {});
    EXPECT_EQ(echo.end, End::Exited);
    EXPECT_EQ(echo.exitCode, 0);
    EXPECT_EQ(echo.output, "a b") << "an argument with a blank stays one argument";

    EXPECT_EQ(Office::RunProgram({"false"}, 5s, 100, {}).exitCode, 1);
    EXPECT_EQ(Office::RunProgram({"norvane-no-such-program"}, 5s, 100, {}).end, End::NotStarted);
    EXPECT_EQ(Office::RunProgram({"yes"}, 5s, 100000, {}).end, End::TooMuchOutput);

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Office::RunProgram({"sleep", "10"}, 300ms, 100, {}).end, End::TimedOut);
    int asked = 0;
    EXPECT_EQ(Office::RunProgram({"sleep", "10"}, 5s, 100, [&] { return ++asked < 3; }).end, End::Stopped);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "both were ended, not waited for";
}

// A library that may crash on outside bytes runs in a forked child: its answer comes back, and a
// crash or a hang ends the child, never this process.
TEST(OfficeDocumentsTest, CodeRunInAChildAnswersOrEndsAlone) {
    using End = Office::ProgramRun::End;
    const Office::ProgramRun answer =
        Office::RunInChild([](int output) { return ::write(output, "cells", 5) == 5 ? 0 : 1; }, 5s, 100, {});
    EXPECT_EQ(answer.end, End::Exited);
    EXPECT_EQ(answer.exitCode, 0);
    EXPECT_EQ(answer.output, "cells");

    const Office::ProgramRun crashed = Office::RunInChild(
        [](int) {
            std::signal(SIGSEGV, SIG_DFL);
            std::raise(SIGSEGV);
            return 0;
        },
        5s, 100, {});
    EXPECT_EQ(crashed.end, End::Signalled);
    EXPECT_EQ(Office::RunInChild([](int) { return ::pause(); }, 300ms, 100, {}).end, End::TimedOut);
}

} // namespace
