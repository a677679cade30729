// Arbitrary bytes through the walk of version 4.2 text projects, with fixed answers in place of the
// catalogue and the project model: every base plate has two segments, and an element is placed by
// its first letter as a strip ("S"), an endless label ("E") or two tags of two markings each. The walk
// must end, leave every label's arrays within their limits, and log and report every step it passes
// over in a short message.

#include "fuzz/support/MessageCheck.h"
#include "projectfiles/TextProject42.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// The largest signed 16-bit number, which bounds the arrays both when AddEndlessTags resizes them
// and after the walk.
constexpr std::size_t MaxEntries = 32767;

// Tags are 9000 wide and markings 8000, both on a grid of 10000 from left. With left 0, two tags
// cover 0 to 9000 and 10000 to 19000, and markings start at 500, 10500 and so on, so with four
// markings the last two lie past the tags.
LabelRecord Label(const std::string& type, int32_t left, std::size_t tags, std::size_t markings) {
    LabelRecord label;
    label.LabelName = type + " label";
    label.LabelType = type;
    label.VCount = 1;
    label.HCount = static_cast<int16_t>(tags);
    label.HPitch = 10000;
    for (std::size_t t = 0; t < tags; ++t) {
        const int32_t x = left + static_cast<int32_t>(t) * 10000;
        label.TagPositions.push_back({FlagFalse, FlagFalse, x, 1000, x + 9000, 6000});
    }
    for (std::size_t m = 0; m < markings; ++m) {
        MarkingRecord marking;
        marking.Left = left + static_cast<int32_t>(m) * 10000 + 500;
        marking.Top = 1500;
        marking.Right = marking.Left + 8000;
        marking.Bottom = 5500;
        label.Markings.push_back(marking);
    }
    label.HasMarkings = ToFlag(markings > 0);
    return label;
}

// Holds no state: each answer depends only on its arguments, so the same input meets the same
// answers on every run.
class FixedAnswers : public TextProject42::Answers {
public:
    std::vector<TextProject42::SegmentRow> Segments(const std::string& basePlateName) override {
        // This name lets the input reach a base plate without segments; any other gets two side by
        // side, the second starting at 200000 where the first ends.
        if (basePlateName == "none")
            return {};
        return {{1, 0, 0, 200000, 100000, 0, 0, 200000, 100000},
                {2, 200000, 0, 200000, 100000, 200000, 0, 200000, 100000}};
    }
    std::string NewElementName(const std::string& elementName) override {
        return elementName == "old" ? "new" : "";
    }
    int32_t UserFixture(const std::string&, const std::string&, const std::string&) override { return 48; }
    int32_t CatalogueFixture(const std::string&, const std::string&, const std::string&) override {
        return 50;
    }
    std::string Manufacturer(const std::string&) override { return "Maker"; }
    std::string UserManufacturer() override { return "User"; }
    bool AddElement(ProjectRecord& project, int32_t basePlate, int32_t segment,
                    const std::string& elementName, int32_t fixtureId, bool userElement,
                    const std::string& manufacturer) override {
        // Refuses before touching the project, so the segment keeps what it held.
        if (elementName == "unplaceable")
            return false;
        SegmentRecord& s = project.BasePlates.at(static_cast<std::size_t>(basePlate))
                               .Segments.at(static_cast<std::size_t>(segment));
        s.ElementName = elementName;
        s.FixtureID = fixtureId;
        s.UserDefined = ToFlag(userElement);
        s.ManufacturerName = manufacturer;
        s.Labels.clear();
        // An empty name is allowed here: index 0 of an empty std::string reads a null character,
        // which falls to the default case.
        switch (elementName[0]) {
        case 'S':
            s.Labels = {Label("Strip", s.Left, 1, 1), Label("Strip", s.Left + 20000, 1, 1)};
            break;
        case 'E':
            s.Labels = {Label("Endless", s.Left, 2, 2)};
            break;
        default:
            // The first label's fourth marking ends at s.Left + 38500, so the second label,
            // starting at 50000, does not overlap it.
            s.Labels = {Label("Tag", s.Left, 2, 4), Label("Tag", s.Left + 50000, 1, 1)};
        }
        return true;
    }
    // The count is the new size, not an increment: from two entries, 5 adds three copies of the
    // last, at the same position. Both arrays must already hold an entry for back(), as the labels
    // from AddElement do.
    void AddEndlessTags(ProjectRecord& project, int32_t basePlate, int32_t count) override {
        LabelRecord& label =
            project.BasePlates.at(static_cast<std::size_t>(basePlate)).Segments.at(0).Labels.at(0);
        const auto grown = static_cast<std::size_t>(count);
        // A negative count turns into a huge size_t and is caught here too, before resize could
        // try to allocate it.
        if (grown > MaxEntries)
            std::abort();
        label.TagPositions.resize(grown, label.TagPositions.back());
        label.Markings.resize(grown, label.Markings.back());
    }
    TextProject42::FontMetrics Font(const std::string& fontName) override {
        if (fontName.empty())
            return {};
        return {80, static_cast<int16_t>(fontName.size()), 0.7, 1.0};
    }
    int32_t PenPosition(const std::string& pen) override { return pen == "black" ? 1 : 0; }
    int32_t ToolPosition(const std::string& tool) override { return tool == "cutter" ? 1 : 0; }
    void Skipped(int32_t, const std::string& reason) override { FuzzSupport::CheckMessage(reason); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ProjectRecord project;
    FixedAnswers answers;
    const TextProject42::Outcome outcome =
        TextProject42::Convert(bytes, 1252, "/fuzz/project.NVP", 1.0F, project, answers);
    if (outcome.result == TextProject42::Outcome::Result::Failed)
        FuzzSupport::CheckMessage(outcome.failure.Describe());
    // Runs after a failed walk as well, since the project may be partly filled by then. Separators
    // can come only from the walk itself, as FixedAnswers adds none.
    for (const auto& plate : project.BasePlates)
        for (const auto& segment : plate.Segments)
            for (const auto& label : segment.Labels)
                if (label.Separators.size() > MaxEntries || label.Markings.size() > MaxEntries ||
                    label.TagPositions.size() > MaxEntries)
                    std::abort();
    return 0;
}
