// Element exchange files on copies of the built catalogue and user file: the export against golden
// files, the import with its refusals, the conversion of version 4.3 files, and the commands that
// ask for the file.

#include "projectfiles/ExchangeConvert43.h"
#include "projectfiles/ExchangeExport.h"
#include "projectfiles/ExchangeValueReader.h"
#include "projectfiles/FileAccessExchange.h"

#include "data/DataState.h"
#include "platform/registry/MachineSettingsMemory.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"
#include "tests/data/UserLibraryFixture.h"
#include "tests/projectfiles/FileBytes.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

namespace {

namespace fs = std::filesystem;

fs::path Golden(const std::string& name) {
    return fs::path(NORVANE_SOURCE_DIR) / "tests/projectfiles/exchange" / name;
}

// The lines joined with CR LF, each one ended.
std::string Lines(std::initializer_list<std::string_view> lines) {
    std::string text;
    for (const auto line : lines)
        text.append(line).append("\r\n");
    return text;
}

class ExchangeFilesTest : public UserLibraryTest {
protected:
    void SetUp() override {
        UserLibraryTest::SetUp();
        Registry::Install(std::make_unique<Registry::MachineSettingsMemory>());
        Others.Add("cdgExport", "Export element");
        Others.Add("cdgImport", "Import element");
        Others.Add("cdgFiles04", "Exchange files (*.exp)");
        MessageTexts.Add("msg046", "* exists already.");
        MessageTexts.Add("msg047", "No exchange file.");
        MessageTexts.Add("msgExchangeUnnamed", "* names no element.");
        // A user element E1 with a label L1\E1, a label named like the element, and nulls.
        conUser.Execute("INSERT INTO Elements (ElementName, Designed) VALUES ('E1', -1)");
        conUser.Execute(
            "INSERT INTO Labels VALUES ('L1\\E1', 'Tag', 10000, 5000, 2, 3, 10500, NULL, 1, 90, 0, 0), "
            "('E1', 'Strip', 6000, 80000, 1, 1, 6000, 80000, 1, 0, 0, 0), "
            "('L1\\E2', 'Tag', 1, 1, 1, 1, 1, 1, 1, 0, 0, 0)");
        conUser.Execute("INSERT INTO FixtureIDs VALUES ('Plotter A3', 'DIN A3 2fach', 'E1', 48)");
        conUser.Execute(
            "INSERT INTO ElementLabels VALUES ('E1', 'L1\\E1', 1000, 2000), ('E1', 'E1', 1000, 9000)");
        conUser.Execute("INSERT INTO Markings VALUES ('L1\\E1', 0, 500, 500, 9000, 4000)");
        conUser.Execute("INSERT INTO EngravingParameter VALUES ('E1', 'material01', NULL, NULL, 3)");
        // A user element whose name has blanks around it.
        conUser.Execute("INSERT INTO Elements (ElementName, Designed) VALUES ('  Spaced  ', -1)");
        conUser.Execute(
            "INSERT INTO Labels VALUES ('S\\  Spaced  ', 'Tag', 1000, 500, 1, 1, 1000, 500, 1, 0, 0, 0)");
        conUser.Execute("INSERT INTO ElementLabels VALUES ('  Spaced  ', 'S\\  Spaced  ', 0, 0)");
    }

    std::string Export(ExchangeFile::ElementSource source, const std::string& name) {
        const auto outcome = ExchangeFile::ExportElement(
            source == ExchangeFile::ElementSource::Catalogue ? conDatabase : conUser, source, name, 1252);
        EXPECT_TRUE(outcome.bytes) << outcome.failure.Describe();
        return outcome.bytes.value_or("");
    }

    // Imports the bytes from a file; the result and the boxes' texts.
    std::string Import(const std::string& bytes) {
        const fs::path file = folder.Path() / "element.exp";
        Spit(file, bytes);
        return FileAccess::ImportUserElement(file.string());
    }

    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : Boxes())
            texts.push_back(box.title == AppTitle ? box.text : box.title + ": " + box.text);
        return texts;
    }
};

// Each golden file is the export of one element; a changed golden file is a changed format.
TEST_F(ExchangeFilesTest, ExportMatchesTheGoldenFiles) {
    const struct {
        ExchangeFile::ElementSource source;
        std::string element;
        std::string golden;
    } cases[] = {
        // Every section; a label with Radius 1000 and Rotation 0; no backslash: suffixed everywhere.
        {ExchangeFile::ElementSource::Catalogue, "OM engraved plate", "catalogue_plate.exp"},
        // No EngravingParameter section; one label placed twice.
        {ExchangeFile::ElementSource::Catalogue, "KT 10x5 tag", "catalogue_tag_twice.exp"},
        // A null ToolType as ""; radial markings.
        {ExchangeFile::ElementSource::Catalogue, "TW round 30", "catalogue_round.exp"},
        // Names with a backslash stay; the element's name as given ("kt strip 6") in line 2 and rows.
        {ExchangeFile::ElementSource::Catalogue, "kt strip 6", "catalogue_strip.exp"},
        // The user's labels by the part after the backslash, the one named like the element; #NULL#.
        {ExchangeFile::ElementSource::UserLibrary, "E1", "user_e1.exp"},
        // Blanks around the name stay in line 2 and in the rows.
        {ExchangeFile::ElementSource::UserLibrary, "  Spaced  ", "user_spaced.exp"},
        // An element the file does not hold: two lines.
        {ExchangeFile::ElementSource::Catalogue, "No such element", "unknown.exp"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        EXPECT_EQ(Export(c.source, c.element), Slurp(Golden(c.golden)));
    }
}

TEST_F(ExchangeFilesTest, ExportRefusesTextsTheFileCannotHoldAndKeepsTheOldFile) {
    const fs::path target = folder.Path() / "old.exp";
    Spit(target, "old");
    // A double quote would end the value early; an omega has no byte in code page 1252.
    for (const std::string name : {"Q\"1", "Omega \xCE\xA9"}) {
        SCOPED_TRACE(name);
        conUser.Execute("INSERT INTO Elements (ElementName) VALUES (?)", {name});
        FileAccess::ExportUserElement(name, target.string());
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().title, ErrorTitle("FileAccess.ExportUserElement"));
        EXPECT_NE(Boxes().back().text.find("\"" + name + "\""), std::string::npos) << Boxes().back().text;
        EXPECT_EQ(Slurp(target), "old");
    }
}

TEST_F(ExchangeFilesTest, ExportByDialogAsksAndWritesSafely) {
    const fs::path target = folder.Path() / "plate.exp";
    dialogs.fileDialog->Then(target.string())
        .Then(std::nullopt)
        .Then((folder.Path() / "none/x.exp").string());
    FileAccess::ExportByDialog("  Spaced  ", true);
    ASSERT_EQ(dialogs.fileDialog->Asked().size(), 1U);
    const auto& asked = dialogs.fileDialog->Asked()[0];
    EXPECT_EQ(asked.kind, Dialogs::FileDialogRequest::Kind::Save);
    EXPECT_EQ(asked.title, "Export element");
    EXPECT_EQ(asked.filter, "Exchange files (*.exp)");
    EXPECT_EQ(asked.fileName, "Spaced");
    EXPECT_TRUE(asked.confirmOverwrite);
    EXPECT_EQ(Slurp(target), Slurp(Golden("user_spaced.exp")));
    // Cancel: no file, no box.
    FileAccess::ExportByDialog("E1", true);
    EXPECT_TRUE(Boxes().empty());
    // A name that cannot be a file name is not proposed; a folder that does not exist is reported and
    // leaves no file.
    FileAccess::ExportByDialog("a/b", true);
    EXPECT_EQ(dialogs.fileDialog->Asked()[2].fileName, "");
    ASSERT_EQ(Boxes().size(), 1U);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("FileAccess.ExportUserElement"));
    EXPECT_FALSE(fs::exists(folder.Path() / "none"));
}

TEST_F(ExchangeFilesTest, ImportStoresTheElementAndExportsItBackTheSame) {
    const std::string exported = Export(ExchangeFile::ElementSource::Catalogue, "OM engraved plate");
    conUser.Execute("DELETE FROM Elements");
    conUser.Execute("DELETE FROM Labels");
    EXPECT_EQ(Import(exported), "OM engraved plate");
    EXPECT_EQ(Single(conUser, "SELECT Designed || ',' || ifnull(Usr0, 'null') FROM Elements"), "-1,null");
    EXPECT_EQ(Export(ExchangeFile::ElementSource::UserLibrary, "OM engraved plate"), exported);
    // Twice, and in another letter case: msg046 and nothing changed.
    const TextRows before = UserSnapshot();
    EXPECT_EQ(Import(exported), "");
    std::string lower = exported;
    lower.replace(lower.find("OM engraved plate"), 17, "om ENGRAVED plate");
    EXPECT_EQ(Import(lower), "");
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"\"OM engraved plate\" exists already.",
                                                    "\"om ENGRAVED plate\" exists already."}));
    EXPECT_EQ(UserSnapshot(), before);
}

TEST_F(ExchangeFilesTest, ImportReadsValuesByTheFileRules) {
    // A count of 3 reads one EngravingParameter row; "" ToolType is null; FALSE is 0; blanks before a
    // value, LF line ends, values across lines; a header out of order ends the reading and keeps
    // what came before.
    const std::string file = "\"Export Version 5.0.0010\"\n\"N1\"\n\"EngravingParameter\",3\n"
                             "\"N1\",\"material02\",\"\",  1.5,2.5\n"
                             "\"Labels\",1\n\"A\\N1\",\"Tag\",1,2,3,4,5,6,7,8,9\n\"FALSE\"\n"
                             "\"Separators\",1\n\"A\\N1\",0,1,2,3,4\n"
                             "\"Markings\",1\n\"A\\N1\",0,1,2,3,4\n";
    EXPECT_EQ(Import(file), "N1");
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Rows(conUser, "SELECT * FROM EngravingParameter WHERE ElementName = 'N1'"),
              (TextRows{{"N1", "material02", "<null>", "2", "2"}}));
    EXPECT_EQ(Rows(conUser, "SELECT * FROM Labels WHERE LabelName = 'A\\N1'"),
              (TextRows{{"A\\N1", "Tag", "1", "2", "3", "4", "5", "6", "7", "8", "9", "0"}}));
    EXPECT_EQ(Single(conUser, "SELECT count(*) FROM Separators WHERE LabelName = 'A\\N1'"), "1");
    EXPECT_EQ(Single(conUser, "SELECT count(*) FROM Markings WHERE LabelName = 'A\\N1'"), "0");
    // Labels whose element part differs from the element's name in letter case alone are its own.
    EXPECT_EQ(Import(Slurp(Golden("catalogue_strip.exp"))), "kt strip 6");
    EXPECT_TRUE(Boxes().empty());
}

// A file the reader refuses to read on, or none at all: the box gives the reader's own reason.
TEST_F(ExchangeFilesTest, ImportOfAFileThatIsNoRegularFileSaysSo) {
    const fs::path dir = folder.Path();
    ASSERT_EQ(::mkfifo((dir / "fifo.exp").c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", dir / "zero.exp");
    fs::create_directory(dir / "folder.exp");
    const struct {
        fs::path file;
        std::string box;
    } cases[] = {
        {dir / "fifo.exp", "Error 75: " + (dir / "fifo.exp").string() + ": it is not a regular file"},
        {dir / "zero.exp", "Error 75: " + (dir / "zero.exp").string() + ": it is not a regular file"},
        {dir / "folder.exp",
         "Error 75: " + (dir / "folder.exp").string() + ": it is a folder, not a regular file"},
        {dir / "missing.exp", "Error 53: " + (dir / "missing.exp").string() + ": No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(FileAccess::ImportUserElement(c.file.string()), "");
        ASSERT_FALSE(Boxes().empty());
        EXPECT_EQ(Boxes().back().title, ErrorTitle("FileAccess.ImportUserElement"));
        EXPECT_EQ(Boxes().back().text, c.box);
    }
}

TEST_F(ExchangeFilesTest, ImportRefusalsStoreNothing) {
    const std::string head = Lines({"\"Export Version 5.0.0010\"", "\"N1\""});
    const std::string path = (folder.Path() / "element.exp").string();
    // Bytes as a file of another program holds them: no line end or comma for a while, and bytes
    // that are no character of code page 1252.
    std::string random;
    for (uint32_t i = 0, x = 12345; i < 4096; ++i, x = x * 1103515245 + 12345)
        random += static_cast<char>(x >> 24);
    random.replace(0, 12, "PK\x03\x04\x81\x8d\x8f\x90\x9d\x01\x02\x03");
    const struct {
        const char* what;
        std::string file;
        std::string box;
        std::string names = {}; // what the box must quote
    } cases[] = {
        {"a null", head + Lines({"\"FixtureIDs\",1", "\"Plotter A3\",#NULL#,\"N1\",48"}),
         "Error in FileAccess.ImportUserElement: Error 13: "},
        {"a row of another element", head + Lines({"\"FixtureIDs\",1", "\"Plotter A3\",\"x\",\"E1\",48"}),
         "Error in FileAccess.ImportUserElement: Error 5: "},
        {"a component of a stored label",
         head + Lines({"\"Labels\",1", "\"A\\N1\",\"Tag\",1,2,3,4,5,6,7,8,9,0", "\"Markings\",1",
                       "\"L1\\E1\",5,1,2,3,4"}),
         "Error in FileAccess.ImportUserElement: Error 5: "},
        {"an end after Labels", head + Lines({"\"Labels\",1", "\"A\\N1\",\"Tag\",1,2,3,4,5,6,7,8,9,0"}),
         "Error in FileAccess.ImportUserElement: Error 62: "},
        // The label L1\E2 is stored, its element E2 is not.
        {"a label that exists",
         Lines({"\"Export Version 5.0.0010\"", "\"E2\"", "\"Labels\",1",
                "\"L1\\E2\",\"Tag\",1,2,3,4,5,6,7,8,9,0"}),
         "Error in FileAccess.ImportUserElement: Error 3000: "},
        {"the header alone", Lines({"\"Export Version 5.0.0010\""}),
         "Error in FileAccess.ImportUserElement: Error 62: "},
        {"another header", Lines({"\"Export Version 5.0.0011\"", "\"N1\""}), "No exchange file."},
        // No exchange file: nothing, bytes of another kind, a first value that never ends.
        {"an empty file", "", "No exchange file."},
        {"random bytes", random, "No exchange file."},
        {"an unclosed quote", "\"Export Version 5.0.0010", "No exchange file."},
        // Rows of another element: the label is named.
        {"a label of another element",
         head + Lines({"\"Labels\",1", "\"Evil\\kt strip 6\",\"Strip\",1,2,3,4,5,6,7,8,9,0", "\"Markings\",1",
                       "\"Evil\\kt strip 6\",0,1,2,3,4"}),
         "Error in FileAccess.ImportUserElement: Error 5: ", "\"Evil\\kt strip 6\""},
        {"a label named like another element",
         head + Lines({"\"Labels\",1", "\"E1\",\"Tag\",1,2,3,4,5,6,7,8,9,0"}),
         "Error in FileAccess.ImportUserElement: Error 5: ", "\"E1\""},
        // An element without a name.
        {"an empty name",
         Lines(
             {"\"Export Version 5.0.0010\"", "\"\"", "\"Labels\",1", "\"A\\\",\"Tag\",1,2,3,4,5,6,7,8,9,0"}),
         path + " names no element."},
        {"a blank name",
         Lines({"\"Export Version 5.0.0010\"", "\"   \"", "\"Labels\",1",
                "\"A\\   \",\"Tag\",1,2,3,4,5,6,7,8,9,0"}),
         path + " names no element."},
    };
    const TextRows before = UserSnapshot();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t boxes = Boxes().size();
        EXPECT_EQ(Import(c.file), "");
        ASSERT_EQ(Boxes().size(), boxes + 1);
        EXPECT_EQ(BoxTexts().back().substr(0, c.box.size()), c.box) << BoxTexts().back();
        EXPECT_NE(BoxTexts().back().find(c.names), std::string::npos) << BoxTexts().back();
        EXPECT_EQ(UserSnapshot(), before);
    }
}

// An old file: a plotter element with an engraver row on "DIN A3 2fach", a label with "§".
std::string Old43(const std::string& basePlate, int32_t fixtureCount, int32_t labelCount) {
    std::string file = Lines({"\"Exportdatei Version 4.3\"", "\"Old 1\",\"" + basePlate + "\""});
    file += Lines({"\"Fixtures\"," + std::to_string(fixtureCount), "\"Old 1\",1,7"});
    if (fixtureCount == 2)
        file += Lines({"\"Old 1\",128,8"});
    file += Lines({"\"Labels\"," + std::to_string(labelCount),
                   "\"L\xA7Old 1\",10000,5000,0,0,0,0,0,0,0,0,0,0,0,\"90.5\",0,0,0",
                   "\"M\xA7Old 1\",6000,4000,0,0,0,0,0,0,0,0,0,0,0,\"1.5\",0,0,0"});
    file += Lines({"\"Third\",2", "anything, \"at all\"", "skipped"});
    file += Lines({"\"Fourth\",9", "0,10500,5500,1,3,0", "0,7000,4500,2,1,0"});
    file += Lines({"\"Placements\",3", "0,\"L\xA7Old 1\",100,200,3", "0,\"M\xA7Old 1\",300,400,2",
                   "0,\"L\xA7Old 1\",500,600,5"});
    return file;
}

TEST_F(ExchangeFilesTest, ConvertsVersion43Files) {
    const auto twofold = ExchangeFile::ConvertExportFile43(Old43("DIN A3 2fach", 2, 2), 1252);
    ASSERT_TRUE(twofold.bytes) << twofold.failure.Describe();
    EXPECT_EQ(*twofold.bytes, Slurp(Golden("converted43.exp")));
    const auto single = ExchangeFile::ConvertExportFile43(Old43("DIN A3 1fach", 1, 2), 1252);
    ASSERT_TRUE(single.bytes);
    EXPECT_NE(
        single.bytes->find(Lines({"\"FixtureIDs\",1", "\"Plotter A3\",\"DIN A3 1fach\",\"Old 1\",128"})),
        std::string::npos);
    // A file cut anywhere fails and never hangs.
    const std::string whole = Old43("DIN A3 2fach", 2, 2);
    for (std::size_t cut = 0; cut + 3 < whole.size(); cut += 7)
        EXPECT_FALSE(ExchangeFile::ConvertExportFile43(whole.substr(0, cut), 1252).bytes) << cut;
}

TEST_F(ExchangeFilesTest, ImportConvertsAnOldFileWithoutWritingIt) {
    const fs::path file = folder.Path() / "old.exp";
    const std::string old = Old43("DIN A3 2fach", 2, 2);
    Spit(file, old);
    EXPECT_EQ(FileAccess::ImportUserElement(file.string()), "Old 1");
    EXPECT_EQ(Slurp(file), old);
    EXPECT_EQ(
        Rows(conUser, "SELECT LabelName, Orientation, Rotation, Radius, FrameType, HDistance FROM Labels "
                      "WHERE LabelName LIKE '%Old 1' ORDER BY rowid"),
        (TextRows{{"L\\Old 1", "5", "90", "0", "0", "10000"}, {"M\\Old 1", "2", "2", "0", "0", "7000"}}));
    EXPECT_EQ(Single(conUser, "SELECT count(*) FROM FixtureIDs WHERE ElementName = 'Old 1'"), "8");
    // A label count of 0: the converter's box, then msg047, nothing stored.
    const TextRows before = UserSnapshot();
    const std::string empty = Old43("DIN A3 1fach", 1, 0);
    Spit(file, empty);
    EXPECT_EQ(FileAccess::ImportUserElement(file.string()), "");
    EXPECT_EQ(BoxTexts(),
              (std::vector<std::string>{
                  "Error in FileAccess.ConvertExportFile43: Error 5: line 5, column 10: the section "
                  "has no rows",
                  "No exchange file."}));
    EXPECT_EQ(Slurp(file), empty);
    EXPECT_EQ(UserSnapshot(), before);
}

TEST_F(ExchangeFilesTest, ImportByDialog) {
    const fs::path file = folder.Path() / "e.exp";
    Spit(file, Export(ExchangeFile::ElementSource::Catalogue, "KT 10x5 tag"));
    dialogs.fileDialog->Then(file.string()).Then(std::nullopt);
    EXPECT_EQ(FileAccess::ImportByDialog(), "KT 10x5 tag");
    EXPECT_EQ(FileAccess::ImportByDialog(), "");
    ASSERT_EQ(dialogs.fileDialog->Asked().size(), 2U);
    EXPECT_EQ(dialogs.fileDialog->Asked()[0].kind, Dialogs::FileDialogRequest::Kind::Open);
    EXPECT_EQ(dialogs.fileDialog->Asked()[0].title, "Import element");
    EXPECT_EQ(dialogs.fileDialog->Asked()[0].fileName, "");
    EXPECT_TRUE(Boxes().empty());
}

} // namespace
