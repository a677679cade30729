/*
 * Supplies the surroundings in which the printing tests run: a fake for the label database, a
 * fixture that replaces dialogs, message pump, fonts' code pages and printers, and builders for
 * plates and labels. SetUp installs the replacements in global state and TearDown takes them out
 * again, so one test does not reach the next. A test first sets a plate with UsePlate, adds
 * labels, then calls FlagEverything, which sizes the flags from the records. Prints go to a shared
 * recording unless PrintToPdf has replaced the printer set.
 */
#include "tests/printing/PrintTestSupport.h"

#include "data/DataState.h"
#include "model/DeviceTypes.h"
#include "model/OutputFlags.h"
#include "model/ProjectState.h"
#include "platform/printer/PdfBackend.h"
#include "platform/printer/Printers.h"
#include "printing/Hardcopy.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

bool FakePrintData::GetScaleFactors(double& gx, double& gy, double& lx, double& ly,
                                    const std::string& labelName) {
    // The name is noted before the lookup, so queries for unknown labels are counted too. For
    // those the four outputs stay untouched and false tells the caller to do without factors.
    scaleQueries.push_back(labelName);
    const auto found = factors.find(labelName);
    if (found == factors.end()) {
        return false;
    }
    gx = found->second.gx;
    gy = found->second.gy;
    lx = found->second.lx;
    ly = found->second.ly;
    return true;
}

// Only the label name selects the offsets; the other arguments are ignored. An unknown name leaves
// the pair as the caller passed it.
bool FakePrintData::GetStartOffsets(Database::OffsetPair& pair, const std::string&,
                                    const std::string& labelName, int32_t, int32_t) {
    const auto found = offsets.find(labelName);
    if (found == offsets.end()) {
        return false;
    }
    pair = found->second;
    return true;
}

void PrintTest::SetUp() {
    EnsurePrintApplication();
    FontFaceList.TryAdd("Print Test Font", "DejaVu Sans");
    ResetProjectState();
    DeviceState = DeviceStateRecord();
    OutputRunning = false;
    OutputStopRequested = false;
    dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
    Others.Clear();
    Others.Add("errFunction", "Error in");
    Others.Add("errNumber", "Error");
    auto scripted = std::make_unique<Pump::ScriptedPump>();
    // The raw pointer is taken before ownership moves to the installed pump. Tests use it to
    // schedule actions, and it must not be used after TearDown has replaced the pump.
    pump = scripted.get();
    Pump::Install(std::move(scripted));
    PrintProject::InstallData(data);
    struct CodePage1252 : HardcopySources {
        const QImage* Picture(int32_t) const override { return nullptr; }
        int32_t CodePageOfFont(const std::string&) const override { return 1252; }
    };
    InstallHardcopySources(std::make_shared<CodePage1252>());
    // The factory holds its own copy of the pointer, and each backend it makes writes to the same
    // recording, so a print of several documents leaves one continuous list.
    auto recorded = recording;
    Printer::InstallPrinters(std::make_unique<Printer::PrinterSet>(
        std::vector<Printer::PrinterInfo>{{"Recorder", Printer::PrinterKind::PdfFolder, "/nonexistent"}}, "",
        [recorded](const Printer::PrinterInfo&) {
            return std::make_unique<Printer::RecordingBackend>(recorded);
        }));
}

void PrintTest::TearDown() {
    Printer::InstallPrinters(nullptr);
    InstallHardcopySources(nullptr);
    PrintProject::InstallData(nullptr);
    Pump::Install(nullptr);
    dialogs.reset();
    OutputFlagTable.clear();
    ResetProjectState();
}

// Replaces all projects with a single one and makes its only plate current. The reference returned
// points into Projects, so a further call leaves it dangling.
BasePlateRecord& PrintTest::UsePlate(const std::string& deviceType) {
    ProjectRecord project;
    project.FileName = "Print.mpr";
    project.DeviceType = deviceType;
    project.BasePlates.emplace_back();
    project.BasePlates.back().BasePlateName = "Plate";
    project.BasePlates.back().Caption = "Plate caption";
    project.LastBasePlate = 0;
    Projects = {project};
    LastProject = 0;
    CurrentProject = 0;
    CurrentBasePlate = 0;
    DeviceState.CurrentDeviceType = deviceType;
    return Projects[0].BasePlates[0];
}

// Takes the place of the recording printer, so later prints add nothing to the recording and
// appear as files in the folder instead.
void PrintTest::PrintToPdf(const std::filesystem::path& folder) {
    Printer::InstallPrinters(std::make_unique<Printer::PrinterSet>(
        std::vector<Printer::PrinterInfo>{{"Office PDF", Printer::PrinterKind::PdfFolder, folder}}, "",
        Printer::RealBackend));
}

void PrintTest::FlagEverything() {
    OutputFlags::SetupOutputFlags();
    const BasePlateRecord& plate = CurrentBasePlateRecord();
    // Table and plate are walked by the same indexes, so the plate must not have lost segments or
    // labels since the table was built. Each flag list gets exactly the length of its record list.
    for (size_t s = 0; s < OutputFlagTable.size(); ++s) {
        for (size_t l = 0; l < OutputFlagTable[s].size(); ++l) {
            const LabelRecord& label = plate.Segments[s].Labels[l];
            LabelOutputFlags& flags = OutputFlagTable[s][l];
            flags.Tags.assign(label.TagPositions.size(), FlagTrue);
            flags.Markings.assign(label.Markings.size(), FlagTrue);
            flags.Shapes.assign(label.Shapes.size(), FlagTrue);
            flags.Separators.assign(label.Separators.size(), FlagTrue);
        }
    }
}

std::vector<std::string> PrintTest::BoxTitles() const {
    std::vector<std::string> titles;
    for (const auto& request : dialogs->messageBox->Asked()) {
        titles.push_back(request.title);
    }
    return titles;
}

LabelRecord MakeLabel(const std::string& name, int32_t left, int32_t top, int16_t vCount, int16_t hCount,
                      int32_t tagWidth, int32_t tagHeight, int markingsPerTag) {
    LabelRecord label;
    label.LabelName = name;
    label.LabelType = "Tag";
    label.VCount = vCount;
    label.HCount = hCount;
    label.HasMarkings = FlagTrue;
    // Tags are numbered down each column before the next begins: with three rows, tag 4 is column
    // 1, row 1.
    for (int16_t column = 0; column < hCount; ++column) {
        for (int16_t row = 0; row < vCount; ++row) {
            TagPosition tag;
            tag.Left = left + column * tagWidth;
            tag.Top = top + row * tagHeight;
            tag.Right = tag.Left + tagWidth;
            tag.Bottom = tag.Top + tagHeight;
            label.TagPositions.push_back(tag);
        }
    }
    // Markings are ordered by number first and tag second, so marking k of tag t has the index k x
    // tags + t. A tag is split into equal bands by whole-number division: 10000 in two gives tops
    // 0 and 5000.
    for (int k = 0; k < markingsPerTag; ++k) {
        for (size_t t = 0; t < label.TagPositions.size(); ++t) {
            const TagPosition& tag = label.TagPositions[t];
            MarkingRecord marking;
            marking.MarkingNo = static_cast<int16_t>(k);
            marking.Left = tag.Left;
            marking.Top = tag.Top + k * tagHeight / markingsPerTag;
            marking.Right = tag.Right;
            marking.Bottom = marking.Top + tagHeight / markingsPerTag;
            marking.Filled = FlagTrue;
            marking.Format.FontName = "Print Test Font";
            marking.Format.CellHeight = 20;
            marking.Format.LineCount = 1;
            marking.Format.TextX = 500;
            marking.Format.TextY = 500;
            marking.Lines[0] = "T" + std::to_string(t);
            label.Markings.push_back(marking);
        }
    }
    return label;
}

void ExpectArgs(const Printer::RecordedOperation& operation, std::vector<double> expected) {
    // The length is asserted first so that the loop cannot read past the recorded arguments. The
    // assertion leaves only this helper; the calling test goes on.
    ASSERT_EQ(operation.Args.size(), expected.size()) << operation.Name;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(operation.Args[i], expected[i], 0.01) << operation.Name << " argument " << i;
    }
}
