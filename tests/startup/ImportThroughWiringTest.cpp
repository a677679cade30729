// The project imports through the program's services: the open-project command with a name ending
// in "XML" builds the project of a Tfpoints file (temporary data files, scripted plotter library).

#include "model/ProjectOpenSave.h"
#include "model/ProjectState.h"
#include "startup/ProgramServices.h"
#include "tests/import/TfpointsFixture.h"

#include <gtest/gtest.h>

namespace {

using namespace TfpointsTesting;

class ImportThroughWiringTest : public TfpointsImportTest {
protected:
    void SetUp() override {
        TfpointsImportTest::SetUp();
        ModelNeighbours::Install(std::make_shared<ProgramServices>());
    }
};

TEST_F(ImportThroughWiringTest, AnXmlFileOpensAsANewProjectWithItsTagsAndTexts) {
    std::string name =
        Xml("TAV Panel", {}, {Identification("Motor 1", "Feed"), Identification("Motor 1", "Pump")});
    project::OpenProject(name);
    EXPECT_EQ(Boxes(), "");
    ASSERT_EQ(Projects.size(), 1u);
    EXPECT_EQ(CurrentProjectRecord().BasePlates[0].Segments[0].ElementName, "TAV Panel  ");
    EXPECT_EQ(FirstLines(0, 0, 0), (Lines{"Motor 1", "", "", ""}));
    EXPECT_EQ(FirstLines(0, 0, 1)[0], "Feed");
    EXPECT_EQ(FirstLines(0, 0, 1)[1], "Pump");
    EXPECT_TRUE(IsSet(CurrentProjectRecord().Modified));

    std::string other = WriteRaw("<?xml version=\"1.0\"?>\r\n<Tfpoints version=\"2\">\r\n");
    project::OpenProject(other);
    EXPECT_EQ(BoxTexts(), Lines{"msg099"});
    EXPECT_EQ(Projects.size(), 1u);
}

} // namespace
