#pragma once
// What the print routines read of the user file: the labels' calibrated scale factors and start
// offsets and the device's scale factor. The program's data reads the user file; tests install their
// own to count and answer the queries.

#include "data/DatabaseSettings.h"

#include <memory>
#include <string>

namespace PrintProject {

class PrintData {
public:
    virtual ~PrintData() = default;
    // The four factors divided by 1000; false without a row.
    virtual bool GetScaleFactors(double& groupFactorX, double& groupFactorY, double& labelFactorX,
                                 double& labelFactorY, const std::string& labelName);
    // False without a row.
    virtual bool GetStartOffsets(Database::OffsetPair& offsets, const std::string& elementName,
                                 const std::string& labelName, int32_t left, int32_t top);
    // The device type's ScaleFactor, per mille; 0 without a row.
    virtual double DeviceScaleFactor(const std::string& deviceType);
};

PrintData& Data();
// nullptr goes back to the user file.
void InstallData(std::shared_ptr<PrintData> data);

} // namespace PrintProject
