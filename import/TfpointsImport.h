#pragma once
// A new project from a Tfpoints file: the catalogue element of the file's model (manufacturer TAV),
// the roles of its labels (TAV.ini in the program folder), the file's formats as marking formats, a
// project with the base plate and element the current device type uses for the model, and then one
// of three layouts writing the identifications into the element's tags, adding copies of the element
// and base plates while identifications remain. Each text is split at the file's new-line marker,
// placed by the text-origin rule and measured by the plotter library; a text that does not fit is
// written all the same and only its marking's fit flag is cleared. A line longer than a marking line
// holds is cut, and the import says so once at its end.
//
// One object serves one import; its members are the steps, each true on success, so that tests run
// them one by one.

#include "data/MarkingFormats.h"
#include "import/TavIni.h"
#include "import/TfpointsReader.h"
#include "model/MarkingLineCuts.h"

#include <optional>
#include <string>
#include <vector>

namespace Import {

class TfpointsImport {
public:
    // The whole import. True when the layout succeeded; once the project exists it stays open, marked
    // modified, with the cursor at base plate 0 and nothing below it.
    bool ImportFile(const std::string& path);

    // Reads the file; a fault of a run-time kind shows the error box under "Import.ImportXml".
    bool ImportXml(const std::string& path);
    // The model's element and the roles of its labels.
    bool GetModel();
    // The roles from TAV.ini; errors under "Import.GetLabelNames".
    bool GetLabelNames();
    // The converted formats; errors under "Import.GetFormats".
    bool GetFormats();
    // The new project with its base plate and the element; "msg143" when the device type has none.
    bool AddImportBasePlate();
    // The layouts; errors under "Import." and their name.
    bool ImportLabels();
    bool ImportHeaderAndLabels();
    bool ImportHeaderBranchAndLabels();

    TfpointsData file;
    std::string modelElementName;
    TavLabelNames roles;
    std::vector<MarkingFormat> importFormats;
    std::string modelBasePlateName;
    int32_t modelFixtureId = 0;

private:
    enum class Layout { Labels, Headers, HeadersAndBranches };
    bool RunLayout(Layout layout);
    bool StartPass(const std::string& labelName, int32_t labelIndex);
    void FillingPass(Layout layout, int32_t ratio);
    void HeadingPass(Layout layout, bool branches, int32_t ratio);
    std::string GroupKey(Layout layout, size_t identification) const;
    // The text of the identification's element (xmlTag: "Header", "Branch" or "Label") into the
    // current marking, each line bounded to a marking line.
    void FitTextToLabel(const std::string& formatId, const std::string& text, size_t identification,
                        const char* xmlTag);
    void LoadFormat(const std::string& formatId, const std::string& text);
    void PlaceTextLines();

    std::vector<int32_t> formatCodePages_; // the code page of each converted format's font
    // The label's default font, loaded at the start of a pass.
    int32_t defaultCodePage_ = 0;
    int32_t defaultCharDistance_ = 0;
    int32_t tagWidth_ = 0;
    int32_t tagHeight_ = 0;
    MarkingFormat currentFormat_;
    int32_t currentCodePage_ = 0;
    std::optional<std::string> lastFormatId_; // empty optional: no format loaded
    project::MarkingLineCuts cuts_;
};

} // namespace Import
