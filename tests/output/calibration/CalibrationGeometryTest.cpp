// The calibration's points and storage on a user file of the schema, read back with sqlite3's own
// reader.

#include "output/calibration/CalibrationGeometry.h"

#include "data/DataState.h"
#include "shell/ProgramGlobals.h"
#include "tests/model/DataFileMaker.h"
#include "tests/shell/ShellFixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>

namespace {

using namespace CalibrationGeometry;

// Stores measured calibration points and checks the rows they leave in a scratch user file and the
// points derived from them on reopening. The constructor builds the file with one label placed
// twice, and the segment, label and tag members tell the calls which placement is meant. A test
// takes a state from Opened or Measured, changes points if needed and hands it to Apply,
// UpdateDatabase, CheckCoordinates or Reset. Results come back through Sql, which reads the file
// on a connection of its own, and through the boxes shown.
class CalibrationGeometryTest : public ShellFixture {
protected:
    CalibrationGeometryTest() {
        // With the key as its own text, a box shows which message was raised, and BoxTexts can be
        // compared with keys.
        for (const char* key : {"msg039", "msg040", "msgCalibrationNoPlacement"})
            MessageTexts.Add(key, key);
        Others.Add("errFunction", "Error in");
        Others.Add("errNumber", "Error");
        folder = DataFileMaker::MakeTemporaryFolder();
        DataFileMaker::MakeCatalogueAndUserFiles(folder, {}, {});
        // conUser is a global connection that outlives the fixture, so the destructor closes it
        // before the folder is removed.
        conUser.Open(folder / "User.mdb", Db::OpenMode::ReadWrite);
        // Five tags of 5 x 5 mm at a pitch of 6 mm from (10, 20) mm, placed twice.
        Sql("INSERT INTO Elements (ElementName) VALUES ('E');"
            "INSERT INTO Labels (LabelName, Width, Height, HCount, VCount, HDistance, VDistance) "
            "VALUES ('L', 5000, 5000, 5, 1, 6000, 0);"
            "INSERT INTO ElementLabels VALUES ('E', 'L', 10000, 20000), ('E', 'L', 10000, 60000);");
        segment.ElementName = "E";
        segment.UserDefined = FlagTrue;
        // The segment is wide enough for the measured last tag, whose right edge is 34248 + 4990 =
        // 39238, and for the lower placement at 60000. Only ImplausiblePointsAreRefused narrows
        // it.
        segment.Right = 100000;
        segment.Bottom = 100000;
        label.LabelName = "L";
        // The tag's position selects one of the two placements. A test that moves the row in
        // ElementLabels has to move the tag with it.
        tag.Left = 10000;
        tag.Top = 20000;
    }
    ~CalibrationGeometryTest() override {
        conUser.Close();
        std::filesystem::remove_all(folder);
    }

    // Runs the statements on a separate connection and returns the values of the result as one
    // text, with a blank between columns and "; " between rows, as in "10200 19900; 10000 60000".
    // A statement without a result gives an empty text, and a failing one fails the test with
    // sqlite's message.
    std::string Sql(const std::string& sql) const {
        sqlite3* db = nullptr;
        std::string rows;
        sqlite3_open((folder / "User.mdb").c_str(), &db);
        char* error = nullptr;
        sqlite3_exec(
            db, sql.c_str(),
            [](void* out, int count, char** values, char**) {
                auto& text = *static_cast<std::string*>(out);
                for (int i = 0; i < count; ++i)
                    text +=
                        std::string(i ? " " : (text.empty() ? "" : "; ")) + (values[i] ? values[i] : "NULL");
                // A value other than 0 would make sqlite3_exec abort the query.
                return 0;
            },
            &rows, &error);
        EXPECT_EQ(error, nullptr) << error;
        // The message belongs to sqlite's allocator and is released only after the check above has
        // printed it. Freeing null does nothing.
        sqlite3_free(error);
        sqlite3_close(db);
        return rows;
    }
    // A failed opening is recorded as a test failure, but the state is returned all the same, so
    // later checks in the same test may fail as a consequence.
    State Opened(int32_t plateTopOffset = 0) {
        State state;
        EXPECT_TRUE(InitializeLabelCoordinates(state, segment, label, tag, plateTopOffset, false));
        return state;
    }
    State Measured() {
        State state = Opened();
        // Left, top, right and bottom of the first tag, then left and top of the last. Against the
        // nominal points the first tag lies 200 right and 100 up, is 4990 wide instead of 5000,
        // and the last tag starts 24048 instead of 24000 from the first.
        state.Current = {10200, 19900, 15190, 24900, 34248, 19900};
        return state;
    }
    // The offset and the factors go to different tables by separate calls, so one can be stored or
    // refused without the other.
    void Apply(const State& state) {
        SetStartShift(state, segment, label);
        SetScaleFactors(state, label);
    }
    std::vector<std::string> BoxTexts() const {
        std::vector<std::string> texts;
        for (const auto& box : Boxes())
            texts.push_back(box.text);
        return texts;
    }

    std::filesystem::path folder;
    SegmentRecord segment;
    LabelRecord label;
    TagPosition tag;
};

TEST_F(CalibrationGeometryTest, MeasuredPointsBecomeOffsetAndFactorsAndComeBackOnReopening) {
    // The last of the five tags starts four pitches after the first: 10000 + 4 * 6000 = 34000.
    EXPECT_EQ(Opened().Nominal, (Points{10000, 20000, 15000, 25000, 34000, 20000}));
    Apply(Measured());
    EXPECT_EQ(Sql("SELECT LeftOffset, TopOffset FROM StartOffsets"), "200 -100");
    // Factors are stored in thousandths. The group factor is 24048 / 24000 = 1.002, hence 1002,
    // and the label factor 4990 / 5000 = 0.998, hence 998. The single row has no vertical distance
    // to measure, and its factor stays 1000.
    EXPECT_EQ(Sql("SELECT GrpFactorX, GrpFactorY, LblFactorX, LblFactorY FROM ScaleFactors"),
              "1002 1000 998 1000");
    // Reopening applies the stored rows to the nominal points: 10000 + 200 = 10200, 10200 + 24000
    // * 1.002 = 34248 and 10200 + 5000 * 0.998 = 15190.
    EXPECT_EQ(Opened().Current, Measured().Current);
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(CalibrationGeometryTest, NominalPointsLeaveNoRows) {
    Apply(Measured());
    // Reopened points already contain the calibration. Storing them again must measure against the
    // nominal points, or the offset would be lost or counted twice.
    Apply(Opened()); // the calibrated points
    State nominal = Opened();
    // Offset 0 and factors of 1000 mean no calibration, and the rows are removed instead of being
    // stored with neutral values.
    nominal.Current = nominal.Nominal;
    Apply(nominal);
    EXPECT_EQ(Sql("SELECT count(*) FROM StartOffsets"), "0");
    EXPECT_EQ(Sql("SELECT count(*) FROM ScaleFactors"), "0");
}

TEST_F(CalibrationGeometryTest, TheDefinitionTakesTheMeasuredGeometryAndTheCalibrationGoes) {
    Apply(Measured());
    const State measured = Measured();
    UpdateDatabase(measured, segment, label);
    // Only the placement named by the state moves; the second one of the same label keeps its
    // position.
    EXPECT_EQ(Sql("SELECT [Left], [Top] FROM ElementLabels ORDER BY [Top]"), "10200 19900; 10000 60000");
    // The new pitch is 24048 / 4 = 6012. With a single row there is no vertical pitch to derive,
    // and VDistance becomes the height of 5000.
    EXPECT_EQ(Sql("SELECT Width, Height, HDistance, VDistance FROM Labels"), "4990 5000 6012 5000");
    EXPECT_EQ(Sql("SELECT count(*) FROM StartOffsets") + Sql("SELECT count(*) FROM ScaleFactors"), "00");
    const struct {
        int32_t lastLeft;
        const char* distance;
    } cases[] = {{10200 + 24042, "6010"}, {10200 + 24046, "6012"}};
    for (const auto& c : cases) {
        State state = measured;
        // The first update moved the placement's row to this position, so the state has to name it
        // there.
        state.LabelLeft = 10200;
        state.LabelTop = 19900;
        state.Current.LastLeft = c.lastLeft;
        UpdateDatabase(state, segment, label);
        EXPECT_EQ(Sql("SELECT HDistance FROM Labels"), c.distance);
    }
}

TEST_F(CalibrationGeometryTest, APlacementOfTheTagAndItsOwnOffset) {
    tag.Top = 60000;
    State lower = Opened();
    EXPECT_EQ(lower.LabelTop, 60000);
    // The offset of 50 belongs to the placement at 60000. The one at 20000 must still open at
    // 10000.
    lower.Current.FirstLeft += 50;
    Apply(lower);
    tag.Top = 20000;
    EXPECT_EQ(Opened().Current.FirstLeft, 10000) << "the upper placement keeps no offset";
    // No placement of the label starts at 5000, so opening fails with a message.
    tag.Left = 5000;
    State none;
    EXPECT_FALSE(InitializeLabelCoordinates(none, segment, label, tag, 0, false));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"msgCalibrationNoPlacement"}));
}

TEST_F(CalibrationGeometryTest, ImplausiblePointsAreRefused) {
    segment.Right = 40000;
    segment.Bottom = 30000;
    State state = Measured();
    // The last tag would end at 36000 + 4990 = 40990, beyond the segment's right edge of 40000.
    state.Current.LastLeft = 36000;
    EXPECT_FALSE(CheckCoordinates(state, segment));
    // The pitch would be (30000 - 10200) / 4 = 4950, less than the measured tag width of 4990.
    state.Current.LastLeft = 30000;
    EXPECT_FALSE(CheckCoordinates(state, segment));
    EXPECT_TRUE(CheckCoordinates(Measured(), segment));
    EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"msg040", "msg039"}));
}

TEST_F(CalibrationGeometryTest, TheMinimumSizeAboveASupportPlate) {
    Sql("UPDATE ElementLabels SET [Top] = 3000 WHERE [Top] = 20000");
    tag.Top = 3000;
    // The minimum depends on where the tag stands against the plate offset. At 3000, within the
    // 5000 of the offset, it is 3000; at 6000, or without an offset, it is 1600.
    EXPECT_EQ(Opened(-5000).MinimumSize, 3000);
    EXPECT_EQ(Opened(0).MinimumSize, 1600);
    State sheet;
    // With the last argument true the minimum is 0, although tag and offset are those that gave
    // 3000 before.
    ASSERT_TRUE(InitializeLabelCoordinates(sheet, segment, label, tag, -5000, true));
    EXPECT_EQ(sheet.MinimumSize, 0);
    Sql("UPDATE ElementLabels SET [Top] = 6000 WHERE [Top] = 3000");
    tag.Top = 6000;
    EXPECT_EQ(Opened(-5000).MinimumSize, 1600);
}

TEST_F(CalibrationGeometryTest, AFailedStoreKeepsTheOldRows) {
    Apply(Measured());
    // The triggers let the old rows be deleted but refuse the new ones, so the old rows survive
    // only if a failed insert undoes the deletion. They are created after the first Apply, which
    // needs its inserts to succeed.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON ScaleFactors BEGIN SELECT RAISE(ABORT, 'refused'); END;"
        "CREATE TRIGGER refuseOffset BEFORE INSERT ON StartOffsets BEGIN SELECT RAISE(ABORT, 'refused'); "
        "END;");
    State other = Measured();
    // These points would give the offset 100, -50 and the group factor 24100 / 24000, stored as
    // 1004, so kept rows can be told from new ones.
    other.Current = {10100, 19950, 15150, 24950, 34200, 19950};
    Apply(other);
    EXPECT_EQ(Sql("SELECT LeftOffset, TopOffset FROM StartOffsets"), "200 -100");
    EXPECT_EQ(Sql("SELECT GrpFactorX FROM ScaleFactors"), "1002");
    ASSERT_EQ(Boxes().size(), 2u);
    EXPECT_EQ(Boxes()[0].title, "Error in ScaleFactor.SetStartShift");
    EXPECT_EQ(Boxes()[1].title, "Error in ScaleFactor.SetScaleFactors");

    // A label of no width is refused before anything is deleted.
    State flat = Measured();
    // The nominal width divides the measured one in the label factor, and here it is 0.
    flat.Nominal.FirstRight = flat.Nominal.FirstLeft;
    SetScaleFactors(flat, label);
    EXPECT_EQ(Sql("SELECT GrpFactorX FROM ScaleFactors"), "1002");
    EXPECT_EQ(Boxes().back().title, "Error in ScaleFactor.SetScaleFactors");
}

TEST_F(CalibrationGeometryTest, ResetRemovesTheCalibrationAndShowsTheNominalPoints) {
    Apply(Measured());
    State state = Measured();
    Reset(state, segment, label);
    EXPECT_EQ(state.Current, state.Nominal);
    // The two counts are joined as text, so "00" means that both tables are empty.
    EXPECT_EQ(Sql("SELECT count(*) FROM StartOffsets") + Sql("SELECT count(*) FROM ScaleFactors"), "00");
}

} // namespace
