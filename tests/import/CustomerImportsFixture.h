#pragma once
// The fixture of the plate-list and customer workbook imports: a copy of the built data files with a
// label of three markings (two 20 x 5 mm, one 5 x 20 mm) on the elements "PL Plate" and "HD Plate", a
// label of 31 markings 40 x 4 mm (entry 3 only 1 mm high) on "Leistungsschild_Drossel_KRV" and
// "KRV Typ"; Import.ini in the program folder, Format.mdb in a temporary user data folder, and the
// scripted plotter library measuring (characters x height x width per cent).

#include "tests/model/ModelTestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace CustomerImports {

using Lines = std::vector<std::string>;

// The element information window's texts.
class InfoNeighbours : public RecordingNeighbours {
public:
    void ShowElementInfo(const std::string& text) override { infos.push_back(text); }
    std::vector<std::string> infos;
};

// "[MARKINGPARAMETER]" with ISO_3098 at the capital height (1/10 mm), centred, one line.
std::string MarkingParameters(int32_t capitalHeight = 25);

struct FieldMapRow {
    std::string labelName;
    int32_t markingNo;
    int32_t fieldNo;
};

// A formula saved without its value, as scripts write workbooks.
struct Formula {
    std::string text;
};

struct WorkbookCell {
    std::string reference; // "B5"
    std::variant<std::string, double, Formula> value;
};

class CustomerImportTest : public ModelTest {
protected:
    CustomerImportTest();
    void SetUp() override;
    void TearDown() override;

    void WriteIni(const std::string& text) const;
    void WriteFieldMap(const std::vector<FieldMapRow>& rows) const;
    // A file of the text in the folder; its path.
    std::string WriteFile(const std::string& name, const std::string& text) const;
    // A workbook of one sheet of that name holding the cells, and a second sheet; its path.
    std::string WriteWorkbook(const std::string& sheetName, const std::vector<WorkbookCell>& cells) const;
    // A project for the device type with the element in segment 0 of an "A3 4-slot" base plate, that
    // segment current.
    void PlaceElement(const std::string& elementName, const std::string& deviceType = "Plotter A3");

    // Line 0 of each marking of the first label of the segment's element.
    static Lines FirstLines(size_t segment = 0);
    static MarkingRecord& Marking(size_t segment, size_t entry);
    // The titles and texts of the boxes shown, one a line.
    std::string Boxes() const;
    // The texts of the boxes that say what was cut, or what formulas have no value, keyed by
    // themselves ("msgImportCutCount 1").
    static void KeyTheCutTexts();
    // The project as a project file: "" when it can be written, else why not.
    static std::string WhyNotWritable();

    std::shared_ptr<InfoNeighbours> info = std::make_shared<InfoNeighbours>();
    std::unique_ptr<TemporaryDataFiles> files;
    std::filesystem::path folder;
};

} // namespace CustomerImports
