/*
 * Prepares the temporary catalogue files, captions and project on which the catalogue's tests run,
 * and takes the files away again.
 */
#include "tests/catalogue/CatalogueTestSupport.h"

#include "model/DeviceTypes.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <filesystem>
#include <vector>

void CatalogueFilesTest::TearDown() {
    // The files go first, while the state of the model's test fixture is still there.
    files.reset();
    ModelTest::TearDown();
}

void CatalogueFilesTest::UseCatalogue(int32_t segments) {
    files = std::make_unique<TemporaryDataFiles>(
        std::vector<std::filesystem::path>{NORVANE_FIXTURES "/catalogue/catalogue.sql"},
        std::vector<std::filesystem::path>{NORVANE_FIXTURES "/catalogue/user.sql"});
    Others.Add("trvManufacturer01", "Catalogue");
    Others.Add("trvManufacturer02", "Other");
    Others.Add("trvManufacturer03", "User library");
    DeviceState.CurrentDeviceType = "Plotter A3";
    AddProjectWithPlate("Plotter A3", segments);
    project::basePlateFromFixture = false;
}

// Adds neither a project nor the captions of the two manufacturer roots, so tests that need them
// must call UseCatalogue.
void CatalogueFilesTest::UseUserLibrary() {
    files = std::make_unique<TemporaryDataFiles>(
        std::vector<std::filesystem::path>{},
        std::vector<std::filesystem::path>{NORVANE_FIXTURES "/catalogue/user.sql"});
    Others.Add("trvManufacturer03", "User library");
}
