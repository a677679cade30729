// The import of a 4000 x 3000 JPEG into a printer project: decoding, the bitmap and its turned copy
// written into the picture folder, the holder made.

#include "bench/support/BenchApplication.h"
#include "model/ProjectState.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "view/ImagesFiles.h"
#include "view/ImagesPictures.h"

#include <QImage>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace {

void BM_ImportLargeJpeg(benchmark::State& state) {
    Bench::GuiApplication();
    // mkdtemp writes the unique name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/nv-import-bench-XXXXXX";
    const std::filesystem::path folder = ::mkdtemp(pattern);
    const std::string picked = (folder / "photo.jpg").string();
    QImage image(4000, 3000, QImage::Format_RGB32);
    image.fill(QColor(20, 120, 200));
    image.save(QString::fromStdString(picked), "JPG");
    Dialogs::ScriptedDialogs dialogs;
    ResetProjectState();
    ProjectRecord project;
    project.DeviceType = "Printer A4";
    // The project lies in the temporary folder, so the Job folder beside it, cleared before each
    // round, goes with it at the end.
    project.FileName = (folder / "Job.mpr").string();
    Projects.push_back(project);
    LastProject = 0;
    CurrentProject = 0;
    for (auto _ : state) {
        // Undoes the previous import outside the timing: each round starts with an empty picture
        // list, LastPicture at -1 and no Job folder.
        state.PauseTiming();
        Images::RemovePictures();
        CurrentProjectRecord().Pictures.clear();
        CurrentProjectRecord().LastPicture = -1;
        std::filesystem::remove_all(folder / "Job");
        // Scripts the file dialog's answer for this round, so no window waits for a user.
        dialogs.fileDialog->Then(picked);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Images::ImportPicture());
    }
    // Clears the last round's pictures and the global project, so nothing stays behind for a later
    // benchmark in this process.
    Images::RemovePictures();
    ResetProjectState();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportLargeJpeg)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
