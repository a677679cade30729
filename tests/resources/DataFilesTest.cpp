// The data files the build makes: sound files whose seed holds what the loaders rely on.

#include "tests/resources/SqliteFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace ResourcesTest;

namespace {

struct DataFileCase {
    const char* Name;
    std::filesystem::path File;
};

// Each file listed here goes through all the BuiltDataFile checks, so a further data file is
// covered by adding it to this list.
std::vector<DataFileCase> AllDataFiles() {
    return {{"Catalogue", ProgramFile("Norvane.mdb")}, {"Devices", ProgramFile("Devices.mdb")},
            {"Language", ProgramFile("Language.mdb")}, {"Manufacturer", ProgramFile("Manufacturer.mdb")},
            {"User", ProgramFile("User.mdb")},         {"User50Fixture", UserFixture50()}};
}

void PrintTo(const DataFileCase& dataFile, std::ostream* out) {
    *out << dataFile.File;
}

class BuiltDataFile : public testing::TestWithParam<DataFileCase> {};

TEST_P(BuiltDataFile, PassesIntegrityAndForeignKeyChecks) {
    SqliteFile file(GetParam().File);
    // SQLite answers integrity_check with the single row "ok" when it finds nothing, while
    // foreign_key_check returns one row per violation and so must return none.
    EXPECT_EQ(file.Column("PRAGMA integrity_check"), std::vector<std::string>{"ok"});
    EXPECT_TRUE(file.Rows("PRAGMA foreign_key_check").empty());
}

// Jet stores true as -1; the program writes that value and tests "<> 0".
TEST_P(BuiltDataFile, BooleansHoldMinusOneOrZero) {
    SqliteFile file(GetParam().File);
    for (const std::string& table : file.Tables()) {
        for (const auto& [column, type] : file.TableColumns(table)) {
            if (type == "BOOLEAN") {
                // The count covers the rows that break the rule, so an empty table passes. A NULL
                // is not counted either, since NULL NOT IN (-1, 0) is not true in SQL.
                EXPECT_EQ(
                    file.Long("SELECT COUNT(*) FROM [" + table + "] WHERE [" + column + "] NOT IN (-1, 0)"),
                    0)
                    << table << "." << column;
            }
        }
    }
}

// Jet compares and sorts text without case; the texts of a language table are only read.
TEST_P(BuiltDataFile, TextColumnsCompareWithoutCase) {
    // These names are exempt in whatever table or file they occur, not just in the language
    // tables.
    const std::set<std::string> readOnlyTexts{"Caption", "MessageText", "Other", "ToolTipText"};
    SqliteFile file(GetParam().File);
    for (const std::string& table : file.Tables()) {
        for (const auto& [column, type] : file.TableColumns(table)) {
            // The declared type is compared by its beginning, so a type with a length, such as
            // TEXT(50), is checked as well.
            if (type.rfind("TEXT", 0) == 0 && !readOnlyTexts.count(column)) {
                EXPECT_EQ(file.ColumnCollation(table, column), "NOCASE") << table << "." << column;
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFiles, BuiltDataFile, testing::ValuesIn(AllDataFiles()),
                         [](const auto& info) { return std::string(info.param.Name); });

// Makes a comparison ignore the order of the rows and any repeated value.
std::set<std::string> AsSet(const std::vector<std::string>& values) {
    return {values.begin(), values.end()};
}

// Leaves out the table's first column and sorts the rest by byte value, the order that COLLATE
// BINARY gives the font names they are compared with. The table must have at least one column, as
// the first is erased without a check.
std::vector<std::string> ColumnNamesAfterFirst(const SqliteFile& file, const std::string& table) {
    std::vector<std::string> names;
    for (const auto& [name, type] : file.TableColumns(table)) {
        names.push_back(name);
    }
    names.erase(names.begin());
    std::sort(names.begin(), names.end());
    return names;
}

// Catalogue ---------------------------------------------------------------------------------------

TEST(CatalogueSeed, PrimaryLanguageIdsRunFromOneWithoutGapsUpToHebrew) {
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    // With distinct ids, a minimum of 1 and a maximum equal to the count leave no room for a gap:
    // if 13 rows lacked id 5, their ids would reach 14.
    const int64_t count = catalogue.Long("SELECT COUNT(*) FROM PrimarylanguageIDs");
    EXPECT_GE(count, 13);
    EXPECT_EQ(catalogue.Long("SELECT MIN(PrimarylanguageID) FROM PrimarylanguageIDs"), 1);
    EXPECT_EQ(catalogue.Long("SELECT MAX(PrimarylanguageID) FROM PrimarylanguageIDs"), count);
    // 1255 is the Windows code page for Hebrew, which ties id 13 to that language.
    EXPECT_EQ(catalogue.Long("SELECT CodePage FROM PrimarylanguageIDs WHERE PrimarylanguageID = 13"), 1255);
}

// The flags are paired with the plotter-font list by position: one row per font of code page 0 or
// more, in the same order, with the 224 character columns.
TEST(CatalogueSeed, AscenderRowsPairWithThePlotterFontList) {
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    // Both lists are sorted alike and compared entry by entry, so one missing, extra or misspelt
    // font fails the test, just as it would shift every later pair.
    EXPECT_EQ(catalogue.Column("SELECT FontName FROM AscendersAndDescenders ORDER BY FontName"),
              catalogue.Column("SELECT FontName FROM Fonts WHERE CodePage >= 0 ORDER BY FontName"));
    // The query above selects by code page alone, so this separately demands that no font in that
    // list has CheckTtf set.
    EXPECT_EQ(catalogue.Long("SELECT COUNT(*) FROM Fonts WHERE CodePage >= 0 AND CheckTtf <> 0"), 0);
    const auto columns = catalogue.TableColumns("AscendersAndDescenders");
    // The font name and 224 characters make 225 columns. A character's column index is its code
    // less 31: 32 is at 1 and 255 at 224. The assertion ends the test before a shorter list could
    // be indexed past its end.
    ASSERT_EQ(columns.size(), 225u);
    EXPECT_EQ(columns[1].first, "Char032");
    EXPECT_EQ(columns[224].first, "Char255");
}

TEST(CatalogueSeed, CharacterCodeTablesHaveAColumnPerFont) {
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    // A font has its column in CharCodes when SymbolFont is 0 and in SymbolCodes otherwise, so a
    // new font needs a column in the matching table. COLLATE BINARY is needed because the text
    // columns compare without case: that order puts "b" before "C", while the byte order of the
    // helper puts it after.
    EXPECT_EQ(
        ColumnNamesAfterFirst(catalogue, "CharCodes"),
        catalogue.Column("SELECT FontName FROM Fonts WHERE SymbolFont = 0 ORDER BY FontName COLLATE BINARY"));
    EXPECT_EQ(ColumnNamesAfterFirst(catalogue, "SymbolCodes"),
              catalogue.Column(
                  "SELECT FontName FROM Fonts WHERE SymbolFont <> 0 ORDER BY FontName COLLATE BINARY"));
    for (const char* table : {"CharCodes", "SymbolCodes"}) {
        // The codes 32 to 255 inclusive are 224 rows, one for each character column of
        // AscendersAndDescenders.
        EXPECT_EQ(
            catalogue.Long(std::string("SELECT COUNT(*) FROM ") + table + " WHERE Ascii BETWEEN 32 AND 255"),
            224)
            << table;
    }
}

TEST(CatalogueSeed, TablesTheLoadersSizeArraysFromHaveRows) {
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    // Values is a keyword in SQL, so that table name has to stand in brackets.
    for (const char* table :
         {"AlternativeBasePlates", "AlternativeDeviceTypes", "FontGroups", "Release", "UpdateInfo",
          "EngravingMaterials", "[Values]", "FontHeights", "Pens", "EngravingTools", "Ranges"}) {
        EXPECT_GT(catalogue.Long(std::string("SELECT COUNT(*) FROM ") + table), 0) << table;
    }
    // Rows in both tables are not enough: at least one font must also be found in a group, or the
    // join is empty.
    EXPECT_GT(catalogue.Long("SELECT COUNT(*) FROM Fonts INNER JOIN FontGroups ON Fonts.FontName = "
                             "Fontgroups.FontName"),
              0);
    // Both materials must be there, each in one row; either one missing brings the count down to
    // 1.
    EXPECT_EQ(catalogue.Long("SELECT COUNT(*) FROM EngravingMaterials WHERE EngravingMaterial IN "
                             "('material00', 'HPGLFiles')"),
              2);
    EXPECT_EQ(catalogue.Long("SELECT COUNT(*) FROM Ranges WHERE Step < 1"), 0);
}

// The base-plate types the designers store elements under, with the device types they write.
TEST(CatalogueSeed, DesignerBasePlateForEveryTypeAndDevice) {
    const std::vector<std::string> multiSlot{"Plotter A3",  "Plotter A4",  "Plotter Basic", "Engraver A3",
                                             "Rizavura D3", "Engraver A4", "Engraver E4",   "Engraver Basic"};
    std::vector<std::pair<std::string, std::string>> pairs;
    // The eight devices under three types give 24 pairs; the three single-slot pairs and the four
    // added singly below bring the total to 31.
    for (const char* type : {"DIN A3 2fach", "DIN A3 4fach", "FullSize"}) {
        for (const std::string& device : multiSlot) {
            pairs.emplace_back(type, device);
        }
    }
    for (const char* device : {"Plotter A3", "Engraver A3", "Rizavura D3"}) {
        pairs.emplace_back("DIN A3 1fach", device);
    }
    pairs.insert(pairs.end(), {{"FullSize", "Engraver E2"},
                               {"DIN A3 Sheet", "Printer A3"},
                               {"DIN A4 Sheet", "Printer A4"},
                               {"Endless", "Printer Endless"}});

    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    for (const auto& [type, device] : pairs) {
        // The pair needs a base plate that is marked Designer, has the type and is assigned to the
        // device.
        EXPECT_GT(catalogue.Long("SELECT COUNT(*) FROM DeviceTypeBasePlates INNER JOIN BasePlates ON "
                                 "DeviceTypeBasePlates.BasePlateName = BasePlates.BasePlateName WHERE "
                                 "BasePlates.Designer <> 0 AND BasePlateType = '" +
                                 type + "' AND DeviceType = '" + device + "'"),
                  0)
            << type << " / " << device;
        // This query goes by the type alone: some Designer plate of the type must have a segment,
        // since a plate without one drops out of the join.
        EXPECT_GT(
            catalogue.Long("SELECT COUNT(*) FROM BasePlates INNER JOIN BasePlateSegments ON "
                           "BasePlates.BasePlateName = BasePlateSegments.BasePlateName WHERE Designer <> 0 "
                           "AND BasePlateType = '" +
                           type + "'"),
            0)
            << type;
    }
}

// The device types of a class, as a condition on FixtureIDs.DeviceType.
struct DeviceClassCase {
    const char* name;
    // Pasted into a larger WHERE clause between two ANDs, where f must be the alias of FixtureIDs.
    const char* condition;
};
// Rizavura D3 is named on its own because its name lacks the Engrave prefix. The parentheses
// around the OR matter: AND binds tighter, so without them any element in use with an Engrave
// fixture would count for every label kind, whatever its labels.
const DeviceClassCase DeviceClasses[] = {
    {"Plotter", "f.DeviceType LIKE 'Plotter%'"},
    {"Engraver", "(f.DeviceType LIKE 'Engrave%' OR f.DeviceType = 'Rizavura D3')"},
    {"Printer", "f.DeviceType LIKE 'Printer%'"},
};

// The elements of a label type (or of radial markings, or on a sheet), as a condition on the element e
// and the fixture row f.
struct LabelKindCase {
    const char* name;
    // A subquery that refers to the outer aliases e and f, so the query using it must keep those
    // names.
    const char* condition;
    // Set for a kind that is asked of the Printer class alone.
    bool printersOnly;
};
// Most kinds look for one label of the given LabelType. Alternate needs rows with Start 1 and
// Start 0, which may belong to different labels of the element. Radial goes by the rows of
// RadialMarkings, and Sheet ignores the labels and looks at the base plate of the fixture. An
// element with several sorts of label counts for each of them.
const LabelKindCase LabelKinds[] = {
    {"Tag",
     "EXISTS (SELECT 1 FROM ElementLabels el JOIN Labels l ON l.LabelName = el.LabelName WHERE "
     "el.ElementName = e.ElementName AND l.LabelType = 'Tag')",
     false},
    {"Strip",
     "EXISTS (SELECT 1 FROM ElementLabels el JOIN Labels l ON l.LabelName = el.LabelName WHERE "
     "el.ElementName = e.ElementName AND l.LabelType = 'Strip')",
     false},
    {"Container",
     "EXISTS (SELECT 1 FROM ElementLabels el JOIN Labels l ON l.LabelName = el.LabelName "
     "WHERE el.ElementName = e.ElementName AND l.LabelType = 'Container')",
     false},
    {"Alternate",
     "EXISTS (SELECT 1 FROM ElementLabels el JOIN Alternate a ON a.LabelName = el.LabelName "
     "WHERE el.ElementName = e.ElementName AND a.Start = 1) AND EXISTS (SELECT 1 FROM "
     "ElementLabels el JOIN Alternate a ON a.LabelName = el.LabelName WHERE el.ElementName = "
     "e.ElementName AND a.Start = 0)",
     false},
    {"Radial",
     "EXISTS (SELECT 1 FROM ElementLabels el JOIN RadialMarkings r ON r.LabelName = el.LabelName "
     "WHERE el.ElementName = e.ElementName)",
     false},
    {"Endless",
     "EXISTS (SELECT 1 FROM ElementLabels el JOIN Labels l ON l.LabelName = el.LabelName WHERE "
     "el.ElementName = e.ElementName AND l.LabelType = 'Endless')",
     false},
    {"EndlessContainer",
     "EXISTS (SELECT 1 FROM ElementLabels el JOIN Labels l ON l.LabelName = "
     "el.LabelName WHERE el.ElementName = e.ElementName AND l.LabelType = "
     "'EndlessContainer')",
     false},
    {"Sheet",
     "EXISTS (SELECT 1 FROM BasePlates b WHERE b.BasePlateName = f.BasePlateName AND "
     "b.BasePlateType LIKE '% Sheet')",
     true},
};

// Every pair of device class and label kind has an element in use that the class's fixtures carry.
TEST(CatalogueSeed, ElementsOfEveryLabelTypeForEveryDeviceClass) {
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    // Three classes by eight kinds, less Sheet for plotters and engravers, leaves 22 pairs to
    // check.
    for (const DeviceClassCase& deviceClass : DeviceClasses) {
        for (const LabelKindCase& kind : LabelKinds) {
            if (kind.printersOnly && std::string(deviceClass.name) != "Printer")
                continue;
            // Both conditions apply to the same fixture row, so for Sheet the printer's own
            // fixture must be on a sheet plate; a sheet fixture of some other device does not
            // help. DISTINCT counts an element once however many fixtures it has.
            EXPECT_GT(catalogue.Long(std::string("SELECT COUNT(DISTINCT e.ElementName) FROM Elements e JOIN "
                                                 "FixtureIDs f ON f.ElementName = e.ElementName WHERE e.Use "
                                                 "<> 0 AND ") +
                                     deviceClass.condition + " AND " + kind.condition),
                      0)
                << deviceClass.name << " / " << kind.name;
        }
    }
}

TEST(CatalogueSeed, EveryDeviceTypeInUseHasTwoElements) {
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    // The query below names tables through dev, so the test cannot go on when attaching the file
    // fails.
    ASSERT_EQ(catalogue.Execute("ATTACH '" + ProgramFile("Devices.mdb").string() + "' AS dev"), 0);
    // The query lists the device types that break the rule, so a failure prints their names.
    // Counting in a subquery keeps a device type without any fixture in the list with a count of
    // 0; an inner join would lose it.
    EXPECT_EQ(catalogue.Column("SELECT d.DeviceType FROM dev.DeviceTypes d WHERE d.Use <> 0 AND (SELECT "
                               "COUNT(DISTINCT f.ElementName) FROM FixtureIDs f JOIN Elements e ON "
                               "e.ElementName = f.ElementName WHERE e.Use <> 0 AND f.DeviceType = "
                               "d.DeviceType) < 2"),
              std::vector<std::string>{});
}

// Every tag of every element, against the visible area of every segment its fixtures name (the
// element's origin is the segment's corner).
TEST(CatalogueSeed, EveryElementFitsEverySegmentItsFixturesName) {
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    // Label positions count from the segment's corner, so the visible area is shifted by that
    // corner first. Only the outer edges of the tag grid are compared: three tags 10000 wide,
    // 12000 apart and starting at 1000, end at 1000 + 2 * 12000 + 10000 = 35000. With a single tag
    // the distance drops out. Touching the edge of the visible area is allowed, and each row
    // returned names one misfit.
    EXPECT_EQ(
        catalogue.Column(
            "SELECT DISTINCT f.ElementName || ' / ' || el.LabelName || ' on ' || s.BasePlateName || ' ' || "
            "s.Segment FROM FixtureIDs f JOIN BasePlateSegments s ON s.BasePlateName = f.BasePlateName "
            "JOIN ElementLabels el ON el.ElementName = f.ElementName JOIN Labels l ON l.LabelName = "
            "el.LabelName WHERE el.[Left] < s.VisibleLeft - s.[Left] OR el.[Top] < s.VisibleTop - s.[Top] "
            "OR el.[Left] + (l.HCount - 1) * l.HDistance + l.Width > s.VisibleLeft - s.[Left] + "
            "s.VisibleWidth OR el.[Top] + (l.VCount - 1) * l.VDistance + l.Height > s.VisibleTop - "
            "s.[Top] + s.VisibleHeight ORDER BY 1"),
        std::vector<std::string>{});
    // The query above starts from FixtureIDs and cannot see an element without a fixture, so those
    // in use that have labels are looked for here. Elements without labels are exempt.
    EXPECT_EQ(catalogue.Column("SELECT ElementName FROM Elements WHERE Use <> 0 AND ElementName NOT IN "
                               "(SELECT ElementName FROM FixtureIDs) AND ElementName IN (SELECT "
                               "ElementName FROM ElementLabels)"),
              std::vector<std::string>{});
}

// The engrave run's tool prompt shows the depth as stored, followed by "mm": a depth in the range of
// the outline depth list (0.1 to 2.0 mm), not tenths.
TEST(CatalogueSeed, EngravingMaterialsHaveSpeedsToolTypesAndADepthInMillimetres) {
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    for (const char* material : {"material00", "material01", "material02", "material03"}) {
        // The expected count of 1 demands both that the material exists once and that its row
        // meets all the limits. A NULL in one of the columns fails too, as its comparison is not
        // true.
        EXPECT_EQ(
            catalogue.Long(std::string("SELECT COUNT(*) FROM EngravingMaterials WHERE "
                                       "EngravingSpeed > 0 AND RotationSpeed > 0 AND ImmersionSpeed > 0 "
                                       "AND ToolType <> '' AND ImmersionDepth >= 0.1 AND ImmersionDepth <= 2 "
                                       "AND EngravingMaterial = '") +
                           material + "'"),
            1)
            << material;
    }
}

// The engrave dialog's tool picture captions each tool with the first three characters of its name.
TEST(CatalogueSeed, EngravingToolsDifferInTheirFirstThreeCharacters) {
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    // The counts are equal only when no two tools share a beginning: "Flat 1" and "Flat 2" would
    // both give "Fla", one distinct value for two rows.
    EXPECT_EQ(catalogue.Long("SELECT COUNT(DISTINCT substr(EngravingTool, 1, 3)) FROM EngravingTools"),
              catalogue.Long("SELECT COUNT(*) FROM EngravingTools"));
}

// Device types and manufacturers live in their own files; the catalogue names them as text.
TEST(CatalogueSeed, NamesOtherFilesHold) {
    SqliteFile catalogue(ProgramFile("Norvane.mdb"));
    // A SQLite foreign key cannot refer to a table in another database file, so foreign_key_check
    // does not cover these names. The files are attached and compared by query instead.
    ASSERT_EQ(catalogue.Execute("ATTACH '" + ProgramFile("Devices.mdb").string() + "' AS dev"), 0);
    ASSERT_EQ(catalogue.Execute("ATTACH '" + ProgramFile("Manufacturer.mdb").string() + "' AS mf"), 0);
    for (const char* table :
         {"FixtureIDs", "DeviceTypeBasePlates", "AlternativeDeviceTypes", "UniversalFixtureIDs"}) {
        // The prefix main keeps the lookup in the catalogue itself, whatever tables of the same
        // name the attached files hold.
        EXPECT_EQ(catalogue.Column(std::string("SELECT DISTINCT DeviceType FROM main.") + table +
                                   " WHERE DeviceType NOT IN (SELECT DeviceType FROM dev.DeviceTypes)"),
                  std::vector<std::string>{})
            << table;
    }
    // The loop above covers the DeviceType column of this table; the replacement named beside it
    // must be a known device type as well.
    EXPECT_EQ(catalogue.Column("SELECT Alternative FROM AlternativeDeviceTypes WHERE Alternative NOT IN "
                               "(SELECT DeviceType FROM dev.DeviceTypes)"),
              std::vector<std::string>{});
    // A group's manufacturer must be in two places: in the manufacturer file with a Priority, and
    // in the catalogue's own Manufacturer table. Missing from either one is enough to be listed.
    EXPECT_EQ(catalogue.Column("SELECT GrpM FROM Elements WHERE GrpM NOT IN (SELECT ManufacturerName FROM "
                               "mf.Manufacturer WHERE Priority IS NOT NULL) OR GrpM NOT IN (SELECT "
                               "ManufacturerName FROM main.Manufacturer)"),
              std::vector<std::string>{});
    // Names must still differ once case and outer blanks are dropped: "Abc" and " abc " would give
    // 2 - 1 = 1.
    EXPECT_EQ(
        catalogue.Long("SELECT COUNT(*) - COUNT(DISTINCT lower(trim(ManufacturerName))) FROM mf.Manufacturer "
                       "WHERE Priority IS NOT NULL"),
        0);
}

// Language --------------------------------------------------------------------------------------

const char* const LanguageTables[] = {"English", "German"};

TEST(LanguageSeed, EveryLanguageHasItsTextTable) {
    SqliteFile language(ProgramFile("Language.mdb"));
    // The comparison works both ways: a language added to the data must also be added to
    // LanguageTables, or the tests that loop over that list would pass it by.
    EXPECT_EQ(AsSet(language.Column("SELECT TableName FROM Languages")),
              AsSet(std::vector<std::string>(std::begin(LanguageTables), std::end(LanguageTables))));
    // 1033 and 1031 are the Windows locale ids of English (United States) and German (Germany).
    EXPECT_EQ(language.Long("SELECT ID FROM Languages WHERE TableName = 'English'"), 1033);
    EXPECT_EQ(language.Long("SELECT ID FROM Languages WHERE TableName = 'German'"), 1031);
}

// Every key is written in both languages, with the same kinds of text.
TEST(LanguageSeed, BothLanguagesHaveTheSameKeysAndKinds) {
    SqliteFile language(ProgramFile("Language.mdb"));
    // Reduces each key to four flags telling which texts are NULL. Wording may differ between the
    // languages, but a key with a caption in one and a message in the other fails, as does a key
    // that only one of them has.
    const auto kinds = [&](const char* table) {
        return language.Rows(
            std::string("SELECT Control, Caption IS NULL, MessageText IS NULL, Other IS NULL, "
                        "ToolTipText IS NULL FROM ") +
            table + " ORDER BY Control");
    };
    EXPECT_EQ(kinds("English"), kinds("German"));
}

// Builds a list of keys, each with the column its text must be in, and then looks up every one in
// both language tables.
TEST(LanguageSeed, FoundationTextsExist) {
    struct KeyCase {
        std::string Key;
        const char* Column;
    };
    std::vector<KeyCase> keys{{"errNumber", "Other"},    {"errFunction", "Other"},
                              {"errAdo", "Other"},       {"errPlotter", "MessageText"},
                              {"msg001", "MessageText"}, {"msg096", "MessageText"},
                              {"msg097", "MessageText"}, {"defaultFileName", "Other"}};
    // Adds the keys errPlotter01 to errPlotter07.
    for (int code = 1; code <= 7; ++code) {
        keys.push_back({"errPlotter0" + std::to_string(code), "MessageText"});
    }
    SqliteFile devices(ProgramFile("Devices.mdb"));
    // The keys follow the rows of the device file, so a new device type needs a text in both
    // languages. Blanks are removed to form the key: "Plotter A3" becomes "devPlotterA3". The loop
    // takes a copy because the erase changes it.
    for (std::string type : devices.Column("SELECT DeviceType FROM DeviceTypes")) {
        type.erase(std::remove(type.begin(), type.end(), ' '), type.end());
        keys.push_back({"dev" + type, "Other"});
    }

    SqliteFile language(ProgramFile("Language.mdb"));
    for (const char* table : LanguageTables) {
        for (const KeyCase& key : keys) {
            // A text that is NULL, empty or only blanks is not counted, so it fails just like a
            // missing key. The key must also occur only once.
            EXPECT_EQ(language.Long(std::string("SELECT COUNT(*) FROM ") + table + " WHERE Control = '" +
                                    key.Key + "' AND length(trim(" + key.Column + ")) > 0"),
                      1)
                << table << ": " << key.Key;
        }
    }
}

} // namespace
