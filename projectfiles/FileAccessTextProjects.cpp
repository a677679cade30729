/*
 * Rebuilds a text project in the current project slot. The bytes are read whole and handed to
 * TextProject42::Convert, which walks them and asks CatalogueAnswers for whatever the file does
 * not hold: segments, fixtures, fonts, pen and tool positions. CatalogueAnswers passes these
 * questions to the catalogue and the model, setting the current device, base plate and segment
 * before elements are placed. ConvertBytes then turns the outcome into a message or an error.
 */
#include "projectfiles/FileAccessTextProjects.h"

#include "data/CatalogueValues.h"
#include "data/DataState.h"
#include "data/Database.h"
#include "data/DatabaseFontProperties.h"
#include "data/LabelRows.h"
#include "data/LookupLists.h"
#include "model/DeviceTypes.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "platform/error/QuotedText.h"
#include "projectfiles/ExchangeValueReader.h"
#include "projectfiles/FileAccessProjects.h"
#include "projectfiles/FileAccessWholeFile.h"
#include "projectfiles/ProjectFilesLog.h"
#include "projectfiles/TextProject42.h"
#include "shell/ErrorBoundary.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <algorithm>

namespace FileAccess {

namespace {

// The catalogue, the user library and the project model, answering the text-project walk. The walk
// builds the current project slot, so the model's placing works on it.
class CatalogueAnswers : public TextProject42::Answers {
public:
    explicit CatalogueAnswers(std::string path) : path_(std::move(path)) {}

    std::vector<TextProject42::SegmentRow> Segments(const std::string& basePlateName) override {
        return LabelRows::SegmentsOfBasePlate(basePlateName);
    }
    std::string NewElementName(const std::string& elementName) override {
        return CatalogueValues::NewElementName(elementName);
    }
    int32_t UserFixture(const std::string& deviceType, const std::string& basePlateType,
                        const std::string& elementName) override {
        return CatalogueValues::UserFixtureOfType(deviceType, basePlateType, elementName);
    }
    int32_t CatalogueFixture(const std::string& deviceType, const std::string& basePlateName,
                             const std::string& elementName) override {
        return CatalogueValues::CatalogueFixture(deviceType, basePlateName, elementName);
    }
    std::string Manufacturer(const std::string& elementName) override {
        return CatalogueValues::ElementGroup(elementName);
    }
    std::string UserManufacturer() override { return Others.Text("trvManufacturer03"); }
    // The placing takes no indices and works on the current base plate and segment, so these and
    // the device type must be set before the call. Only the device type is taken from project,
    // which has to be the current slot.
    bool AddElement(ProjectRecord& project, int32_t basePlate, int32_t segment,
                    const std::string& elementName, int32_t fixtureId, bool userElement,
                    const std::string& manufacturer) override {
        DeviceState.CurrentDeviceType = project.DeviceType;
        CurrentBasePlate = basePlate;
        CurrentSegment = segment;
        return project::AddElement(elementName, fixtureId, ToFlag(userElement), manufacturer, FlagFalse,
                                   FlagFalse);
    }
    void AddEndlessTags(ProjectRecord& project, int32_t basePlate, int32_t count) override {
        // Must come first, since CurrentBasePlateRecord below follows it.
        CurrentBasePlate = basePlate;
        // The base plate needs a first segment with a first label by now; at() throws otherwise.
        const auto& label = CurrentBasePlateRecord().Segments.at(0).Labels.at(0);
        // The number of tags already there is passed as the position: with 3 present it is 3, the
        // index just past the last.
        TagMarking::AddEndlessTags(count, static_cast<int32_t>(label.TagPositions.size()), true);
    }
    TextProject42::FontMetrics Font(const std::string& fontName) override {
        // The lookup leaves its result in the global FontProperties, which is copied at once
        // because the next font overwrites it.
        Database::GetFontProperties(fontName);
        return {FontProperties.FontWidth, FontProperties.CharDistance, FontProperties.CapitalHeight,
                FontProperties.FontHeightFactor};
    }
    int32_t PenPosition(const std::string& pen) override { return Position(PenList, pen); }
    int32_t ToolPosition(const std::string& tool) override { return Position(EngravingToolList, tool); }
    // The operator sees no box for a skipped step; it goes to the log and the walk carries on.
    void Skipped(int32_t line, const std::string& reason) override {
        qCWarning(lcProjectFiles, "%s, line %d: passed over: %s", path_.c_str(), line, reason.c_str());
    }

private:
    // Positions count from 1 and 0 means not found: the second entry of a list has index 1 and
    // gives 2.
    static int32_t Position(const std::vector<std::string>& list, const std::string& name) {
        const auto found = std::find(list.begin(), list.end(), name);
        return found == list.end() ? 0 : static_cast<int32_t>(found - list.begin()) + 1;
    }
    std::string path_;
};

// The file's bytes; nullopt after msg000 for a missing file (an unreadable one throws).
std::optional<std::string> ReadTextProject(const std::string& path) {
    OutsideFile::FileBytes read = ReadWholeFile(path);
    if (!ReadSucceeded(path, read, MissingFile::Message))
        return std::nullopt;
    return std::move(read.bytes);
}

bool ConvertBytes(const std::string& path, const std::string& bytes) {
    CatalogueAnswers answers(path);
    // The walk fills the slot itself, not a local record, so after a false result the slot can
    // hold a partly built project.
    ProjectRecord& project = CurrentProjectRecord();
    const TextProject42::Outcome outcome =
        TextProject42::Convert(bytes, AnsiCodePage(), path, DefaultZoom, project, answers);
    // AddElement sets this only when an element is placed; without this line a project with no
    // elements would keep the device type of the one before.
    DeviceState.CurrentDeviceType = project.DeviceType;
    // The boxes below do not name the element or base plate, so the log does.
    if (!outcome.name.empty())
        qCWarning(lcProjectFiles, "%s: %s cannot be placed", path.c_str(), Quoted(outcome.name).c_str());
    switch (outcome.result) {
    case TextProject42::Outcome::Result::Converted:
        outcome.cuts.Tell(project::FileSource(path));
        return true;
    case TextProject42::Outcome::Result::NotTextProject:
        Messages::ShowMessageWith("msg112", path);
        return false;
    case TextProject42::Outcome::Result::UnknownBasePlate:
    case TextProject42::Outcome::Result::UnplacedElement:
        Messages::ShowMessage("msg114");
        return false;
    case TextProject42::Outcome::Result::UnplacedUser:
        Messages::ShowMessage("msg115");
        return false;
    // Leaves the switch for the throw below, which Guard in Convert reports.
    case TextProject42::Outcome::Result::Failed:
        break;
    }
    throw AppError(outcome.failure.number, path + ", " + outcome.failure.Describe());
}

// The conversion with its failures reported under its own location.
bool Convert(const std::string& path, const std::string& bytes) {
    bool converted = false;
    // This Guard also runs inside the one of OpenProjectFromNvpFile. It reports the failure first,
    // so the outer one sees a normal return and the operator gets one report.
    Messages::Guard("FileAccess.ConvertProjectFileNvp", [&] { converted = ConvertBytes(path, bytes); });
    return converted;
}

} // namespace

bool OpenProjectFromNvpFile(const std::string& path) {
    bool opened = false;
    Messages::Guard("FileAccess.OpenProjectFromNvpFile", [&] {
        const auto bytes = ReadTextProject(path);
        if (!bytes)
            return;
        // Tested before the slot is touched, so a file of another kind leaves it as it was.
        // ConvertProjectFileNvp has no such test and relies on the NotTextProject outcome.
        if (ExchangeFile::FirstValue(*bytes, AnsiCodePage()) != TextProject42::Header) {
            Messages::ShowMessageWith("msg112", path);
            return;
        }
        opened = Convert(path, *bytes);
    });
    return opened;
}

bool ConvertProjectFileNvp(const std::string& path) {
    std::optional<std::string> bytes;
    // Guard gives false after an error it has reported; empty bytes come after msg000. The
    // operator has been told in both cases, so nothing more is shown.
    if (!Messages::Guard("FileAccess.ConvertProjectFileNvp", [&] { bytes = ReadTextProject(path); }) ||
        !bytes)
        return false;
    return Convert(path, *bytes);
}

} // namespace FileAccess
