// Every element of the seed catalogue places cleanly (a temporary copy of the built data files).

#include "data/DataState.h"
#include "model/ProjectInvariants.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "tests/model/ModelTestSupport.h"

namespace {

// Places the catalogue's distinct elements one after another on segment 1 of a project that is
// created once, so a later element meets whatever the earlier ones left behind. After each
// placement the project invariants must hold, and at the end no message box text may have been
// collected.
class SeedCatalogueTest : public ModelTest {};

TEST_F(SeedCatalogueTest, EveryElementIsPlacedWithItsTagsAndComponents) {
    if (!std::filesystem::exists(BuiltDataDir / "Norvane.mdb") ||
        !std::filesystem::exists(BuiltDataDir / "User.mdb"))
        GTEST_SKIP() << "the data files are not built in " << BuiltDataDir;
    TemporaryDataFiles files({BuiltDataDir / "Norvane.mdb", BuiltDataDir / "User.mdb"});
    const Db::Rowset elements =
        conDatabase.Query("SELECT DISTINCT ElementName FROM ElementLabels ORDER BY ElementName");
    ASSERT_FALSE(elements.Empty());
    AddProjectWithPlate("Engraver E2", 2);
    for (size_t e = 0; e < elements.RecordCount(); ++e) {
        const std::string name = elements[e][0].Text();
        SCOPED_TRACE(name);
        EXPECT_TRUE(project::AddElement(name, 1, FlagFalse, "", FlagTrue, FlagFalse));
        EXPECT_EQ(CheckProjectInvariants(), "");
        for (const auto& label : CurrentBasePlateRecord().Segments[1].Labels) {
            // An orientation outside 1 to 8 turns into a grid without rows or columns, so a label
            // with such a value may have no tags.
            if (label.Orientation >= 1 && label.Orientation <= 8) {
                EXPECT_FALSE(label.TagPositions.empty()) << label.LabelName;
            }
        }
    }
    EXPECT_TRUE(BoxTexts().empty());
}

} // namespace
