/*
 * Runs the pen calibration and the firmware upload of a plotter or engraver. Device calls go
 * through the replaceable object behind Calls(), and the results that are checked land in the
 * shared LastPlotterResult, with an error box for a failure. A CalibrationPage starts at the
 * reference point plus the stored offset; Position readies the device, MovePen keeps the
 * coordinates in step with the pen, Calibrate stores the difference and Close ends the job. In
 * FirmwarePage, Enter or Choose sets the image that Update uploads.
 */
#include "output/device/SpecialFeaturesRules.h"

#include "data/CheckedMath.h"
#include "data/DatabaseSettings.h"
#include "model/ContentQueries.h"
#include "platform/registry/FoldedName.h"
#include "plotbinding/NVPlotLibrary.h"
#include "projectfiles/FileAccessPaths.h"
#include "shell/Global.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/ProgramGlobals.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <locale>
#include <sstream>

namespace SpecialFeatures {

namespace {

constexpr size_t kVersionBuffer = 100;
// This is the length of "kp5_1-05_A3.cas" with its extension.
constexpr size_t kShortestImageName = 15;
constexpr size_t kShownNameLength = 15;
constexpr int32_t kUploadMode = 2;

std::shared_ptr<DeviceCalls>& Installed() {
    // Being local, the object is made on first use, so no order of static initialisation matters.
    // The reference returned lets InstallCalls replace it.
    static std::shared_ptr<DeviceCalls> installed = std::make_shared<DeviceCalls>();
    return installed;
}

// A positioning, jog or pen result as the program keeps it; the error box for a failure.
bool Checked(int32_t result) {
    // The result is kept on success too, so an earlier failure does not linger in
    // LastPlotterResult.
    LastPlotterResult = NVPlotLibrary::Result16(result);
    if (LastPlotterResult < 0) {
        Messages::ShowErrPlotter();
        return false;
    }
    return true;
}

std::optional<int32_t> CalibrationPart(std::string_view text) {
    double value = 0;
    const char* last = text.data() + text.size();
    // from_chars reads a point as the decimal sign in every locale, so the stored text means the
    // same for each user. The fixed format stops at an exponent: "1e3" leaves "e3" over and is
    // refused.
    const auto [end, error] = std::from_chars(text.data(), last, value, std::chars_format::fixed);
    if (text.empty() || error != std::errc() || end != last)
        return std::nullopt;
    try {
        return CheckedMath::Round(value);
    } catch (const AppError&) {
        // A number that Round rejects counts as unreadable, like any other bad text, and the
        // exception goes no further.
        return std::nullopt;
    }
}

bool IsImageSizeA3(int32_t typeCode) {
    return typeCode == 3 || typeCode == 9;
}

// The characters of a UTF-8 text, as the operator reads them.
std::string LastCharacters(const std::string& text, size_t count) {
    size_t start = text.size();
    size_t seen = 0;
    while (start > 0 && seen < count) {
        --start;
        // Bytes of the form 10xxxxxx continue a character and are not counted, so the cut falls on
        // the first byte of a character. The last two characters of "aäb" are "äb", which is three
        // bytes.
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) {
            ++seen;
        }
    }
    return text.substr(start);
}

} // namespace

int32_t DeviceCalls::PreparePenOption(int32_t option) {
    // The library takes its arguments by address; the by-value parameters of these wrappers
    // provide the storage for the length of the call.
    return NVPlotLibrary::PreparePenOption(&option);
}
int32_t DeviceCalls::Ausgabemodus(int32_t directOutput) {
    return NVPlotLibrary::Ausgabemodus(&directOutput);
}
int32_t DeviceCalls::Plotter_positionieren(int32_t x, int32_t y) {
    return NVPlotLibrary::Plotter_positionieren(&x, &y);
}
int32_t DeviceCalls::Plotter_Strecke_ausgeben(int32_t dx, int32_t dy) {
    return NVPlotLibrary::Plotter_Strecke_ausgeben(&dx, &dy);
}
int32_t DeviceCalls::PenUp() {
    return NVPlotLibrary::PenUp();
}
int32_t DeviceCalls::PenDown() {
    return NVPlotLibrary::PenDown();
}
int32_t DeviceCalls::Plot_Job_beenden() {
    return NVPlotLibrary::Plot_Job_beenden();
}
int32_t DeviceCalls::GetPlotterFirmwareVersion(std::string& answer) {
    std::array<char, kVersionBuffer> buffer{};
    const int32_t result = NVPlotLibrary::GetPlotterFirmwareVersion(buffer.data());
    // The length is bounded by the buffer, so an answer without a NUL inside it does not make the
    // read run past the end.
    answer.assign(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
    return result;
}
int32_t DeviceCalls::UploadFirmware(const std::string& imagePath, int32_t deviceIndex) {
    const char* path = imagePath.c_str();
    const int32_t mode = kUploadMode;
    // The library receives the address of the path pointer. The text still belongs to imagePath,
    // which outlives the call.
    return NVPlotLibrary::UploadFirmware(&path, &mode, &deviceIndex);
}

DeviceCalls& Calls() {
    // Fetch the object anew for each use: InstallCalls may destroy the one it replaces, and a kept
    // reference would then dangle.
    return *Installed();
}

void InstallCalls(std::shared_ptr<DeviceCalls> calls) {
    Installed() = calls ? std::move(calls) : std::make_shared<DeviceCalls>();
}

std::string DeviceNameOf(const PlotterInfo& device) {
    // Type code 9 is the Rizavura D3: the runs look its calibration up under that device type.
    if (device.TypeCode == 9) {
        return "Rizavura D3";
    }
    // The name is the key of the stored calibration, so a changed word or suffix would no longer
    // find the existing rows. Kind 1 with type code 3 gives "Plotter A3"; an unlisted type code
    // gives the bare word.
    std::string name = device.Kind == 1 ? "Plotter" : "Engraver";
    switch (device.TypeCode) {
    case 3:
        return name + " A3";
    case 6:
        return name + " A4";
    case 7:
        return name + " Basic";
    case 8:
        return name + " E4";
    case 10:
        return name + " E2";
    default:
        return name;
    }
}

bool PenButtonsEnabled(const PlotterInfo& device) {
    return device.Kind < 2;
}

std::string Millimetres(int32_t micrometres) {
    return NumberText::Format(micrometres / 1000.0, 3);
}

std::string StepCaption(std::string_view text, std::size_t step) {
    constexpr std::array<int, kSteps.size()> decimals = {0, 0, 1, 3};
    // Each step has a key that occurs in its own caption and differs from the other three. The 10
    // mm step takes "0" because "1" belongs to the 1 mm step.
    constexpr std::array<char, kSteps.size()> keys = {'0', '1', 'm', '2'};
    std::string caption =
        Messages::ReplaceStars(text, NumberText::Format(kSteps.at(step) / 1000.0, decimals.at(step)));
    const std::size_t key = caption.find(keys.at(step));
    // A caption without its key character gets the access mark in front of the whole text.
    caption.insert(key == std::string::npos ? 0 : key, "&");
    return caption;
}

CalibrationPage::CalibrationPage(const PlotterInfo& device) : deviceName_(DeviceNameOf(device)) {
    const std::pair<int32_t, int32_t> offset =
        ParseCalibration(Common::GetCalibration(deviceName_)).value_or(std::pair{0, 0});
    // A stored "-500;1250" gives 214500 and 146250. The pen itself does not move until Position is
    // called.
    x_ = kReferenceX + offset.first;
    y_ = kReferenceY + offset.second;
}

void CalibrationPage::Position() const {
    Calls().PreparePenOption(0);
    // Direct output is switched on before the pen moves, and stays on until Close or
    // FirmwarePage::Enter switches it off.
    Calls().Ausgabemodus(1);
    Checked(Calls().Plotter_positionieren(x_, y_));
}

void CalibrationPage::MovePen(int16_t direction) {
    // step is an index into kSteps, not a length; at() throws for an index outside 0 to 3.
    const int32_t size = kSteps.at(static_cast<size_t>(step));
    const int32_t signedStep = direction < 0 ? -size : size;
    // Codes other than 1 and -1 move along y: with step at 2, the code -2 sends 0 and -100.
    const bool horizontal = std::abs(direction) == 1;
    const int32_t result = horizontal ? Calls().Plotter_Strecke_ausgeben(signedStep, 0)
                                      : Calls().Plotter_Strecke_ausgeben(0, signedStep);
    // After a refusal the coordinates stay as they were, so that Calibrate does not store a
    // movement the pen never made.
    if (!Checked(result)) {
        return;
    }
    (horizontal ? x_ : y_) += signedStep;
}

void CalibrationPage::PenUp() const {
    Checked(Calls().PenUp());
}

void CalibrationPage::PenDown() const {
    Checked(Calls().PenDown());
}

void CalibrationPage::Calibrate() const {
    // The constructor adds the same reference point back, so changing kReferenceX or kReferenceY
    // would shift the calibrations already stored.
    const std::string text = std::to_string(x_ - kReferenceX) + ";" + std::to_string(y_ - kReferenceY);
    Database::SaveDeviceSettings(deviceName_, "", text, "", 0);
}

void CalibrationPage::Reset() {
    Database::DeleteDeviceSettings(deviceName_);
    // The coordinates return to the reference point even when the device refuses the move below.
    x_ = kReferenceX;
    y_ = kReferenceY;
    Checked(Calls().Plotter_positionieren(kReferenceX, kReferenceY));
}

void CalibrationPage::Close() const {
    Calls().Ausgabemodus(0);
    Calls().Plot_Job_beenden();
}

void FirmwarePage::Enter(const PlotterInfo& device) {
    // The calibration page may have left direct output on and a job open, so both are ended before
    // the device is asked for its version.
    Calls().Ausgabemodus(0);
    Calls().Plot_Job_beenden();
    std::string answer;
    LastPlotterResult = Calls().GetPlotterFirmwareVersion(answer);
    // Both notes are hidden before the result is tested, so neither shows beside the error box.
    folderNoteVisible = false;
    chosenNoteVisible = false;
    if (LastPlotterResult < 0) {
        Messages::ShowErrPlotter();
        return;
    }
    oldVersion = answer;
    std::string path;
    std::string version;
    if (FileAccess::GetFirmwareFile(path, version, device.TypeCode)) {
        newVersion = version;
        fileName = path;
        updateEnabled = true;
        folderNoteVisible = true;
    } else {
        // This also drops an image chosen on an earlier visit, so that Update cannot be offered
        // for it.
        newVersion.clear();
        fileName.clear();
        updateEnabled = false;
    }
}

std::optional<std::string> ChosenImageVersion(const std::string& path) {
    if (path.size() < kShortestImageName) {
        return std::nullopt;
    }
    const std::string base = FileAccess::GetFileName(path, false);
    // The path test above counts the folder as well, so the bare name needs its own. Eight
    // characters are the least that fill the four-character number and keep the unsigned
    // subtraction below from wrapping.
    if (base.size() < 8) {
        return std::nullopt;
    }
    if (!Registry::EqualsFolded(std::string_view(base).substr(0, 3), "KP5")) {
        return std::nullopt;
    }
    // File names are data: the version is read in the C locale.
    std::string number = base.substr(4, 4);
    std::replace(number.begin(), number.end(), '-', '.');
    std::istringstream in(number);
    in.imbue(std::locale::classic());
    double value = 0;
    // Nothing but white space may follow the number, so "1-0b" is refused. The value itself is not
    // used further.
    if (!(in >> value) || !(in >> std::ws).eof()) {
        return std::nullopt;
    }
    // The text shown may be longer than the four characters tested: "kp5_1-05-2_A3" gives "1.05.2
    // A3".
    std::string version = base.substr(4, base.size() - 3 - 4);
    std::replace(version.begin(), version.end(), '-', '.');
    return version + " " + base.substr(base.size() - 2);
}

bool FirmwarePage::Choose(const std::string& path) {
    const std::optional<std::string> version = ChosenImageVersion(path);
    if (!version) {
        return false;
    }
    // The fields change only once the name is accepted, which keeps the former image in place
    // after a refusal.
    newVersion = *version;
    fileName = path;
    updateEnabled = true;
    folderNoteVisible = false;
    chosenNoteVisible = true;
    return true;
}

void FirmwarePage::Update(const PlotterInfo& device) const {
    LastPlotterResult = Calls().UploadFirmware(fileName, device.Index);
    // Only 0 counts as success here, whereas Checked accepts positive results too.
    if (LastPlotterResult == 0) {
        Messages::ShowMessageWith("msg006", LastCharacters(fileName, kShownNameLength));
    } else {
        Messages::ShowErrPlotter();
    }
}

ImageDialog ImageDialogOf(const PlotterInfo& device) {
    ImageDialog dialog;
    const std::filesystem::path program = Global::ProgramFolder();
    std::error_code ignored;
    // The error_code overload does not throw: a folder that cannot be queried counts as absent,
    // and the program folder is taken.
    dialog.folder = std::filesystem::is_directory(program / "Firmware", ignored)
                        ? (program / "Firmware").string()
                        : program.string();
    dialog.filterKey = IsImageSizeA3(device.TypeCode) ? "cdgFiles01" : "cdgFiles02";
    return dialog;
}

std::optional<std::pair<int32_t, int32_t>> ParseCalibration(std::string_view text) {
    // The first semicolon divides the text; a second one falls into the y part and makes it
    // unreadable, so "1;2;3" is refused.
    const size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos)
        return std::nullopt;
    const std::optional<int32_t> x = CalibrationPart(text.substr(0, semicolon));
    const std::optional<int32_t> y = CalibrationPart(text.substr(semicolon + 1));
    // One bad part discards both, so an offset is never applied to one axis alone.
    if (!x || !y)
        return std::nullopt;
    return std::pair{*x, *y};
}

} // namespace SpecialFeatures
