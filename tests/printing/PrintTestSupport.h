#pragma once
// The set-up of the print tests: one project with one base plate in the model, a printer that
// records (or files PDFs in a folder), scripted message boxes and pump, and a data seam that
// answers and counts the calibration queries.

#include "data/ProjectRecords.h"
#include "platform/dialogs/ScriptedDialogs.h"
#include "platform/printer/RecordingBackend.h"
#include "platform/pump/ScriptedPump.h"
#include "printing/PrintData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FakePrintData : public PrintProject::PrintData {
public:
    struct Factors {
        double gx = 1, gy = 1, lx = 1, ly = 1;
    };
    std::map<std::string, Factors> factors;
    std::map<std::string, Database::OffsetPair> offsets; // by label name
    double deviceScaleFactor = 1000;
    std::vector<std::string> scaleQueries;

    bool GetScaleFactors(double& gx, double& gy, double& lx, double& ly,
                         const std::string& labelName) override;
    bool GetStartOffsets(Database::OffsetPair& pair, const std::string& elementName,
                         const std::string& labelName, int32_t left, int32_t top) override;
    double DeviceScaleFactor(const std::string&) override { return deviceScaleFactor; }
};

class PrintTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A project of the device type with one empty base plate, made current.
    BasePlateRecord& UsePlate(const std::string& deviceType);
    // Files the documents as PDFs in folder instead of recording them.
    void PrintToPdf(const std::filesystem::path& folder);
    // Builds the output flags of the current plate with every flag of every item set.
    void FlagEverything();
    // The titles of the message boxes shown.
    std::vector<std::string> BoxTitles() const;

    std::shared_ptr<Printer::Recording> recording = std::make_shared<Printer::Recording>();
    std::shared_ptr<FakePrintData> data = std::make_shared<FakePrintData>();
    std::unique_ptr<Dialogs::ScriptedDialogs> dialogs;
    Pump::ScriptedPump* pump = nullptr;
};

// The one application of the test program, made at the first set-up: a QGuiApplication where the
// printing rules are tested alone (PrintRulesApplication.cpp), the window tests' QApplication with
// the program's key rules where the print windows are (PrintWindowApplication.cpp).
void EnsurePrintApplication();

// A label of VCount x HCount tags of the size given from (left, top), column by column, with the
// number of markings per tag (each filling its tag, filled with text "T<tag>").
LabelRecord MakeLabel(const std::string& name, int32_t left, int32_t top, int16_t vCount, int16_t hCount,
                      int32_t tagWidth, int32_t tagHeight, int markingsPerTag = 1);

// Expects the operation's arguments to be the values given, each within 0.01.
void ExpectArgs(const Printer::RecordedOperation& operation, std::vector<double> expected);
