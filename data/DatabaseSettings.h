#pragma once
// Device, print and marking settings of the user file (conUser) and the engraving speeds of the
// catalogue (conDatabase). Each write is one statement, so a failure leaves the file as it was; the
// procedures run inside a caller's transaction when there is one and never open their own.

#include "data/MarkingFormats.h"

#include <cstdint>
#include <string>

namespace Database {

// The print settings of one element with the margins of the current printer device.
struct PrintSettingsRecord {
    int32_t MarginLeft = 0; // micrometres
    int32_t MarginTop = 0;
    int32_t LeftDistance = 0; // micrometres
    int32_t PrintMode = 0;
    int32_t PrintStyle = 0;
    bool PrintLastBold = false;
    int32_t ScaleFactor = 0; // thousandths, 1000 = 1:1
};

struct OffsetPair {
    int32_t Left = 0;
    int32_t Top = 0;
};

// The engraving speeds of a material without a row in EngravingMaterials.
inline constexpr int32_t DefaultEngravingSpeed = 14;
inline constexpr int32_t DefaultRotationSpeed = 35000;
inline constexpr int32_t DefaultImmersionSpeed = 6;

// The device type's row: a new row takes the given values (an empty text or a factor 0 as Null); an
// existing row changes only the columns given. False after the error box.
bool SaveDeviceSettings(const std::string& deviceType, const std::string& printerName,
                        const std::string& calibration, const std::string& margins, int32_t scaleFactor);
void DeleteDeviceSettings(const std::string& deviceType);
// The device type's ScaleFactor (thousandths), as GetDoubleValue reads it: 0 without a row or a value,
// and no message.
double GetDeviceScaleFactor(const std::string& deviceType);

// useDeviceMargins: MarginLeft and MarginTop from the "left;top" margins of the device type,
// result False. Otherwise the element's row into the other fields, True; without a row ScaleFactor
// becomes 1000 and the result is False. The result is SavePrintSettings' rowExists.
bool GetPrintSettings(const std::string& deviceType, const std::string& elementName, bool useDeviceMargins,
                      PrintSettingsRecord& settings);
void SavePrintSettings(const std::string& elementName, bool rowExists, const PrintSettingsRecord& settings);

// The label's one MarkingDefaults row from the working format (straight or radial); the later save
// replaces the earlier. LineDistance is the gap between lines and Margin the margin, both in tenths
// of a millimetre; a radial format stores its direction as Rotation and no style flags.
void SaveMarkingDefaults(const std::string& labelName, const MarkingFormat& format);
void SaveRadialMarkingDefaults(const std::string& labelName, const RadialMarkingFormat& format);

// The label's factors divided by 1000; False, the outputs unchanged, without a row or on a failure.
bool GetScaleFactors(double& groupFactorX, double& groupFactorY, double& labelFactorX, double& labelFactorY,
                     const std::string& labelName);
// The shift of one placement; False, the pair unchanged, without a row or on a failure.
bool GetStartOffsets(OffsetPair& offsets, const std::string& elementName, const std::string& labelName,
                     int32_t left, int32_t top);
// The material's speeds from the catalogue; the defaults above for a material without a row.
void GetEngraveSpeeds(const std::string& material, int32_t& engravingSpeed, int32_t& rotationSpeed,
                      int32_t& immersionSpeed);

// EngravingMaterial of the element's row: MaterialName(materialNumber).
void UpdateUserEngravingMaterial(const std::string& elementName, int32_t materialNumber);
// FrameImmersionDepth of the element's row: DepthTenths(depthText).
void UpdateUserFrameImmersionDepth(const std::string& elementName, const std::string& depthText);

} // namespace Database
