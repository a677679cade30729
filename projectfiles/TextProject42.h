#pragma once
// Rebuilding a project from a version 4.2 text project file (".NVP", first value "Projektdatei
// Version 4.2"). The base plates and their segments come from today's catalogue and the elements are
// placed anew; only the texts, the element names and the text formats are taken from the file. The
// file's shape itself depends on the catalogue (one block per segment of each base plate) and on the
// element placed (its labels, a strip or not, each label's last marking), so the walk asks a small
// interface: the program answers from the catalogue and the project model, the fuzz target with
// fixed answers.
//
// A value of the wrong kind, or a step that fails, is skipped: the fields concerned keep what they
// held, the walk goes on and the interface hears of it with the line. The end of the file (also a
// count the rest of the file cannot hold) ends every repetition and the conversion fails.

#include "data/LabelRows.h"
#include "data/ProjectRecords.h"
#include "model/MarkingLineCuts.h"
#include "projectfiles/ExchangeFailure.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TextProject42 {

inline constexpr std::string_view Header = "Projektdatei Version 4.2";

// One catalogue row of BasePlateSegments.
using SegmentRow = LabelRows::PlateSegment;

// The font properties a format line needs.
struct FontMetrics {
    int32_t FontWidth = 0; // per cent of the font height
    int16_t CharDistance = 0;
    double CapitalHeight = 0;
    double FontHeightFactor = 0;
};

class Answers {
public:
    virtual ~Answers() = default;
    // The base plate's segments in ascending Segment order; none for an unknown base plate.
    virtual std::vector<SegmentRow> Segments(const std::string& basePlateName) = 0;
    // The name a renamed catalogue element has now; "" when it was not renamed.
    virtual std::string NewElementName(const std::string& elementName) = 0;
    // Fixture codes, 0 when there is none: of a user element by base-plate type, of a catalogue
    // element by base-plate name.
    virtual int32_t UserFixture(const std::string& deviceType, const std::string& basePlateType,
                                const std::string& elementName) = 0;
    virtual int32_t CatalogueFixture(const std::string& deviceType, const std::string& basePlateName,
                                     const std::string& elementName) = 0;
    virtual std::string Manufacturer(const std::string& elementName) = 0;
    virtual std::string UserManufacturer() = 0;
    // Places the element into the segment (its rectangle set) of the base plate as a new element is
    // placed; false when it cannot be.
    virtual bool AddElement(ProjectRecord& project, int32_t basePlate, int32_t segment,
                            const std::string& elementName, int32_t fixtureId, bool userElement,
                            const std::string& manufacturer) = 0;
    // Grows the endless label (the first of the base plate's first segment) to count tags.
    virtual void AddEndlessTags(ProjectRecord& project, int32_t basePlate, int32_t count) = 0;
    virtual FontMetrics Font(const std::string& fontName) = 0;
    // Positions from 1 in the pen and the tool list; 0 when the name is not listed.
    virtual int32_t PenPosition(const std::string& pen) = 0;
    virtual int32_t ToolPosition(const std::string& tool) = 0;
    // A step skipped at the line.
    virtual void Skipped(int32_t line, const std::string& reason) = 0;
};

struct Outcome {
    enum class Result {
        Converted,
        NotTextProject,   // the first value is not the header
        UnknownBasePlate, // the catalogue has no segment for it; name says which
        UnplacedElement,  // a catalogue element that cannot be placed; name says which
        UnplacedUser,     // the same for a user element
        Failed,           // the file ended early; failure says where
    };
    Result result = Result::Failed;
    std::string name;
    ExchangeFile::Failure failure;
    // The marking lines longer than a project holds, cut to it.
    project::MarkingLineCuts cuts;
};

// The device type of a 4.2 device code; "" for an unknown one.
std::string DeviceTypeOfCode(int32_t code);

// Builds project from the file (path: its own name, which the project takes with "mpr" for its last
// three characters). Marking lines stay bytes of the file; other texts are converted from codePage.
Outcome Convert(std::string_view bytes, int32_t codePage, const std::string& path, float defaultZoom,
                ProjectRecord& project, Answers& answers);

} // namespace TextProject42
