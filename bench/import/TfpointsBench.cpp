// A Tfpoints file of 10,000 identifications made into a project with the built plotter library
// measuring every text: plain texts, and texts with umlauts that the library draws from another
// character table. The element has 100 tags, so the import places it 100 times on 50 base plates.

#include "data/CollectionsLookups.h"
#include "data/DataState.h"
#include "import/TfpointsImport.h"
#include "model/DeviceTypes.h"
#include "model/FontsStandard.h"
#include "model/ProjectState.h"
#include "platform/settings/UserSettingsMemory.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// Times the import of a generated Tfpoints file into a new project and reports how many base
// plates and unfitting texts came out. The constructor prepares copies of the data files, an
// element for the import to place, the settings, the font and pen lists and the standard font.
// Import builds this state anew for each benchmark, asks File for the input, and then only resets
// the project and imports within the loop. The destructor closes the connections and clears the
// global project state for the next benchmark.
class TfpointsBench {
public:
    TfpointsBench() : folder_(fs::temp_directory_path() / "norvane-tfpoints-bench") {
        fs::create_directories(folder_);
        const fs::path bin = NORVANE_BIN_DIR;
        // The inserts and the deletion below go to these copies, so the installed files stay
        // unchanged. The folder name is fixed, so files left by an interrupted run are
        // overwritten.
        fs::copy_file(bin / "Norvane.mdb", folder_ / "Norvane.mdb", fs::copy_options::overwrite_existing);
        fs::copy_file(bin / "User.mdb", folder_ / "User.mdb", fs::copy_options::overwrite_existing);
        conDatabase.Open(folder_ / "Norvane.mdb", Db::OpenMode::ReadWrite);
        conUser.Open(folder_ / "User.mdb", Db::OpenMode::ReadWrite);
        // The label is a grid of 10 x 10 tags, so 10,000 identifications need 100 placements of
        // the element. Tags of 15000 x 6000 at distances of 16000 x 7000 leave 1000 between
        // neighbours. The name Bench Rail must match the model_id that File writes.
        for (const char* statement :
             {"INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance, VDistance,"
              " Orientation, Radius, FrameType) VALUES ('Bench Row', 'Tag', 15000, 6000, 10, 10, 16000, "
              "7000, 1, 0, 0)",
              "INSERT INTO Elements (ElementName, GrpM, Orientation, Message) VALUES ('Bench Rail', 'TAV', "
              "1, 0)",
              "INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES"
              " ('Bench Rail', 'Bench Row', 1000, 1000)",
              "INSERT INTO FixtureIDs (DeviceType, BasePlateName, ElementName, FixtureID) VALUES"
              " ('Plotter A3', 'A3 2-slot', 'Bench Rail', 901)"})
            conDatabase.Execute(statement);
        conUser.Execute("DELETE FROM MarkingDefaults");
        Settings::Install(std::make_unique<Settings::UserSettingsMemory>());
        Collections::LoadFontHeights();
        Collections::LoadPensAndTools();
        DeviceState.StdDeviceType = "Plotter A3";
        DeviceState.CurrentDeviceType = "Plotter A3";
        Fonts::StandardFontSetting("ISO_3098", false);
    }
    ~TfpointsBench() {
        conDatabase.Close();
        conUser.Close();
        ResetProjectState();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // A copy would close the shared connections and remove the folder a second time, so copying is
    // ruled out.
    TfpointsBench(const TfpointsBench&) = delete;
    TfpointsBench& operator=(const TfpointsBench&) = delete;

    // The file of 10,000 identifications whose label texts are made from the stem, in UTF-8.
    std::string File(const std::string& stem) const {
        // Every stem uses the same file name, so a later call replaces the earlier file.
        const fs::path path = folder_ / "bench.xml";
        std::ofstream out(path, std::ios::binary);
        // Each label refers to the one format by its format_id, 1. The font height is written with
        // a decimal comma.
        out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Tfpoints>\r\n<Model model_id=\"Bench "
               "Rail\">\r\n"
               "<Newlinechar>|</Newlinechar>\r\n<FormatList>\r\n<Format format_id=\"1\">\r\n"
               "<FontType>ISO_3098</FontType>\r\n<FontHeight>2,5</FontHeight>\r\n</Format>\r\n</"
               "FormatList>\r\n"
               "<IdentificationList>\r\n";
        for (int i = 0; i < 10000; ++i)
            out << "<Identification><Header/><Branch/><Label format_id=\"1\">" << stem << i
                << "</Label></Identification>\r\n";
        out << "</IdentificationList>\r\n</Model>\r\n</Tfpoints>\r\n";
        return path.string();
    }

private:
    fs::path folder_;
};

void Import(benchmark::State& state, const std::string& stem) {
    TfpointsBench bench;
    const std::string file = bench.File(stem);
    for (auto _ : state) {
        // Drops the project of the previous pass, so each import starts from the same state and
        // the counters below find the last import at index 0.
        ResetProjectState();
        // Before :: the name Import is looked up only among namespaces and types, so it finds the
        // namespace and not this function.
        if (!Import::TfpointsImport().ImportFile(file))
            state.SkipWithError("the import failed");
    }
    state.counters["base plates"] = static_cast<double>(Projects.at(0).BasePlates.size());
    // Texts the library measured longer than their tag: none when it measured nothing.
    double tooLong = 0;
    // Counts the markings of the last import whose Matching is not set, through every base plate,
    // segment and label.
    for (const BasePlateRecord& plate : Projects.at(0).BasePlates)
        for (const SegmentRecord& segment : plate.Segments)
            for (const LabelRecord& label : segment.Labels)
                for (const MarkingRecord& marking : label.Markings)
                    tooLong += IsSet(marking.Matching) ? 0 : 1;
    state.counters["too long"] = tooLong;
}

void BM_TenThousandPlainTexts(benchmark::State& state) {
    Import(state, "Motor -M");
}
BENCHMARK(BM_TenThousandPlainTexts)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_TenThousandTextsWithUmlauts(benchmark::State& state) {
    // The umlauts are given as UTF-8 bytes, as the file's XML declaration promises. A hex escape
    // takes in every hex digit that follows, which works here because h and l are none; a letter
    // from a to f would need a split string.
    Import(state, "K\xC3\xBChler \xC3\x96lpumpe ");
}
BENCHMARK(BM_TenThousandTextsWithUmlauts)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
