// The format and the import kind a path's ending selects, whatever its case.

#include "import/FileFormats.h"
#include "import/ImportDispatch.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Import::FileFormat;
using Import::FileKind;

// The "." counts only for three-letter endings: the last four characters of "a.doc" are ".doc",
// those of "a.docx" are "docx". Letter case plays no part, as "a.Xlsx" shows.
TEST(FileFormats, TheLastFourCharactersChooseTheFormatAndTheKind) {
    struct Case {
        std::string path;
        FileFormat format;
        FileKind kind;
    };
    // The last four rows guard the fallback to Text. "a.xls.bak" ends in ".bak", the ".xls" of
    // "/data.xls/a" belongs to a folder, and "xls" and the empty path are shorter than four
    // characters, so taking an ending from them must not run out of range.
    const Case cases[] = {
        {"/data/a.xls", FileFormat::Xls, FileKind::Spreadsheet},
        {"/data/a.Xlsx", FileFormat::Xlsx, FileKind::Spreadsheet},
        {"/data/a.CSV", FileFormat::Csv, FileKind::Spreadsheet},
        {"/data/a.doc", FileFormat::Doc, FileKind::Document},
        {"/data/a.docx", FileFormat::Docx, FileKind::Document},
        {"/data/a.mdb", FileFormat::Mdb, FileKind::Database},
        {"/data/a.nvp", FileFormat::Nvp, FileKind::OldProject},
        {"/data/a.wscx", FileFormat::Wscx, FileKind::TagList},
        {"/data/a.txt", FileFormat::Text, FileKind::Text},
        {"/data/a.xls.bak", FileFormat::Text, FileKind::Text},
        {"/data.xls/a", FileFormat::Text, FileKind::Text},
        {"xls", FileFormat::Text, FileKind::Text},
        {"", FileFormat::Text, FileKind::Text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Import::FormatOf(c.path), c.format) << c.path;
        EXPECT_EQ(Import::KindOf(c.path), c.kind) << c.path;
    }
}

} // namespace
