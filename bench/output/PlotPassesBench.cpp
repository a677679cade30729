// The text and graphic passes over 30000 markings (300 labels of 100 tags, each tag with a marking,
// a shape and a separator) into the scripted plotter library beside the program, with the label
// calibration read from a real SQLite user file. The passes should leave the pace to the device.

#include "data/DataState.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "output/plot/GraphicPass.h"
#include "output/plot/MarkingTextPass.h"
#include "platform/pump/ScriptedPump.h"
#include "plotbinding/NVPlotLibrary.h"
#include "tests/plotbinding/OutputRunState.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

// These counts shape both the user file and the plate. MakeUserFile and MakePlate must build names
// and positions from the label number by the same rule, or the calibration rows would not belong
// to any label of the plate.
constexpr int LabelCount = 300;
constexpr int TagsPerLabel = 100;

// A user file of the schema, with scale factors for every other label name and a start offset for
// every third placement.
bool MakeUserFile(const fs::path& file) {
    std::ifstream in(NORVANE_USER_SCHEMA);
    // The extra parentheses round the first iterator keep the line from being read as a function
    // declaration. A file that cannot be read leaves the text empty, which the next check turns
    // into a failure.
    const std::string schema((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    sqlite3* db = nullptr;
    if (schema.empty() || sqlite3_open(file.c_str(), &db) != SQLITE_OK)
        return false;
    bool ok = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    for (int l = 0; l < LabelCount && ok; ++l) {
        // Two neighbouring labels share a name: 0 and 1 are both L0, 2 and 3 both L1.
        const std::string name = "L" + std::to_string(l / 2);
        std::string sql;
        // Label 0 gives L0 and label 4 gives L2, so every second name gets one row and no name
        // gets two.
        if (l % 4 == 0)
            sql += "INSERT INTO ScaleFactors VALUES ('" + name + "', 1002, 998, 1001, 999);";
        // The row also carries the label number, which MakePlate stores in Left. Labels 2 and 3
        // are both L1, but only 3 gets an offset row.
        if (l % 3 == 0)
            sql += "INSERT INTO StartOffsets VALUES ('Bench', '" + name + "', " + std::to_string(l) +
                   ", 0, 100, -200);";
        // Labels 1 and 2, for example, add no row and leave the text empty. When both rows are
        // due, as for label 0, one call runs both statements. A failure ends the loop through ok.
        ok = sql.empty() || sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }
    sqlite3_close(db);
    return ok;
}

void MakePlate() {
    UseOneEmptyBasePlate();
    SegmentRecord segment;
    segment.ElementName = "Bench";
    for (int l = 0; l < LabelCount; ++l) {
        LabelRecord label;
        label.LabelName = "L" + std::to_string(l / 2);
        label.LabelType = "Tag";
        label.Left = l;
        label.HasMarkings = label.HasShapes = label.HasSeparators = FlagTrue;
        for (int k = 0; k < TagsPerLabel; ++k) {
            TagPosition tag;
            // Tags are 1800 wide at a pitch of 2000 and 800 high at a pitch of 900, so they never
            // touch. Tag 1 of label 2 runs from 3000 to 4800 across and from 2800 to 3600 down.
            tag.Left = 1000 + k * 2000;
            tag.Top = 1000 + l * 900;
            tag.Right = tag.Left + 1800;
            tag.Bottom = tag.Top + 800;
            label.TagPositions.push_back(tag);
            MarkingRecord marking;
            marking.Left = tag.Left;
            marking.Bottom = tag.Bottom;
            marking.Format.LineCount = 2;
            marking.Format.LinePitch = 300;
            marking.Format.Alignment = 6;
            marking.Format.FontName = "ISO_3098";
            marking.Format.FontHeight = 25;
            marking.Format.FontWidth = 100;
            marking.Format.PlotterPen = 1;
            // The format asks for two lines, but only the first holds text.
            marking.Lines = {"X1-" + std::to_string(k), "", "", "", ""};
            label.Markings.push_back(marking);
            label.Shapes.push_back({tag.Left, tag.Top, tag.Right, tag.Bottom, 0});
            label.Separators.push_back({tag.Right, tag.Top, tag.Right, tag.Bottom});
        }
        segment.Labels.push_back(std::move(label));
    }
    Projects[0].BasePlates[0].Segments.push_back(std::move(segment));
    // One entry for the plate's only segment. The loop below adds one set of flags per label, each
    // list as long as the label's own and fully set, so no element is left out for want of a flag.
    OutputFlagTable.assign(1, {});
    for (const LabelRecord& label : Projects[0].BasePlates[0].Segments[0].Labels) {
        LabelOutputFlags flags;
        flags.Markings.assign(label.Markings.size(), FlagTrue);
        flags.Shapes.assign(label.Shapes.size(), FlagTrue);
        flags.Separators.assign(label.Separators.size(), FlagTrue);
        OutputFlagTable[0].push_back(flags);
    }
}

void PlotPasses(benchmark::State& state) {
    std::string pattern = (fs::temp_directory_path() / "norvane-bench-XXXXXX").string();
    // mkdtemp writes the real folder name over the six X in place, so from here on the pattern is
    // the path. The user file is only tried once the folder exists.
    if (mkdtemp(pattern.data()) == nullptr || !MakeUserFile(fs::path(pattern) / "User.mdb")) {
        state.SkipWithError("no user file");
        return;
    }
    conUser.Open(fs::path(pattern) / "User.mdb", Db::OpenMode::ReadWrite);
    Pump::Install(std::make_unique<Pump::ScriptedPump>());
    MakePlate();
    OutputPass::Options options;
    options.PlacePens = {1, 0, 0, 0};
    const OutputPass::Hooks hooks;
    for (auto _ : state) {
        const bool texts = MarkingTextPass::Run(OutputPass::Device::Plotter, 0, {-150, 250}, options, hooks);
        const bool graphics = GraphicPass::Run(OutputPass::Device::Plotter, {-150, 250}, options, hooks);
        if (!texts || !graphics)
            state.SkipWithError("a pass failed");
        // Clearing the log is no part of the passes, so the clock stands still meanwhile.
        state.PauseTiming();
        // The scripted library keeps a log of every call; start each round with an empty one.
        reinterpret_cast<void (*)()>(NVPlotLibrary::ExportAddress("ScriptedPlot_Reset"))();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * LabelCount * TagsPerLabel);
    // The connection closes before its file is deleted with the folder.
    conUser.Close();
    Pump::Install(nullptr);
    fs::remove_all(pattern);
}
BENCHMARK(PlotPasses)->Unit(benchmark::kMillisecond);

} // namespace
