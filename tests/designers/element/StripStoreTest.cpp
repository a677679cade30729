// The strip element's rows read from a temporary user file: its sections by name with their sizes
// and orientation, its placements, and the labels named after it.

#include "designers/element/StripStore.h"

#include "data/DataState.h"
#include "tests/designers/element/DesignerTestSupport.h"

#include <gtest/gtest.h>

namespace {

// Stores labels with their placements under an element and checks what StripStore reads back for
// it. A label belongs to an element through the part after the backslash, and the part before it
// names the section.
class StripStoreTest : public DesignerTest {};

TEST_F(StripStoreTest, TheSectionsPlacementsAndNamedLabelsOfOneElement) {
    // Band2 is stored before Band1, so the order checked below must come from sorting by name and
    // not from the order of insertion.
    Store("Band", {"Band2\\Band", "Strip", 0, 8000, 30000, 12000, 1, 1, 0, 0, 1});
    Store("Band", {"Band1\\Band", "Strip", 0, 0, 30000, 8000, 1, 1, 0, 0, 1});
    for (const char* section : {"Band1\\Band", "Band2\\Band"})
        conUser.Execute(
            "INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES ('Band', ?, 0, 20000)",
            {std::string(section)});
    // A second element with another orientation, 6, shows that neither sections nor counts leak
    // from one element to another.
    Store("Other", {"Other1\\Other", "Strip", 0, 0, 40000, 5000, 1, 1, 0, 0, 6});
    const std::vector<StripStore::StoredSection> sections = StripStore::ReadSections("Band");
    ASSERT_EQ(sections.size(), 2u) << "each section once, however often it is placed";
    EXPECT_EQ(sections[0].Part, "Band1") << "by name";
    EXPECT_EQ(sections[0].Height, 8000);
    EXPECT_EQ(sections[1].Part, "Band2");
    EXPECT_EQ(sections[1].Width, 30000);
    EXPECT_EQ(sections[1].Height, 12000);
    EXPECT_EQ(sections[1].Orientation, 1);
    EXPECT_EQ(StripStore::ReadSections("Other").at(0).Orientation, 6);
    EXPECT_TRUE(StripStore::ReadSections("None").empty());

    // Two placements come from storing the labels and two from the inserts above, so placements
    // count repeats where sections do not.
    EXPECT_EQ(StripStore::PlacementCount("Band"), 4);
    EXPECT_EQ(StripStore::StoredSectionCount("Band"), 2);
    EXPECT_EQ(StripStore::StoredSectionCount("band"), 2) << "the element's name in any case";
    EXPECT_EQ(StripStore::StoredSectionCount("Ban"), 0) << "the part after the backslash compared whole";
}

} // namespace
