// PrintSheet of an A3 sheet with 1000 markings of 10 x 5 mm, to a finished PDF.

#include "bench/support/BenchApplication.h"
#include "bench/support/BenchProjects.h"
#include "data/DataState.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "platform/printer/Printers.h"
#include "printing/Hardcopy.h"
#include "printing/PrintData.h"
#include "printing/PrintRoutines.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace {

// Answers false to both queries and leaves the output arguments untouched, so the sheet is printed
// without stored scale factors or start offsets and the run needs no calibration data.
class NoCalibration : public PrintProject::PrintData {
public:
    bool GetScaleFactors(double&, double&, double&, double&, const std::string&) override { return false; }
    bool GetStartOffsets(Database::OffsetPair&, const std::string&, const std::string&, int32_t,
                         int32_t) override {
        return false;
    }
};

// Supplies no pictures and reports code page 1252 for every font name, so the sheet holds text and
// frames only.
class Windows1252 : public HardcopySources {
public:
    const QImage* Picture(int32_t) const override { return nullptr; }
    int32_t CodePageOfFont(const std::string&) const override { return 1252; }
};

// Builds one label with 25 columns of 40 tags, 1000 in all, each with its marking at the same
// index, and makes it the only open project. Lengths are in thousandths of a millimetre.
void SetUpSheet() {
    LabelRecord label;
    label.LabelName = "Bench tag";
    label.HasMarkings = FlagTrue;
    for (int column = 0; column < 25; ++column) {
        for (int row = 0; row < 40; ++row) {
            // Column 24, row 39 starts at 260000, 215000 and ends at 270000, 220000, so the grid
            // stays within the 297 x 420 mm page set up below.
            TagPosition tag{FlagFalse, FlagFalse, 20000 + column * 10000, 20000 + row * 5000, 0, 0};
            tag.Right = tag.Left + 10000;
            tag.Bottom = tag.Top + 5000;
            label.TagPositions.push_back(tag);
            MarkingRecord marking = Bench::FilledMarkingOver(tag);
            marking.Format.FontName = "Bench Font";
            marking.Format.CellHeight = 25;
            marking.Format.LineCount = 1;
            marking.Format.TextX = 500;
            marking.Format.TextY = 1500;
            // Numbers run down each column without repeats, from X0 to X999 (24 * 40 + 39), so no
            // two markings share a text.
            marking.Lines[0] = "X" + std::to_string(column * 40 + row);
            label.Markings.push_back(marking);
        }
    }
    SegmentRecord segment;
    segment.ElementName = "Bench sheet";
    segment.Labels.push_back(label);
    ProjectRecord project;
    project.DeviceType = "Printer A3";
    project.BasePlates.emplace_back();
    project.BasePlates[0].Segments.push_back(segment);
    Bench::UseOnlyProject(project);
    OutputFlags::SetupOutputFlags();
    // Set after SetupOutputFlags, so that these values stand whatever that call left. The 1000
    // must follow the loop counts above, 25 * 40.
    OutputFlagTable[0][0].Markings.assign(1000, FlagTrue);
    OutputFlagTable[0][0].Tags.assign(1000, FlagTrue);
}

void PrintSheetA3(benchmark::State& state) {
    Bench::GuiApplication();
    FontFaceList.TryAdd("Bench Font", "DejaVu Sans");
    InstallHardcopySources(std::make_shared<Windows1252>());
    PrintProject::InstallData(std::make_shared<NoCalibration>());
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "norvane-print-bench";
    std::filesystem::create_directories(folder);
    // The page size is given in 1/1440 inch: 297 mm is 297 * 1440 / 25.4, about 16838, and 420 mm
    // about 23811.
    Printer::InstallPrinters(std::make_unique<Printer::PrinterSet>(
        std::vector<Printer::PrinterInfo>{
            {"Bench PDF", Printer::PrinterKind::PdfFolder, folder, 297 * 1440 / 25.4, 420 * 1440 / 25.4}},
        "", Printer::RealBackend));
    SetUpSheet();
    PrintProject::PrintOptions options;
    options.drawFrames = true;
    for (auto _ : state) {
        if (!PrintProject::PrintSheet(options)) {
            state.SkipWithError("PrintSheet failed");
        }
    }
    // Setting the variable to any value, even an empty one, keeps the PDFs for inspection.
    if (std::getenv("NORVANE_BENCH_KEEP") == nullptr) {
        std::filesystem::remove_all(folder);
    }
}
BENCHMARK(PrintSheetA3)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
