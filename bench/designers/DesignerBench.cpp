// The designers' two heavy paths: the overlap check of a large sparse group against nine other groups
// whose boxes meet it (their tags in its gaps, so every pair is compared), and building a design
// element of 20 labels of 1000 tags each from the user file.

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/LabelGroupChecks.h"
#include "model/ProjectState.h"
#include "tests/model/DataFileMaker.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// Times the overlap check and the building of a design element on label groups that all share one
// grid of 50 x 20 tags. Both benchmarks first call Files, which on its first call writes the
// groups to a temporary user file and sets up the global project and designer state. The overlap
// check gets its groups as a list built to match the stored rows, while the element is built by
// name.
constexpr int16_t Columns = 50;
constexpr int16_t Rows = 20;
constexpr int32_t Tag = 4000;
constexpr int32_t Pitch = 10000;

class DesignFiles {
public:
    DesignFiles() : folder_(DataFileMaker::MakeTemporaryFolder()) {
        DataFileMaker::MakeCatalogueAndUserFiles(folder_, {}, {});
        conDatabase.Open(folder_ / "Norvane.mdb", Db::OpenMode::ReadOnly);
        conUser.Open(folder_ / "User.mdb", Db::OpenMode::ReadWrite);
        // One transaction holds the element rows and every label row written through Insert.
        conUser.BeginTrans();
        for (const char* element : {"E", "Big"})
            conUser.Execute("INSERT INTO Elements (ElementName, Designed) VALUES (?, -1)", {element});
        // Nine groups between the tags of the group under test.
        for (int g = 0; g < 9; ++g) {
            // Left runs from 5000 to 9000 and top from 4500 to 6500, with tags 500 wide and high.
            // The group under test covers 0 to 4000 of every 10000 in both directions, so these
            // tags stay between 4500 and 9500, inside its gaps. With the same pitch on both sides
            // this holds for every repeat.
            const std::string name = "G" + std::to_string(g) + "\\E";
            Insert("E", name, 1000 * (g + 1) / 2 + Tag + 500, 1000 * (g % 3) + Tag + 500, 500, 500);
        }
        // Twenty labels of 50 x 20 tags.
        for (int l = 0; l < 20; ++l)
            Insert("Big", "L" + std::to_string(l) + "\\Big", 0, l * Rows * Pitch, Tag, Tag);
        conUser.CommitTrans();

        ResetProjectState();
        ProjectRecord design;
        design.BasePlates.resize(1);
        design.BasePlates[0].Segments.resize(1);
        design.BasePlates[0].Segments[0].Right = 600000;
        design.BasePlates[0].Segments[0].Bottom = 300000;
        // The design is the only project after the reset, so index 0 is right for the project,
        // base plate and segment used below.
        Projects.push_back(design);
        LastProject = CurrentProject = CurrentBasePlate = 0;
        DesignerKind = DesignerPlotterElement;
        CurrentDesignRect = DesignRect{0, 0, 600000, 300000, 0, 0};
    }
    ~DesignFiles() {
        conDatabase.Close();
        conUser.Close();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    // Stores one group as two rows joined by the label name: its grid in Labels and its corner in
    // ElementLabels. Only corner and tag size differ between groups. The labels of Big are stacked
    // by 20 rows of 10000, so the second starts at 200000.
    static void Insert(const std::string& element, const std::string& name, int32_t left, int32_t top,
                       int32_t width, int32_t height) {
        conUser.Execute("INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance,"
                        " VDistance, Orientation, Rotation, Radius, FrameType)"
                        " VALUES (?, 'Tag', ?, ?, ?, ?, ?, ?, 1, 0, 0, 0)",
                        {name, width, height, int32_t{Columns}, int32_t{Rows}, Pitch, Pitch});
        conUser.Execute(
            "INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES (?, ?, ?, ?)",
            {element, name, left, top});
    }
    std::filesystem::path folder_;
};

DesignFiles& Files() {
    // Built on the first call and shared by both benchmarks, so either can run alone or first.
    static DesignFiles files;
    return files;
}

void BM_OverlapOfASparseGroupWithNineMeetingGroups(benchmark::State& state) {
    Files();
    LabelGroupParameter group;
    group.LabelType = "Tag";
    group.Width = group.Height = Tag;
    group.HCount = Columns;
    group.VCount = Rows;
    group.HDistance = group.VDistance = Pitch;
    // The last column and row add only a tag, not another pitch: the right edge is 10000 * 49 +
    // 4000 = 494000 and the bottom 10000 * 19 + 4000 = 194000.
    group.Right = Pitch * (Columns - 1) + Tag;
    group.Bottom = Pitch * (Rows - 1) + Tag;
    // The group under test comes first, at 0, 0. The nine entries added next repeat the position
    // formula of DesignFiles, so a change to one must be made to the other.
    TagDesigning::GroupList list{{{"Me", 0, 0}}, 0, "E"};
    for (int g = 0; g < 9; ++g)
        list.Entries.push_back(
            {"G" + std::to_string(g), 1000 * (g + 1) / 2 + Tag + 500, 1000 * (g % 3) + Tag + 500});
    for (auto _ : state) {
        // A true result means that no overlap was found.
        if (!TagDesigning::CheckLabelOverlap(group, list))
            state.SkipWithError("an overlap was found");
    }
}
BENCHMARK(BM_OverlapOfASparseGroupWithNineMeetingGroups)->Unit(benchmark::kMillisecond);

void BM_DesignElementOfTwentyLabelsOfAThousandTags(benchmark::State& state) {
    Files();
    for (auto _ : state) {
        bool isStrip = false;
        TagDesigning::AddDesignElement("Big", isStrip);
        // Exactly 20 must be there after every pass, so this also fails if a build adds its labels
        // to those of the pass before.
        if (Projects[0].BasePlates[0].Segments[0].Labels.size() != 20)
            state.SkipWithError("the element was not built");
    }
}
BENCHMARK(BM_DesignElementOfTwentyLabelsOfAThousandTags)->Unit(benchmark::kMillisecond);

} // namespace
