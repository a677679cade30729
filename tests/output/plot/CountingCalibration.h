#pragma once
// A stand-in of the label calibration for the output tests: rows set by the test, queries counted.

#include "output/plot/OutputCoordinates.h"

#include <cstdint>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// Calibration rows by label name and by placement, counting the queries.
class CountingCalibration : public OutputCoordinates::CalibrationSource {
public:
    bool ScaleFactorsOf(const std::string& labelName, OutputCoordinates::ScaleFactors& found) override {
        factorQueries.push_back(labelName);
        const auto row = factors.find(labelName);
        if (row == factors.end())
            return false;
        found = row->second;
        return true;
    }
    bool StartOffsetOf(const std::string& elementName, const std::string& labelName, int32_t left,
                       int32_t top, OutputCoordinates::Point& offset) override {
        ++offsetQueries;
        const auto row = offsets.find({elementName, labelName, left, top});
        if (row == offsets.end())
            return false;
        offset = row->second;
        return true;
    }
    std::map<std::string, OutputCoordinates::ScaleFactors> factors;
    std::map<std::tuple<std::string, std::string, int32_t, int32_t>, OutputCoordinates::Point> offsets;
    std::vector<std::string> factorQueries;
    int offsetQueries = 0;
};
