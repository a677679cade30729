#pragma once
// The rules of the special-features dialog of a plotter or engraver: the device name its settings
// are stored under, the calibration page (jogging the pen from the reference point plus the stored
// calibration, storing the difference, resetting) and the firmware page (the device's version, the
// newest image of the "Firmware" folder or one chosen, the upload). The device is the one the
// command opened (CurrentPlotter); the plotter-library calls go through DeviceCalls, which tests
// replace.

#include "plotbinding/OutputState.h"

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace SpecialFeatures {

// A stored calibration "x;y" in micrometres, each part a decimal number rounded half to even;
// nullopt for anything else. The calibration page and every output run read it alike.
std::optional<std::pair<int32_t, int32_t>> ParseCalibration(std::string_view text);

class DeviceCalls {
public:
    virtual ~DeviceCalls() = default;
    virtual int32_t PreparePenOption(int32_t option);
    virtual int32_t Ausgabemodus(int32_t directOutput);
    virtual int32_t Plotter_positionieren(int32_t x, int32_t y);
    virtual int32_t Plotter_Strecke_ausgeben(int32_t dx, int32_t dy);
    virtual int32_t PenUp();
    virtual int32_t PenDown();
    virtual int32_t Plot_Job_beenden();
    // The answer is the buffer's text up to its first NUL.
    virtual int32_t GetPlotterFirmwareVersion(std::string& answer);
    virtual int32_t UploadFirmware(const std::string& imagePath, int32_t deviceIndex);
};
DeviceCalls& Calls();
// nullptr goes back to the plotter library.
void InstallCalls(std::shared_ptr<DeviceCalls> calls);

inline constexpr int32_t kReferenceX = 215000; // micrometres
inline constexpr int32_t kReferenceY = 145000;
// optStep1 to optStep4, of the calibration page and the label calibration.
inline constexpr std::array<int32_t, 4> kSteps = {10000, 1000, 100, 25};
inline constexpr int32_t kFirstStep = 2;
// The caption of a step from its text ("* mm"): the star its millimetres in the user's locale, and an
// access key of its own: "1&0 mm", "&1 mm", "0.1 &mm", "0.0&25 mm".
std::string StepCaption(std::string_view text, std::size_t step);

// "Plotter" for Kind 1, else "Engraver", with the suffix of the type code: the device type the runs
// look the calibration up under ("Rizavura D3" for type code 9).
std::string DeviceNameOf(const PlotterInfo& device);
// The pen buttons serve pen plotters only (Kind below 2).
bool PenButtonsEnabled(const PlotterInfo& device);
// Micrometres shown as millimetres "0.000" in the user's locale.
std::string Millimetres(int32_t micrometres);

class CalibrationPage {
public:
    // Reads the device's calibration (a text the parser refuses counts as "0;0").
    explicit CalibrationPage(const PlotterInfo& device);

    const std::string& DeviceName() const { return deviceName_; }
    int32_t X() const { return x_; }
    int32_t Y() const { return y_; }
    int32_t step = kFirstStep;

    // Direct output on and the pen to the position shown: at load and on returning to the page.
    void Position() const;
    // One step: 1 right, -1 left, 2 up, -2 down. The position moves only when the device took it.
    void MovePen(int16_t direction);
    void PenUp() const;
    void PenDown() const;
    // Stores the reached position minus the reference point ("-500;1250").
    void Calibrate() const;
    // Deletes the device's row and returns the pen to the reference point.
    void Reset();
    // Leaving the dialog from this page ends the job.
    void Close() const;

private:
    std::string deviceName_;
    int32_t x_ = kReferenceX;
    int32_t y_ = kReferenceY;
};

struct FirmwarePage {
    std::string oldVersion;
    std::string newVersion;
    std::string fileName;
    bool updateEnabled = false;
    bool folderNoteVisible = false; // lblFirmwareinfo1
    bool chosenNoteVisible = false; // lblFirmwareinfo2

    // Entering the page: the job ended, the device's version, the newest image of the folder.
    void Enter(const PlotterInfo& device);
    // An image chosen with the open dialog; false leaves the page as it was.
    bool Choose(const std::string& path);
    // After "msg005" was confirmed: the upload; "msg006" or the plotter error box. The dialog closes.
    void Update(const PlotterInfo& device) const;
};

// The version text of an image chosen by the operator ("kp5_1-05_A3.cas" gives "1.05 A3"), or
// nullopt for a name the page does not accept.
std::optional<std::string> ChosenImageVersion(const std::string& path);
// The open dialog's start folder, title and filter of the device.
struct ImageDialog {
    std::string folder;
    std::string titleKey = "cdgOpenFile";
    std::string filterKey;
};
ImageDialog ImageDialogOf(const PlotterInfo& device);

} // namespace SpecialFeatures
