/*
 * Checks the lookups that link devices, base plates, fixtures, elements and labels across the
 * catalogue and the user library. Each test adds the rows it needs to the fixture's databases,
 * calls the query and compares both the result and the output arguments, including those that must
 * stay untouched. The base plate lookup also depends on the global CatalogueChoice, which says
 * which element is chosen and whether it is user-defined. The last test goes one level lower and
 * calls LabelRows directly, where a bad value throws instead of showing a message.
 */
#include "data/DatabaseQueries.h"

#include "data/CatalogueChoice.h"
#include "data/DataState.h"
#include "data/DatabaseUserElements.h"
#include "data/DatabaseUserLabels.h"
#include "data/LabelRows.h"
#include "model/ContentQueries.h"
#include "model/DeviceTypes.h"
#include "model/ProjectState.h"
#include "platform/error/AppError.h"
#include "tests/data/UserLibraryFixture.h"

namespace {

// Sets the global device type, catalogue choice and manufacturer list before each test and empties
// them afterwards, so that no test inherits them from another. A and B are listed manufacturers;
// the tests use C as an unlisted one.
class QueriesTest : public UserLibraryTest {
protected:
    void SetUp() override {
        UserLibraryTest::SetUp();
        DeviceState.CurrentDeviceType = "Plotter A3";
        CatalogueChoice = {};
        ManufacturerList.Add("A", "+A");
        ManufacturerList.Add("B", "-B");
    }
    void TearDown() override {
        DeviceState.CurrentDeviceType.clear();
        CatalogueChoice = {};
        ManufacturerList.Clear();
        UserLibraryTest::TearDown();
    }

    // Catalogue elements on fixture 900 of "Plotter A3", one per (group, element).
    static void AddFixtureElements(const std::vector<std::pair<std::string, std::string>>& elements) {
        for (const auto& [group, element] : elements) {
            // The manufacturer comes from GrpM, the link to the fixture from FixtureIDs, so an
            // element needs both rows to be found with its group.
            conDatabase.Execute("INSERT INTO Elements (ElementName, GrpM) VALUES (?, ?)", {element, group});
            conDatabase.Execute("INSERT INTO FixtureIDs VALUES ('Plotter A3', 'A3 2-slot', ?, 900)",
                                {element});
        }
    }

    // The insert gets an empty device name, and DesignerKind is set before it; the element is then
    // found under "Plotter A3". A failed ASSERT here leaves this helper, not the calling test.
    static void AddUserFixtureElement(const std::string& element) {
        DesignerKind = DesignerPlotterElement;
        ASSERT_TRUE(Database::InsertUserElement("", element, "DIN A3 1fach", 900, false));
    }
};

TEST_F(QueriesTest, BasePlateOfTheChosenElement) {
    // A value that no lookup would return shows that a failed call leaves the output alone.
    std::string basePlate = "kept";
    EXPECT_FALSE(Database::GetBasePlateFromElement(DeviceState.CurrentDeviceType, basePlate));
    EXPECT_EQ(basePlate, "kept");

    CatalogueChoice = {"KT 10x5 tag", false};
    EXPECT_TRUE(Database::GetBasePlateFromElement(DeviceState.CurrentDeviceType, basePlate));
    EXPECT_EQ(basePlate, "A3 2-slot");

    AddUserFixtureElement("U");
    // The flag in the choice sends the lookup to the user library. The plate was saved as "DIN A3
    // 1fach" but is returned under the name "Designer A3 1-slot".
    CatalogueChoice = {"U", true};
    EXPECT_TRUE(Database::GetBasePlateFromElement(DeviceState.CurrentDeviceType, basePlate));
    EXPECT_EQ(basePlate, "Designer A3 1-slot");
    // The choice is still U, but U has no fixture on this device. Finding nothing is an ordinary
    // result and shows no message.
    DeviceState.CurrentDeviceType = "Printer A4";
    EXPECT_FALSE(Database::GetBasePlateFromElement(DeviceState.CurrentDeviceType, basePlate));
    CatalogueChoice = {"No fixtures", true};
    EXPECT_FALSE(Database::GetBasePlateFromElement(DeviceState.CurrentDeviceType, basePlate));
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(QueriesTest, ElementFromFixture) {
    struct Case {
        std::vector<std::pair<std::string, std::string>> catalogue;
        std::vector<std::string> user;
        std::string element;
        bool isUserdefined;
        std::string manufacturer;
    };
    // Catalogue elements of listed manufacturers come first: a single one is returned, while
    // several give an empty name with the manufacturer A. One unlisted element beside e1 does not
    // change the answer, two of them empty it. If the catalogue has no listed element, the user's
    // elements count, again with a name for a single one. With nothing at all the result is marked
    // as user-defined and has no manufacturer.
    const Case cases[] = {
        {{{"A", "e1"}}, {"u"}, "e1", false, "A"},
        {{{"A", "e1"}, {"A", "e2"}}, {}, "", false, "A"},
        {{{"A", "e1"}, {"B", "e3"}}, {}, "", false, "A"},
        {{{"A", "e1"}, {"C", "e4"}}, {}, "e1", false, "A"},
        {{{"A", "e1"}, {"C", "e4"}, {"C", "e5"}}, {}, "", false, "A"},
        {{{"C", "e4"}}, {"u"}, "u", true, "My elements"},
        {{}, {"u", "v"}, "", true, "My elements"},
        {{}, {}, "", true, ""},
    };
    for (const Case& c : cases) {
        // Both databases are rolled back after each case, so fixture 900 starts empty and the same
        // element names can be inserted again.
        conDatabase.BeginTrans();
        conUser.BeginTrans();
        AddFixtureElements(c.catalogue);
        for (const std::string& element : c.user)
            AddUserFixtureElement(element);
        bool isUserdefined = false;
        // The last case expects an empty manufacturer, which proves that the output is overwritten
        // even when nothing is found.
        std::string manufacturer = "stale";
        EXPECT_EQ(Database::GetElementFromFixture(DeviceState.CurrentDeviceType, 900, isUserdefined,
                                                  manufacturer, Common::IsListedManufacturer),
                  c.element)
            << c.element;
        EXPECT_EQ(isUserdefined, c.isUserdefined) << c.element;
        EXPECT_EQ(manufacturer, c.manufacturer) << c.element;
        conDatabase.RollbackTrans();
        conUser.RollbackTrans();
    }
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(QueriesTest, FixtureIdAndReferenceParameter) {
    // The number depends on device, base plate and element together. Another plate gives 0,
    // meaning no fixture, and another device gives 50 instead of 48.
    EXPECT_EQ(Database::GetFixtureId(DeviceState.CurrentDeviceType, "A3 2-slot", "KT 10x5 tag"), 48);
    EXPECT_EQ(Database::GetFixtureId(DeviceState.CurrentDeviceType, "A3 4-slot", "KT 10x5 tag"), 0);
    DeviceState.CurrentDeviceType = "Engraver A3";
    EXPECT_EQ(Database::GetFixtureId(DeviceState.CurrentDeviceType, "A3 2-slot", "KT 10x5 tag"), 50);

    AddUserFixtureElement("U");
    LabelGroupParameter stored;
    stored.LabelName = "T\\U";
    // Six different numbers, so that two swapped columns would show up in the comparison.
    stored.Width = 10000;
    stored.Height = 5000;
    stored.HCount = 3;
    stored.VCount = 4;
    stored.HDistance = 11000;
    stored.VDistance = 6000;
    ASSERT_TRUE(Database::InsertUserLabel("U", stored, true));
    LabelGroupParameter group;
    group.LabelName = "other";
    // Radius and LabelName are given values before the call to show that it fills in the counts,
    // sizes and distances and leaves these two as they were.
    group.Radius = 77;
    EXPECT_TRUE(Database::GetReferenceParameter("T\\U", group));
    EXPECT_EQ((std::vector<int32_t>{group.HCount, group.VCount, group.Width, group.Height, group.HDistance,
                                    group.VDistance, group.Radius}),
              (std::vector<int32_t>{3, 4, 10000, 5000, 11000, 6000, 77}));
    EXPECT_EQ(group.LabelName, "other");
    LabelGroupParameter untouched;
    // An unknown label returns false without a message; the damaged row below returns false with
    // one.
    EXPECT_FALSE(Database::GetReferenceParameter("none", untouched));
    EXPECT_EQ(untouched.Width, 0);
    EXPECT_TRUE(Boxes().empty());

    // 40000 does not fit a signed 16-bit count, whose largest value is 32767. It is written with
    // plain SQL because the record's own field could not carry it.
    conUser.Execute("UPDATE Labels SET HCount = 40000");
    EXPECT_FALSE(Database::GetReferenceParameter("T\\U", untouched));
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].title, ErrorTitle("Database.GetReferenceParameter"));
}

// A label's row and a base plate's segment rows are read field by field, each column into its own
// field (every value below is another), and a 16-bit field beyond its type is an overflow error.
TEST_F(QueriesTest, LabelAndSegmentRowsAreReadFieldByField) {
    conDatabase.Execute("INSERT INTO Elements (ElementName, GrpM) VALUES ('Read element', 'G')");
    // The numbers run from 11 to 22 with the label's position, except for Orientation, which is 3.
    // Rotation gets 21 and is left out of the comparison.
    conDatabase.Execute("INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance, "
                        "VDistance, Orientation, Radius, Rotation, FrameType) "
                        "VALUES ('Read label', 'Tag', 13, 14, 15, 16, 17, 18, 3, 20, 21, 22)");
    conDatabase.Execute("INSERT INTO ElementLabels VALUES ('Read element', 'Read label', 11, 12)");
    const std::vector<LabelRows::ElementLabel> labels = LabelRows::OfElement(conDatabase, "Read element", 0);
    ASSERT_EQ(labels.size(), 1u);
    const LabelRows::ElementLabel& label = labels[0];
    EXPECT_EQ(label.LabelName, "Read label");
    EXPECT_EQ(label.LabelType, "Tag");
    EXPECT_EQ((std::vector<int32_t>{label.Left, label.Top, label.Width, label.Height, label.HCount,
                                    label.VCount, label.HDistance, label.VDistance, label.Orientation,
                                    label.Radius, label.FrameType}),
              (std::vector<int32_t>{11, 12, 13, 14, 15, 16, 17, 18, 3, 20, 22}));

    conDatabase.Execute(
        "INSERT INTO BasePlates (BasePlateName, BasePlateType, Designer) VALUES ('Read plate', "
        "'Read type', 1)");
    conDatabase.Execute("INSERT INTO DeviceTypeBasePlates VALUES ('Read plate', 'Plotter A3')");
    // Segment 2 is inserted before segment 1, so the expected order comes from sorting and not
    // from the order of insertion. Each value is the segment times 100 plus its column's place:
    // 203 is the third value of segment 2.
    for (int segment : {2, 1})
        conDatabase.Execute("INSERT INTO BasePlateSegments VALUES ('Read plate', ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {segment, segment * 100 + 1, segment * 100 + 2, segment * 100 + 3,
                             segment * 100 + 4, segment * 100 + 5, segment * 100 + 6, segment * 100 + 7,
                             segment * 100 + 8});
    // Flattens a segment in the table's column order, so that one comparison covers all nine
    // fields.
    const auto fields = [](const LabelRows::PlateSegment& s) {
        return std::vector<int32_t>{s.Segment,     s.Left,       s.Top,          s.Width,        s.Height,
                                    s.VisibleLeft, s.VisibleTop, s.VisibleWidth, s.VisibleHeight};
    };
    const std::vector<int32_t> first{1, 101, 102, 103, 104, 105, 106, 107, 108};
    const std::vector<LabelRows::PlateSegment> segments = LabelRows::SegmentsOfBasePlate("Read plate");
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(fields(segments[0]), first) << "by Segment";
    EXPECT_EQ(fields(segments[1])[8], 208);
    // Finds the plate by its type instead of its name and must return the same segments in the
    // same order.
    const LabelRows::DesignerBasePlate designer = LabelRows::DesignerBasePlateSegments("Read type", true);
    EXPECT_EQ(designer.BasePlateName, "Read plate");
    ASSERT_EQ(designer.Segments.size(), 2u);
    EXPECT_EQ(fields(designer.Segments[0]), first);

    conDatabase.Execute("UPDATE Labels SET VCount = 40000 WHERE LabelName = 'Read label'");
    // At this level the overflow reaches the caller as an AppError; GetReferenceParameter above
    // turns the same kind of value into false and a message.
    EXPECT_THROW(LabelRows::OfElement(conDatabase, "Read element", 0), AppError);
}

} // namespace
