/*
 * Builds the state a designer test starts from and clears it afterwards. Set-up runs the base
 * fixture first, then puts in the recording services, the temporary data files and the
 * program-wide message texts, designer kind and design rectangle. A test can then open a design
 * project or write stored labels by SQL through conUser, and read back the titles of the scripted
 * boxes. Tear-down drops the data files before the base fixture is taken down.
 */
#include "tests/designers/element/DesignerTestSupport.h"

#include "data/DataState.h"
#include "data/DesignerState.h"
#include "designers/element/DesignElement.h"
#include "designers/element/TagDesigning.h"
#include "shell/ProgramGlobals.h"
#include "shell/Texts.h"

#include <filesystem>
#include <vector>

void DesignerTest::SetUp() {
    ModelTest::SetUp();
    ModelNeighbours::Install(services);
    files = std::make_unique<TemporaryDataFiles>(
        std::vector<std::filesystem::path>{NORVANE_FIXTURES "/designers/catalogue.sql"},
        std::vector<std::filesystem::path>{});
    Others.Add("trvManufacturer03", "User library");
    for (const char* key : {"msg037", "msg038", "msg039", "msg040", "msg041", "msg043", "msg118"})
        MessageTexts.Add(key, key);
    DesignerKind = DesignerPlotterElement;
    CurrentDesignRect = DesignRect();
}

void DesignerTest::TearDown() {
    files.reset();
    ModelTest::TearDown();
}

void DesignerTest::OpenDesignProject(const std::string& basePlateType, int32_t fullSizeWidth) {
    TagDesigning::AddDesignProject();
    TagDesigning::AddDesignBasePlate(basePlateType, fullSizeWidth);
}

void DesignerTest::Store(const std::string& elementName, const StoredLabel& label) {
    // OR IGNORE lets a test store several labels under one element: the later calls leave the
    // existing Elements row alone.
    conUser.Execute("INSERT OR IGNORE INTO Elements (ElementName, Designed) VALUES (?, -1)", {elementName});
    conUser.Execute(
        "INSERT INTO Labels (LabelName, LabelType, Width, Height, HCount, VCount, HDistance, VDistance,"
        " Orientation, Rotation, Radius, FrameType) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0)",
        {label.Name, label.Type, label.Width, label.Height, label.HCount, label.VCount, label.HDistance,
         label.VDistance, label.Orientation});
    conUser.Execute("INSERT INTO ElementLabels (ElementName, LabelName, [Left], [Top]) VALUES (?, ?, ?, ?)",
                    {elementName, label.Name, label.Left, label.Top});
}

void DesignerTest::FreshBoxes() {
    // The old boxes are destroyed before the new ones are built; the assignment alone would build
    // the new set while the old one still existed.
    dialogs.reset();
    dialogs = std::make_unique<Dialogs::ScriptedDialogs>();
}

std::vector<std::string> DesignerTest::BoxTitles() const {
    std::vector<std::string> titles;
    for (const auto& request : dialogs->messageBox->Asked())
        titles.push_back(request.title);
    return titles;
}
