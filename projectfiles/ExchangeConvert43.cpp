/*
 * Rewrites a version 4.3 export in the current format, wholly in memory. Convert reads the old
 * file once from front to back into small row structs, then builds the rows of the new sections
 * and writes them. Nothing is written until the placements have been read, because they supply the
 * label orientations. An exception on the way ends in a failure outcome without bytes.
 */
#include "projectfiles/ExchangeConvert43.h"

#include "data/ExchangeSections.h"
#include "projectfiles/ExchangeValueReader.h"
#include "projectfiles/ExchangeValueWriter.h"

#include <vector>

namespace ExchangeFile {

namespace {

constexpr int32_t KindPlotter = 1;
constexpr int32_t KindEngraver = 128;
constexpr int32_t KindEndless = 256;
constexpr int32_t KindSheet = 512;

// The values of one old label row and of one old placement row; the fewest bytes they take.
constexpr std::size_t LabelValues = 18;
constexpr std::size_t PlacementValues = 5;

struct OldFixture {
    std::string elementName;
    int32_t kind = 0;
    int32_t fixture = 0;
};

struct OldLabel {
    std::string name;
    int32_t width = 0;
    int32_t height = 0;
    int32_t rotation = 0;
    int32_t hDistance = 0;
    int32_t vDistance = 0;
    int32_t hCount = 0;
    int32_t vCount = 0;
    int32_t orientation = 0;
};

struct OldPlacement {
    std::string labelName;
    int32_t left = 0;
    int32_t top = 0;
    int32_t orientation = 0;
};

// Replaces each two-byte paragraph sign with one backslash, so "A§B" becomes "A\B". Labels and
// placements both pass through here, which keeps their names matching in the new file.
std::string CurrentLabelName(std::string_view name) {
    static constexpr std::string_view Paragraph = "\xC2\xA7"; // "§" in UTF-8
    std::string current;
    for (std::size_t i = 0; i < name.size();) {
        if (name.substr(i, Paragraph.size()) == Paragraph) {
            current += '\\';
            i += Paragraph.size();
        } else {
            current += name[i++];
        }
    }
    return current;
}

OldFixture ReadFixture(ValueReader& reader) {
    OldFixture row;
    row.elementName = reader.Text();
    row.kind = reader.Int32();
    row.fixture = reader.Int32();
    return row;
}

// A section's row count, checked against what the rest of the file can hold.
int32_t RowCount(ValueReader& reader, std::size_t valuesPerRow, bool atLeastOne) {
    reader.Any();
    const int32_t count = reader.Int32();
    if (atLeastOne && count <= 0)
        reader.Fail(ErrInvalidProcedureCall, "the section has no rows");
    // Checked before a caller sizes a vector by the count. With 180 bytes left and 18 values per
    // label, at most 180 / 18 + 1 = 11 rows pass.
    if (count > 0 && static_cast<std::size_t>(count) > reader.BytesLeft() / valuesPerRow + 1)
        reader.Fail(ErrInputPastEnd, "the section announces more rows than the file holds");
    return std::max(count, 0);
}

// Expands the one or two old fixture rows into one row per device. The first old row can yield
// plotter, endless or sheet devices, the second engravers; another kind in either place yields
// nothing. With "DIN A3 2fach", a plotter and an engraver give three rows with fixture 48 and five
// with 50; with "DIN A3 1fach" they give one with 128 and two with 129. Other plates keep the
// fixture number read.
std::vector<std::vector<Db::Value>>
FixtureRows(const OldFixture& first, const std::optional<OldFixture>& second, const std::string& basePlate) {
    const bool single = basePlate == "DIN A3 1fach";
    const bool twofold = basePlate == "DIN A3 2fach";
    std::vector<std::vector<Db::Value>> rows;
    const auto add = [&](std::initializer_list<std::string_view> devices, const std::string& plateType,
                         const OldFixture& old, int32_t fixture) {
        for (const auto device : devices)
            rows.push_back({std::string(device), plateType, old.elementName, fixture});
    };
    if (first.kind == KindPlotter) {
        const int32_t fixture = twofold ? 48 : single ? 128 : first.fixture;
        add({"Plotter A3"}, basePlate, first, fixture);
        if (!single)
            add({"Plotter A4", "Plotter Basic"}, basePlate, first, fixture);
    } else if (first.kind == KindEndless) {
        // Endless and sheet devices ignore the old plate name and fixture number.
        add({"Printer Endless"}, "Endless", first, 0);
    } else if (first.kind == KindSheet) {
        add({"Printer A4"}, "DIN A4 Sheet", first, 0);
    }
    if (second && second->kind == KindEngraver) {
        const int32_t fixture = twofold ? 50 : single ? 129 : second->fixture;
        add({"Engraver A3", "Rizavura D3"}, basePlate, *second, fixture);
        if (!single)
            add({"Engraver A4", "Engraver E4", "Engraver Basic"}, basePlate, *second, fixture);
    }
    return rows;
}

void WriteSection(ValueWriter& writer, std::size_t section, const std::vector<std::vector<Db::Value>>& rows) {
    if (rows.empty())
        return;
    writer.Line({std::string(Sections[section].table), static_cast<int64_t>(rows.size())});
    for (const auto& row : rows)
        writer.Line(row);
}

std::string Convert(ValueReader& reader, int32_t codePage) {
    reader.Any();
    const std::string elementName = reader.Text();
    const std::string basePlate = reader.Text();

    reader.Any();
    const int32_t fixtureCount = reader.Int32();
    const OldFixture first = ReadFixture(reader);
    std::optional<OldFixture> second;
    // A count other than 2 is read as one row.
    if (fixtureCount == 2)
        second = ReadFixture(reader);
    // The last old row decides the label type and the element name of the placements.
    const OldFixture& last = second ? *second : first;

    std::vector<OldLabel> labels(static_cast<std::size_t>(RowCount(reader, LabelValues, true)));
    for (auto& label : labels) {
        label.name = reader.Text();
        label.width = reader.Int32();
        label.height = reader.Int32();
        // Unused values must still be read, or the following ones would shift: 3 + 11 + 1 + 3
        // makes the 18 of LabelValues.
        for (int i = 0; i < 11; ++i)
            reader.Any();
        label.rotation = reader.Int32();
        for (int i = 0; i < 3; ++i)
            reader.Any();
    }

    const int32_t skipped = RowCount(reader, 1, false);
    for (int32_t i = 0; i < skipped; ++i)
        reader.SkipLine();

    // The fourth section's name and count. The count is not used: the section has one row per
    // label, in label order, so rows are matched by position.
    reader.Any();
    reader.Any();
    for (auto& label : labels) {
        reader.Any();
        label.hDistance = reader.Int32();
        label.vDistance = reader.Int32();
        label.hCount = reader.Int32();
        label.vCount = reader.Int32();
        reader.Any();
    }

    std::vector<OldPlacement> placements(static_cast<std::size_t>(RowCount(reader, PlacementValues, true)));
    for (auto& placement : placements) {
        reader.Any();
        placement.labelName = reader.Text();
        placement.left = reader.Int32();
        placement.top = reader.Int32();
        placement.orientation = reader.Int32();
        // The new format keeps the orientation on the label, not on the placement. The first label
        // of that name gets it, and a later placement of the same label overwrites it; a label
        // without a placement keeps 0.
        for (auto& label : labels) {
            if (label.name == placement.labelName) {
                label.orientation = placement.orientation;
                break;
            }
        }
    }

    ValueWriter writer(codePage);
    writer.Line({std::string(Header50)});
    writer.Line({elementName});
    WriteSection(writer, FixtureIDsSection, FixtureRows(first, second, basePlate));
    const std::string labelType = last.kind == KindEndless ? "Endless" : "Tag";
    std::vector<std::vector<Db::Value>> labelRows;
    // With a count of 1 the pitch is the label's own size: width 200, hCount 1 and hDistance 0
    // give 200, while hCount 3 and hDistance 250 give 250.
    for (const auto& label : labels)
        labelRows.push_back({CurrentLabelName(label.name), labelType, label.width, label.height, label.hCount,
                             label.vCount, label.hCount == 1 ? label.width : label.hDistance,
                             label.vCount == 1 ? label.height : label.vDistance, label.orientation,
                             label.rotation, int32_t{0}, "FALSE"});
    WriteSection(writer, LabelsSection, labelRows);
    std::vector<std::vector<Db::Value>> placementRows;
    for (const auto& placement : placements)
        placementRows.push_back(
            {last.elementName, CurrentLabelName(placement.labelName), placement.left, placement.top});
    // Written last, as ImportElement checks placement labels against the labels read before and
    // stops after this section.
    WriteSection(writer, ElementLabelsSection, placementRows);
    return writer.Bytes();
}

} // namespace

ConvertOutcome ConvertExportFile43(std::string_view bytes, int32_t codePage) {
    ConvertOutcome outcome;
    try {
        ValueReader reader(bytes, codePage);
        outcome.bytes = Convert(reader, codePage);
    } catch (const std::exception& error) {
        outcome.failure = FailureOf("FileAccess.ConvertExportFile43", error);
    }
    return outcome;
}

} // namespace ExchangeFile
