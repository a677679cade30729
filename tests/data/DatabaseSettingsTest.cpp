/*
 * Checks the settings that are kept per device, element or label: device and print settings,
 * marking defaults, scale factors, start offsets and engraving values. Most tests save through
 * Database and then read the row with plain SQL, since units and empty values change on the way.
 * Others insert raw rows and check what the getters make of them. A missing row is normal and
 * silent, whereas text that cannot be parsed must show one message. Print settings are looked up
 * by the current device type, which their test changes halfway through.
 */
#include "data/DatabaseSettings.h"

#include "data/DataState.h"
#include "data/DatabaseUserElements.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "tests/data/UserLibraryFixture.h"

namespace {

TEST_F(UserLibraryTest, DeviceSettingsInsertThenChangeOnlyWhatIsGiven) {
    // Empty texts are stored as Null, not as empty strings.
    ASSERT_TRUE(Database::SaveDeviceSettings("Printer Endless", "Label printer", "", "", 1012));
    EXPECT_EQ(Rows(conUser, "SELECT * FROM DeviceSettings"),
              (TextRows{{"Printer Endless", "Label printer", "<null>", "<null>", "1012"}}));
    // In an update an empty text or a 0 means "not given": the second column and the 1012 survive
    // while the third column is filled. Saving therefore cannot clear a value once it is set.
    ASSERT_TRUE(Database::SaveDeviceSettings("Printer Endless", "", "120;-40", "", 0));
    EXPECT_EQ(Rows(conUser, "SELECT * FROM DeviceSettings"),
              (TextRows{{"Printer Endless", "Label printer", "120;-40", "<null>", "1012"}}));
    // A new row is created even when nothing is given, with Null in all the other columns.
    ASSERT_TRUE(Database::SaveDeviceSettings("Printer A4", "", "", "", 0));
    EXPECT_EQ(Rows(conUser, "SELECT * FROM DeviceSettings WHERE DeviceName = 'Printer A4'"),
              (TextRows{{"Printer A4", "<null>", "<null>", "<null>", "<null>"}}));
    Database::DeleteDeviceSettings("Printer Endless");
    EXPECT_EQ(Single(conUser, "SELECT COUNT(*) FROM DeviceSettings"), "1");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UserLibraryTest, DeviceScaleFactorIsTheRowsAndZeroWithoutOne) {
    ASSERT_TRUE(Database::SaveDeviceSettings("Printer Endless", "", "", "", 1012));
    ASSERT_TRUE(Database::SaveDeviceSettings("Printer A4", "", "", "", 0));
    // A Null factor and a missing row both give 0, so a caller cannot tell them apart and has to
    // treat 0 as "no factor".
    EXPECT_EQ(Database::GetDeviceScaleFactor("Printer Endless"), 1012);
    EXPECT_EQ(Database::GetDeviceScaleFactor("Printer A4"), 0) << "a Null factor";
    EXPECT_EQ(Database::GetDeviceScaleFactor("Printer A3"), 0) << "no row";
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UserLibraryTest, PrintSettingsAndDeviceMargins) {
    Database::PrintSettingsRecord settings;
    // Without a row the call returns false and the scale factor is 1000, but LeftDistance keeps
    // the 7 set here. A caller may fill in its own defaults first.
    settings.LeftDistance = 7;
    EXPECT_FALSE(Database::GetPrintSettings(DeviceState.CurrentDeviceType, "E", false, settings));
    EXPECT_EQ(settings.ScaleFactor, 1000);
    EXPECT_EQ(settings.LeftDistance, 7);

    // The values from the third one on are the left distance, print mode, print style, bold flag
    // and scale factor, as the reads below confirm.
    settings = {0, 0, 2500, 3, 4, true, 990};
    Database::SavePrintSettings("E", false, settings);
    Database::PrintSettingsRecord read;
    EXPECT_TRUE(Database::GetPrintSettings(DeviceState.CurrentDeviceType, "E", false, read));
    EXPECT_EQ((std::vector<int32_t>{read.LeftDistance, read.PrintMode, read.PrintStyle, read.ScaleFactor}),
              (std::vector<int32_t>{2500, 3, 4, 990}));
    EXPECT_TRUE(read.PrintLastBold);
    read.PrintLastBold = false;
    Database::SavePrintSettings("E", true, read);
    EXPECT_EQ(Single(conUser, "SELECT PrintLastBold FROM PrintSettings WHERE ElementName = 'E'"), "0");

    // The print settings of E were saved under the earlier device type, so none are found for this
    // one.
    DeviceState.CurrentDeviceType = "Printer A4";
    // The margins share one text, left before top, separated by a semicolon.
    ASSERT_TRUE(Database::SaveDeviceSettings("Printer A4", "", "", "5000;3000", 0));
    Database::PrintSettingsRecord margins;
    // False refers to the missing print settings; the margins are filled in from the device's row
    // all the same. Callers must not ignore them because of the result.
    EXPECT_FALSE(Database::GetPrintSettings(DeviceState.CurrentDeviceType, "E", true, margins));
    EXPECT_EQ(margins.MarginLeft, 5000);
    EXPECT_EQ(margins.MarginTop, 3000);
    EXPECT_EQ(margins.ScaleFactor, 0);
    EXPECT_TRUE(Boxes().empty());

    // A text without the second number is reported, and the left margin keeps the 5000 from the
    // previous call.
    ASSERT_TRUE(Database::SaveDeviceSettings("Printer A4", "", "", "4000", 0));
    EXPECT_FALSE(Database::GetPrintSettings(DeviceState.CurrentDeviceType, "E", true, margins));
    EXPECT_EQ(margins.MarginLeft, 5000);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.GetPrintSettings"));
    DeviceState.CurrentDeviceType.clear();
}

TEST_F(UserLibraryTest, MarkingDefaultsShareOneRowPerLabel) {
    MarkingFormat format;
    format.LineCount = 2;
    // The pitch is in hundredths of the font height's unit, and the table stores the gap between
    // lines: 3550 / 100 - 25 = 10.5. The margin is divided by 100 as well, so 550 becomes 5.5.
    format.LinePitch = 3550;
    format.FontHeight = 25;
    format.Margin = 550;
    format.Rotation = 900;
    format.FontName = "ISO_3098";
    format.FontWidth = 90;
    format.Bold = format.Italic = format.Underline = 1;
    format.EngravingSpeed = 14;
    Database::SaveMarkingDefaults("T\\E", format);
    EXPECT_EQ(Rows(conUser,
                   "SELECT Lines, LineDistance, Margin, Rotation, FontName, FontHeight, Bold, Italic,"
                   " Underline, EngravingSpeed FROM MarkingDefaults WHERE LabelName = 'T\\E'"),
              (TextRows{{"2", "10.5", "5.5", "900", "ISO_3098", "25", "1", "1", "1", "14"}}));

    // Saved for the same label, so these values must replace the row above and not add a second
    // one. The direction goes into the Rotation column, the gap is 3000 / 100 - 30 = 0, and the
    // styles and speed left from the first save are reset to 0.
    RadialMarkingFormat radial;
    radial.LineCount = 1;
    radial.LinePitch = 3000;
    radial.FontHeight = 30;
    radial.Direction = 1;
    radial.FontName = "HP_2";
    Database::SaveRadialMarkingDefaults("T\\E", radial);
    EXPECT_EQ(Rows(conUser,
                   "SELECT Lines, LineDistance, Rotation, FontName, Bold, Italic, Underline, EngravingSpeed"
                   " FROM MarkingDefaults WHERE LabelName = 'T\\E'"),
              (TextRows{{"1", "0", "1", "HP_2", "0", "0", "0", "0"}}));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UserLibraryTest, ScaleFactorsAndStartOffsetsKeepTheOutputsWithoutARow) {
    // Scale factors are stored in thousandths, so 1012 is read as 1.012; the offsets below are
    // returned as stored.
    conUser.Execute("INSERT INTO ScaleFactors VALUES ('T\\E', 1012, 998, 1000, 1500)");
    conUser.Execute("INSERT INTO StartOffsets VALUES ('E', 'T\\E', 100, 200, -30, 40)");
    double factors[4] = {9, 9, 9, 9};
    EXPECT_TRUE(Database::GetScaleFactors(factors[0], factors[1], factors[2], factors[3], "T\\E"));
    EXPECT_EQ((std::vector<double>(factors, factors + 4)), (std::vector<double>{1.012, 0.998, 1.0, 1.5}));
    // The 9s show that a label without a row leaves all four outputs alone.
    double kept[4] = {9, 9, 9, 9};
    EXPECT_FALSE(Database::GetScaleFactors(kept[0], kept[1], kept[2], kept[3], "U\\E"));
    EXPECT_EQ((std::vector<double>(kept, kept + 4)), (std::vector<double>{9, 9, 9, 9}));

    Database::OffsetPair offsets{1, 2};
    // The two numbers are part of the key and must match exactly: 201 finds nothing where 200
    // does, and the offsets stay as they were.
    EXPECT_FALSE(Database::GetStartOffsets(offsets, "E", "T\\E", 100, 201));
    EXPECT_EQ(offsets.Left, 1);
    EXPECT_TRUE(Database::GetStartOffsets(offsets, "E", "T\\E", 100, 200));
    EXPECT_EQ(offsets.Left, -30);
    EXPECT_EQ(offsets.Top, 40);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(UserLibraryTest, EngravingValues) {
    int32_t speeds[3] = {0, 0, 0};
    conDatabase.Execute("INSERT INTO EngravingMaterials (EngravingMaterial, EngravingSpeed, RotationSpeed,"
                        " ImmersionSpeed) VALUES ('material77', 20, 30000, 4)");
    Database::GetEngraveSpeeds("material77", speeds[0], speeds[1], speeds[2]);
    EXPECT_EQ((std::vector<int32_t>(speeds, speeds + 3)), (std::vector<int32_t>{20, 30000, 4}));
    // An unknown material does not keep the old values: all three speeds are overwritten with the
    // fallback 14, 35000 and 6.
    Database::GetEngraveSpeeds("no such material", speeds[0], speeds[1], speeds[2]);
    EXPECT_EQ((std::vector<int32_t>(speeds, speeds + 3)), (std::vector<int32_t>{14, 35000, 6}));

    ASSERT_TRUE(Database::InsertUserElement("Engraver A3", "E", "FullSize", 0, false));
    // The updates below change this row, so it has to exist first.
    ASSERT_TRUE(Database::InsertUserEngravingParameter("E", 0, "1"));
    // The number is padded to two digits, giving material07 for 7, and a longer number is not cut.
    const std::pair<int32_t, const char*> materials[] = {
        {7, "material07"}, {12, "material12"}, {123, "material123"}};
    for (const auto& [number, name] : materials) {
        Database::UpdateUserEngravingMaterial("E", number);
        EXPECT_EQ(Single(conUser, "SELECT EngravingMaterial FROM EngravingParameter"), name);
    }
    // The text is converted to whole tenths, and a half goes to the even neighbour: 0.25 gives 2.5
    // and becomes 2, 0.35 gives 3.5 and becomes 4.
    const std::pair<const char*, const char*> depths[] = {{"1.5", "15"}, {"0.25", "2"}, {"0.35", "4"}};
    for (const auto& [text, tenths] : depths) {
        Database::UpdateUserFrameImmersionDepth("E", text);
        EXPECT_EQ(Single(conUser, "SELECT FrameImmersionDepth FROM EngravingParameter"), tenths) << text;
    }
    EXPECT_TRUE(Boxes().empty());
    Database::UpdateUserFrameImmersionDepth("E", "abc");
    // The 4 is left from the last depth in the loop, so the unreadable text changed nothing.
    EXPECT_EQ(Single(conUser, "SELECT FrameImmersionDepth FROM EngravingParameter"), "4");
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.UpdateUserFrameImmersionDepth"));
}

} // namespace
