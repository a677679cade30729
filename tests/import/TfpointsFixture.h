#pragma once
// The fixture of the Tfpoints import tests: a copy of the built data files with a few TAV elements
// added (one label of 10 tags; a header label of 4 tags over a label of 20; header, branch and label
// rows; two label names without a TAV.ini line), TAV.ini in the program folder, the scripted plotter
// library measuring, and small Tfpoints files written by the tests.

#include "tests/model/ModelTestSupport.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace TfpointsTesting {

using Lines = std::vector<std::string>;

// The TAV.ini the fixture writes.
extern const char* const TavIni;

// A one-line identification; labelFormat is the label's format_id when not empty.
std::string Identification(const std::string& header, const std::string& label,
                           const std::string& branch = "", const std::string& labelFormat = "");

class TfpointsImportTest : public ModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static void Write(const std::filesystem::path& file, const std::string& bytes);
    // A Tfpoints file of the model with the marker "|", the formats (one empty format when none) and
    // the identifications; its path.
    std::string Xml(const std::string& model, const Lines& formats, const Lines& identifications);
    // A file of the text as it stands; its path.
    std::string WriteRaw(const std::string& text);

    static const MarkingRecord& Marking(size_t basePlate, size_t segment, size_t label, size_t marking);
    // Line 0 of every marking of the label.
    static Lines FirstLines(size_t basePlate, size_t segment, size_t label);
    // The titles and texts of the boxes shown, one a line.
    std::string Boxes() const;

    std::unique_ptr<TemporaryDataFiles> files;
    std::filesystem::path folder;
    int written = 0;
};

} // namespace TfpointsTesting
