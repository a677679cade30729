// The project model's hot paths: placing a label of 30000 tags, recording an undo step of a project
// of 30000 markings, and the memory a full undo ring holds for it.

#include "bench/support/BenchProjects.h"
#include "data/DataState.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/UndoRedo.h"
#include "tests/model/DataFileMaker.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <stdexcept>

namespace {

// A project with one base plate of one segment, on temporary data files holding one 300 x 100 label.
class BenchProject {
public:
    BenchProject() : folder_(DataFileMaker::MakeTemporaryFolder()) {
        // The folder has to exist before the files are made in it, and the files before the
        // connections open them. The project state is cleared before the one project goes in, so
        // nothing from an earlier benchmark is left beside it.
        DataFileMaker::MakeCatalogueAndUserFiles(
            folder_, {std::filesystem::path(NORVANE_FIXTURES) / "model" / "bench_catalogue.sql"}, {});
        conDatabase.Open(folder_ / "Norvane.mdb", Db::OpenMode::ReadOnly);
        conUser.Open(folder_ / "User.mdb", Db::OpenMode::ReadWrite);
        ResetProjectState();
        ProjectRecord project;
        project.FileName = "Bench.mpr";
        project.DeviceType = "Printer Endless";
        project.BasePlates.resize(1);
        project.BasePlates[0].Segments.resize(1);
        project.LastBasePlate = 0;
        Bench::UseOnlyProject(project);
    }
    // The connections close before the folder with their files is removed. The error_code form of
    // remove_all reports a failure without throwing, which matters in a destructor; the folder
    // then simply stays behind.
    ~BenchProject() {
        conDatabase.Close();
        conUser.Close();
        ResetProjectState();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    // A copy would close the same global connections and remove the same folder a second time.
    BenchProject(const BenchProject&) = delete;
    BenchProject& operator=(const BenchProject&) = delete;

    // Throws when nothing was placed, so that a benchmark cannot go on and time an empty project.
    static void Place() {
        if (!project::AddElement("Bench Tag", 0, FlagFalse, "", FlagFalse, FlagFalse))
            throw std::runtime_error("the bench element was not placed");
    }

private:
    std::filesystem::path folder_;
};

void BM_PlaceTagLabelOf30000Tags(benchmark::State& state) {
    BenchProject bench;
    for (auto _ : state)
        BenchProject::Place();
    state.counters["markings"] =
        static_cast<double>(Projects[0].BasePlates[0].Segments[0].Labels[0].Markings.size());
}
BENCHMARK(BM_PlaceTagLabelOf30000Tags)->Unit(benchmark::kMillisecond);

void BM_SaveUndoStateOf30000Markings(benchmark::State& state) {
    BenchProject bench;
    BenchProject::Place();
    // The placement is done before the loop and the ring starts afresh after it, so the time
    // covers the recording alone.
    UndoRedo::InitUndo();
    for (auto _ : state)
        UndoRedo::SaveUndoState("mnuUndoEditMarking");
}
BENCHMARK(BM_SaveUndoStateOf30000Markings)->Unit(benchmark::kMillisecond);

void BM_FullUndoRingMemory(benchmark::State& state) {
    BenchProject bench;
    BenchProject::Place();
    for (auto _ : state) {
        UndoRedo::InitUndo();
        // Read after InitUndo, so the difference covers what the steps recorded below add to the
        // heap. Each pass overwrites the counter, and the last ring is the one reported.
        const size_t before = mallinfo2().uordblks;
        for (int step = 0; step < UndoRedo::ProjectUndoSteps; ++step)
            UndoRedo::SaveUndoState("mnuUndoEditMarking");
        const size_t after = mallinfo2().uordblks;
        state.counters["ring_MiB"] = static_cast<double>(after - before) / (1024.0 * 1024.0);
    }
}
// A fixed count, because the result of interest is a size and not a time that needs many passes to
// settle.
BENCHMARK(BM_FullUndoRingMemory)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
