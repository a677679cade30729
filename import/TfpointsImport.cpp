/*
 * Runs an import as a chain of steps that stops at the first failure and hands its results on
 * through the object's members. The file's model name leads to the catalogue element, that to the
 * label roles, and the roles decide which layout runs. Steps that may throw work inside
 * Messages::Guard with a result that starts as false, so an error reads as failure. The project is
 * created only after file, model and formats have been accepted.
 */
#include "import/TfpointsImport.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseQueries.h"
#include "data/LabelRows.h"
#include "import/ImportFiles.h"
#include "import/TfpointsFormats.h"
#include "model/DeviceTypes.h"
#include "model/FontsStandard.h"
#include "model/ModelNeighbours.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectLifecycle.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "platform/error/QuotedText.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"

namespace Import {

namespace {

// The manufacturer of the catalogue elements that Tfpoints files describe.
constexpr const char* TavFirm = "TAV";

// The busy cursor for the whole import, on every way out.
class BusyCursor {
public:
    // Constructor and destructor pair up, hence no copies: a copy's destructor would switch the
    // cursor off while the import still runs.
    BusyCursor() { project::Neighbours().SetBusyCursor(true); }
    ~BusyCursor() { project::Neighbours().SetBusyCursor(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace

bool TfpointsImport::ImportFile(const std::string& path) {
    const BusyCursor busy;
    // The order is fixed: GetModel looks up the name that ImportXml stored, and AddImportBasePlate
    // needs the catalogue's spelling of it from GetModel.
    if (!ImportXml(path) || !GetModel() || !GetFormats() || !AddImportBasePlate())
        return false;
    const bool result = RunLayout(!roles.Branch.empty()   ? Layout::HeadersAndBranches
                                  : !roles.Header.empty() ? Layout::Headers
                                                          : Layout::Labels);
    cuts_.Tell(project::FileSource(path));
    auto& neighbours = project::Neighbours();
    // The layout passes can leave the cursor one past the last label or slot, so it is put back
    // before the view is refreshed.
    CurrentBasePlate = 0;
    CurrentSegment = -1;
    CurrentLabel = -1;
    CurrentMarking = -1;
    neighbours.ResetToolbar();
    neighbours.RefreshView();
    neighbours.EnableMenuItems();
    neighbours.ProcessEvents();
    CurrentProjectRecord().Modified = FlagTrue;
    // The caller builds the tree after a success only; the partly filled project gets its node here.
    if (!result)
        neighbours.BuildTree(false, true);
    return result;
}

bool TfpointsImport::ImportXml(const std::string& path) {
    bool result = false;
    Messages::Guard("Import.ImportXml", [&] { result = ReadTfpoints(ReadForeignTextLines(path), file); });
    modelElementName = file.ModelName;
    return result;
}

bool TfpointsImport::GetModel() {
    const Db::Rowset rows = LabelRows::CatalogueElementLabels(std::string(TavFirm), modelElementName);
    if (rows.Empty())
        return false;
    // From here on the catalogue's spelling replaces the file's. Roles are reset so that none from
    // an earlier call remain.
    modelElementName = rows.At(0, 0).Text();
    roles = TavLabelNames();
    if (rows.RecordCount() == 1) {
        roles.Label = rows.At(0, 1).Text();
        return true;
    }
    if (!GetLabelNames())
        return false;
    // With several labels, each one must have a role from TAV.ini; a single unknown label fails
    // the step.
    for (size_t row = 0; row < rows.RecordCount(); ++row) {
        const std::string& label = rows.At(row, 1).Text();
        if (label != roles.Header && label != roles.Branch && label != roles.Label)
            return false;
    }
    return true;
}

bool TfpointsImport::GetLabelNames() {
    bool result = false;
    Messages::Guard("Import.GetLabelNames", [&] {
        const std::optional<TavLabelNames> names =
            FindTavLabelNames(ReadProgramFolderIni("TAV.ini"), modelElementName);
        if (names) {
            roles = *names;
            result = true;
        }
    });
    return result;
}

bool TfpointsImport::GetFormats() {
    importFormats.assign(file.Formats.size(), MarkingFormat());
    formatCodePages_.assign(file.Formats.size(), 0);
    bool result = false;
    Messages::Guard("Import.GetFormats", [&] {
        const std::string standardFont = Fonts::StandardFontSetting("", false);
        const FontLoader loadFont = [](const std::string& fontName) {
            return Database::GetFontProperties(fontName) && FontProperties.FontFound;
        };
        for (size_t i = 0; i < file.Formats.size(); ++i) {
            // The return leaves only the lambda, with result still false. FontProperties is shared
            // and overwritten by the next format's font, so the code page is copied straight after
            // each conversion, under the same index.
            if (!ConvertTfpointsFormat(file.Formats[i], standardFont, loadFont, importFormats[i]))
                return;
            formatCodePages_[i] = FontProperties.CodePage;
        }
        result = true;
    });
    return result;
}

bool TfpointsImport::AddImportBasePlate() {
    const std::string deviceType =
        !DeviceState.ChosenDeviceType.empty() ? DeviceState.ChosenDeviceType : DeviceState.StdDeviceType;
    if (!deviceType.empty()) {
        Common::SetDeviceType(deviceType);
        modelBasePlateName = CatalogueValues::ElementFixtureBasePlate(modelElementName, deviceType);
        if (!modelBasePlateName.empty()) {
            // The fixture is looked up before AddProject, so a model without one creates no
            // project. The base plate name and fixture id stay in members because FillingPass adds
            // further copies with them.
            modelFixtureId = Database::GetFixtureId(deviceType, modelBasePlateName, modelElementName);
            if (modelFixtureId > 0) {
                project::AddProject(false);
                project::AddBasePlate(modelBasePlateName, false);
                project::AddElement(modelElementName, modelFixtureId, FlagFalse, TavFirm, FlagFalse,
                                    FlagFalse);
                project::Neighbours().RefreshEndlessCount();
                return true;
            }
        }
    }
    Messages::ShowMessageWith("msg143", Quoted(modelElementName));
    return false;
}

} // namespace Import
