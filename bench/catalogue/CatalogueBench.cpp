// The catalogue dialog's rules on a catalogue of 50000 elements in 40 manufacturers: opening with a
// fixture filter, which builds the first level and descends to the first leaf.

#include "catalogue/ElementCatalogue.h"
#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectState.h"
#include "tests/model/DataFileMaker.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

// Fills a temporary catalogue once, makes a project with one base plate and one segment current
// through the global project and device state, then times a new dialog being opened with true. The
// fixture filter is fixture 7, held in the global PlotterFixtures.
constexpr int Elements = 50000;
constexpr int Manufacturers = 40;

// Pads to five digits, so names sort as text in number order: E00009 comes before E00010.
std::string Name(const char* prefix, int number) {
    char text[32];
    std::snprintf(text, sizeof text, "%s%05d", prefix, number);
    return text;
}

class LargeCatalogue {
public:
    LargeCatalogue() : folder_(DataFileMaker::MakeTemporaryFolder()) {
        DataFileMaker::MakeCatalogueAndUserFiles(folder_, {}, {});
        conDatabase.Open(folder_ / "Norvane.mdb", Db::OpenMode::ReadWrite);
        conUser.Open(folder_ / "User.mdb", Db::OpenMode::ReadWrite);
        conDatabase.BeginTrans();
        conDatabase.Execute("INSERT INTO BasePlates (BasePlateName) VALUES ('Plate')");
        // Element 1041 gets manufacturer M00001 (1041 % 40), group G00001 (26 % 25), H00005 and
        // fixture 42. Each manufacturer has 1250 elements, 50 in each of its 25 first groups.
        for (int i = 0; i < Elements; ++i) {
            const std::string element = Name("E", i);
            conDatabase.Execute(
                "INSERT INTO Elements (ElementName, GrpM, Grp1, Grp2, Use) VALUES (?, ?, ?, ?, -1)",
                {element, Name("M", i % Manufacturers), Name("G", (i / Manufacturers) % 25),
                 Name("H", i % 7)});
            conDatabase.Execute("INSERT INTO FixtureIDs (DeviceType, BasePlateName, ElementName, FixtureID) "
                                "VALUES ('Plotter A3', 'Plate', ?, ?)",
                                {element, 1 + i % 50});
        }
        conDatabase.CommitTrans();
        ManufacturerList.Clear();
        for (int m = 0; m < Manufacturers; ++m)
            ManufacturerList.Add(Name("M", m), "0" + Name("M", m));
        ResetProjectState();
        ProjectRecord project;
        project.DeviceType = "Plotter A3";
        project.BasePlates.resize(1);
        project.BasePlates[0].Segments.resize(1);
        project.LastBasePlate = 0;
        Projects.push_back(project);
        LastProject = CurrentProject = CurrentBasePlate = CurrentSegment = 0;
        DeviceState.CurrentDeviceType = "Plotter A3";
        project::basePlateFromFixture = true;
        // Fixture 7 belongs to elements with i % 50 == 6. That is 1000 elements, and they fall
        // under only four manufacturers: M00006, M00016, M00026 and M00036.
        PlotterFixtures = {7};
    }
    // Both files are closed before their folder is removed. The error_code overload keeps a failed
    // removal from throwing out of the destructor.
    ~LargeCatalogue() {
        conDatabase.Close();
        conUser.Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};

void BM_OpenWithFixtureDownToTheFirstLeaf(benchmark::State& state) {
    // Static, because the library may call this function several times while it settles the
    // iteration count. The inserts run once, outside the timed loop.
    static LargeCatalogue catalogue;
    for (auto _ : state) {
        Catalogue::ElementCatalogue dialog;
        dialog.Open(true);
        if (dialog.List().empty())
            state.SkipWithError("nothing listed");
        benchmark::DoNotOptimize(dialog.List().size());
    }
}
BENCHMARK(BM_OpenWithFixtureDownToTheFirstLeaf)->Unit(benchmark::kMillisecond);

} // namespace
