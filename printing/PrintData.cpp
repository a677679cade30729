/*
 * Passes the print routines' queries on to the database through virtual methods that an installed
 * replacement can override. Data() serves the object installed last, or the default one.
 */
#include "printing/PrintData.h"

namespace PrintProject {

namespace {

std::shared_ptr<PrintData>& Installed() {
    static std::shared_ptr<PrintData> installed = std::make_shared<PrintData>();
    return installed;
}

} // namespace

bool PrintData::GetScaleFactors(double& groupFactorX, double& groupFactorY, double& labelFactorX,
                                double& labelFactorY, const std::string& labelName) {
    return Database::GetScaleFactors(groupFactorX, groupFactorY, labelFactorX, labelFactorY, labelName);
}

bool PrintData::GetStartOffsets(Database::OffsetPair& offsets, const std::string& elementName,
                                const std::string& labelName, int32_t left, int32_t top) {
    return Database::GetStartOffsets(offsets, elementName, labelName, left, top);
}

double PrintData::DeviceScaleFactor(const std::string& deviceType) {
    return Database::GetDeviceScaleFactor(deviceType);
}

// Do not keep the reference across InstallData, which can destroy the object behind it.
PrintData& Data() {
    return *Installed();
}

void InstallData(std::shared_ptr<PrintData> data) {
    // A null argument installs a fresh default object, so Data() can dereference without a check.
    Installed() = data ? std::move(data) : std::make_shared<PrintData>();
}

} // namespace PrintProject
