#include "import/PlateListImport.h"

#include "data/DataState.h"
#include "import/ImportFiles.h"
#include "import/ImportState.h"
#include "import/ImportedMarking.h"
#include "import/PlateList.h"
#include "import/ProjectImports.h"
#include "import/ReadNotices.h"
#include "import/TextDecoding.h"
#include "model/DeviceTypes.h"
#include "model/FontsMarking.h"
#include "model/FontsWorkingFormats.h"
#include "model/MarkingLineCuts.h"
#include "model/ModelNeighbours.h"
#include "model/OutputFlags.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectOpenSave.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "platform/office/Tables.h"
#include "platform/registry/FoldedName.h"
#include "plotbinding/OutputState.h"
#include "shell/ErrorBoundary.h"
#include "shell/FileAccessUserData.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "view/Highlighting.h"

#include <QString>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <optional>
#include <utility>

namespace ImportFORMAT {

namespace {

// The engraver that plate lists are made for.
constexpr const char* PlateListDevice = "Rizavura D3";

struct FieldMapRow {
    std::string labelName;
    int32_t markingNo = 0;
    int32_t fieldNo = 0;
};

// The whole number a cell holds; nullopt for a text, a fraction or a number beyond 32 bits.
std::optional<int32_t> WholeNumber(const Office::Cell& cell) {
    if (cell.type != Office::CellType::Number || std::trunc(cell.number) != cell.number ||
        cell.number < INT32_MIN || cell.number > INT32_MAX)
        return std::nullopt;
    return static_cast<int32_t>(cell.number);
}

// The rows of table Markings that name a field, read whole; its columns are found by their names (any
// case). A missing column, or a record whose column holds what the map cannot use, stops the read
// with what is wrong: a LabelName that is no text, a FieldNo that is no whole number, or a MarkingNo
// that is none in a record that names a field. A record without a FieldNo names no field.
class FieldMap : public Office::TableSink {
public:
    void Start(const Office::TableShape& shape) override {
        for (size_t i = 0; i < Columns.size(); ++i) {
            const auto found = std::find_if(
                shape.columnNames.begin(), shape.columnNames.end(),
                [&](const std::string& name) { return Registry::EqualsFolded(name, Columns[i]); });
            if (found == shape.columnNames.end()) {
                fault = std::string("lacks the column ") + Columns[i];
                return;
            }
            places_[i] = static_cast<size_t>(found - shape.columnNames.begin());
        }
    }
    bool Add(std::vector<Office::Cell> cells) override {
        ++records_;
        if (!fault.empty())
            return false;
        cells.resize(std::max<size_t>(cells.size(), *std::max_element(places_.begin(), places_.end()) + 1));
        const Office::Cell& label = cells[places_[0]];
        const Office::Cell& field = cells[places_[2]];
        if (label.type != Office::CellType::Text && label.type != Office::CellType::Empty)
            return Refuse("LabelName", "no text");
        if (field.type == Office::CellType::Empty)
            return true;
        const std::optional<int32_t> fieldNo = WholeNumber(field);
        if (!fieldNo)
            return Refuse("FieldNo", "no whole number");
        if (*fieldNo <= 0)
            return true;
        const std::optional<int32_t> markingNo = WholeNumber(cells[places_[1]]);
        if (!markingNo)
            return Refuse("MarkingNo", "no whole number");
        rows.push_back({label.text, *markingNo, *fieldNo});
        return true;
    }

    std::vector<FieldMapRow> rows;
    // What is wrong with the table, in the words that follow its name; empty when nothing is.
    std::string fault;

private:
    static constexpr std::array<const char*, 3> Columns{"LabelName", "MarkingNo", "FieldNo"};

    bool Refuse(const char* column, const char* holds) {
        fault = "holds " + std::string(holds) + " in the column " + column + " of record " +
                std::to_string(records_);
        return false;
    }

    // The cells of LabelName, MarkingNo and FieldNo in a record.
    std::array<size_t, 3> places_{};
    int64_t records_ = 0;
};

// Element names are the operator's and may hold letters beyond ASCII: their case is folded in full.
bool SameElementName(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).compare(QString::fromStdString(b), Qt::CaseInsensitive) == 0;
}

std::vector<FieldMapRow> ReadFieldMap() {
    const std::string file = (std::filesystem::path(UserDataFolder) / "Format.mdb").string();
    const Office::OpenedSource opened = Office::OpenMdb(file, Import::KeepPumping);
    if (!opened.source)
        throw AppError(Import::ErrorNumberOf(file), "The field map " + QuotedPath(file) +
                                                        " cannot be opened. " +
                                                        Import::ReasonOf(opened.failure, opened.reason));
    const std::vector<std::string>& names = opened.source->Names();
    for (size_t i = 0; i < names.size(); ++i) {
        if (!Registry::EqualsFolded(names[i], "Markings"))
            continue;
        FieldMap map;
        const Office::Failure failure = opened.source->Read(i, map);
        if (!map.fault.empty())
            throw AppError(ErrDatabase,
                           "The table Markings of the field map " + QuotedPath(file) + " " + map.fault);
        if (failure != Office::Failure::None)
            throw AppError(ErrPathFileAccess, "The table Markings of the field map " + QuotedPath(file) +
                                                  " cannot be read. " + Import::ReasonOf(failure));
        return std::move(map.rows);
    }
    throw AppError(ErrDatabase, "The field map " + QuotedPath(file) + " has no table Markings");
}

// Writes the entry's fields into the first label of the current segment, each bounded to a marking
// line (entryNumber: the entry's place in the list, from 1); false when a text does not fit. Throws
// AppError for a field above 12 or a marking the label does not have.
bool FillElement(const Import::PlateEntry& entry, int32_t entryNumber,
                 const std::vector<FieldMapRow>& fieldMap, project::MarkingLineCuts& cuts) {
    LabelRecord& label = project::LabelAt(CurrentSegment, 0);
    bool allFit = true;
    for (const FieldMapRow& row : fieldMap) {
        if (!SameElementName(row.labelName, entry.elementName))
            continue;
        if (row.fieldNo > static_cast<int32_t>(Import::MaxPlateFields))
            throw AppError(ErrSubscriptOutOfRange, "The field map names field " +
                                                       std::to_string(row.fieldNo) + " of " + row.labelName);
        if (row.markingNo < 0 || static_cast<size_t>(row.markingNo) >= label.Markings.size())
            throw AppError(ErrSubscriptOutOfRange, "The label of " + Quoted(row.labelName) +
                                                       " has no marking " + std::to_string(row.markingNo));
        MarkingRecord& marking = label.Markings[static_cast<size_t>(row.markingNo)];
        CodePage::LossyTake take;
        marking.Lines[0] =
            Import::FromUtf8(entry.Field(static_cast<size_t>(row.fieldNo)), FontProperties.CodePage, take);
        cuts.Take(marking.Lines[0], take.leftOut, [&] {
            return project::CutPlace{{"msgCutEntry", std::to_string(entryNumber)},
                                     {"msgCutField", std::to_string(row.fieldNo)}};
        });
        if (!marking.Lines[0].empty())
            allFit = Import::FillImportedMarking(marking, Import::FitRoom::Width) && allFit;
    }
    return allFit;
}

// Steps 5 and 6: the project and its elements. The element that could not be placed, if any.
std::optional<std::string> BuildProject(const std::string& listText, const std::vector<FieldMapRow>& fieldMap,
                                        project::MarkingLineCuts& cuts) {
    Common::SetDeviceType(PlateListDevice);
    project::AddProject(true);
    project::AddBasePlate(ImportBasePlateName, true);
    Fonts::FixPlotterFont(WorkingMarkingFormat.FontName);
    const auto& segments = CurrentBasePlateRecord().Segments;
    if (segments.empty())
        throw AppError(ErrSubscriptOutOfRange, "The base plate " + ImportBasePlateName + " has no segments");
    Import::PlateListReader reader(listText);
    auto& neighbours = project::Neighbours();
    int32_t entryNumber = 0;
    while (CurrentSegment < static_cast<int32_t>(segments.size()) - 1 && !reader.AtClosingTag()) {
        const Import::PlateEntry entry = reader.Next();
        ++entryNumber;
        if (entry.elementName.empty())
            continue;
        ++CurrentSegment;
        if (!project::AddElement(entry.elementName, 0, FlagFalse, ImportManufacturerName, FlagFalse,
                                 FlagTrue))
            return entry.elementName;
        const bool allFit = FillElement(entry, entryNumber, fieldMap, cuts);
        neighbours.UpdateElementNodes(CurrentProject, CurrentBasePlate, CurrentSegment, allFit);
    }
    return std::nullopt;
}

EngraveDialog& InstalledEngraveDialog() {
    static EngraveDialog dialog;
    return dialog;
}

void ShowEngraveDialog() {
    const EngraveDialog& dialog = InstalledEngraveDialog();
    if (!dialog)
        throw AppError(ErrInvalidProcedureCall, "Not installed: the engrave dialog");
    dialog();
}

// The chosen device is forgotten however the offer ends.
class ChosenDevice {
public:
    ChosenDevice() = default;
    ~ChosenDevice() { NVPlotCalls::ResetPlotter(); }
    ChosenDevice(const ChosenDevice&) = delete;
    ChosenDevice& operator=(const ChosenDevice&) = delete;
};

void OfferForEngraving() {
    Highlighting::SetTagHighlights();
    OutputFlags::SetupOutputFlags();
    const ChosenDevice device;
    if (NVPlotCalls::SelectPlotter(30, 2, -1, CurrentPlotter, false) &&
        NVPlotCalls::InitializePlotter(CurrentPlotter.Index))
        ShowEngraveDialog();
}

} // namespace

void InstallEngraveDialog(EngraveDialog dialog) {
    InstalledEngraveDialog() = std::move(dialog);
}

bool GetProjectInfo() {
    ImportBasePlateName.clear();
    ImportManufacturerName.clear();
    bool result = false;
    Messages::Guard("Import.GetProjectInfo", [&] {
        if (const std::optional<Import::ProjectInfo> info =
                Import::ReadProjectSection(Import::ReadProgramFolderIni("Import.ini"))) {
            ImportBasePlateName = info->basePlateName;
            ImportManufacturerName = info->manufacturerName;
            result = true;
        }
    });
    return result;
}

void Format(std::string& path) {
    const int16_t projectBefore = CurrentProject;
    const int16_t projectsBefore = LastProject;
    std::vector<FieldMapRow> fieldMap;
    project::MarkingLineCuts cuts;
    const bool done = Messages::Guard("Import.Format", [&] {
        fieldMap = ReadFieldMap();
        const bool projectInfo = GetProjectInfo();
        if (!Import::GetImportParameter("") || !projectInfo) {
            Messages::ShowMessage("msg129");
            return;
        }
        const std::string listText = Import::PlateListText(Import::ReadAnsiTextLines(path));
        if (!Import::HasPlateListFrame(listText)) {
            Messages::ShowMessageWith("msg128", path);
            project::Neighbours().ResetView();
            return;
        }
        if (const std::optional<std::string> missing = BuildProject(listText, fieldMap, cuts)) {
            Messages::ShowMessageWith("msg008", Quoted(*missing));
            project::AbandonProject(projectBefore);
            return;
        }
        cuts.Tell(project::FileSource(path));
        auto& neighbours = project::Neighbours();
        neighbours.EnableMenuItems();
        neighbours.RefreshView();
        neighbours.ProcessEvents();
        if (CurrentSegment >= 0)
            OfferForEngraving();
    });
    if (done)
        return;
    if (LastProject > projectsBefore)
        project::AbandonProject(projectBefore);
    else
        project::Neighbours().ResetView();
}

} // namespace ImportFORMAT
