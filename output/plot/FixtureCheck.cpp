/*
 * Compares the fixture each placed segment expects with the codes the plotter reported, and passes
 * the result to a dialog through callbacks. CheckFixtures reads the codes, Mismatches turns them
 * into segment indices without touching the device or the dialog, and ShowReading displays those
 * indices and gives the verdict. The indices are positions in the current base plate's segment
 * list, so that list must not change between comparing and showing.
 */
#include "output/plot/FixtureCheck.h"

#include "model/ModelNeighbours.h"
#include "model/ProjectState.h"
#include "output/device/NVPlotCalls.h"
#include "output/plot/OutputPass.h"
#include "plotbinding/OutputState.h"
#include "shell/Messages.h"

#include <algorithm>

namespace FixtureCheck {

bool AcceptsAnyFixture(std::string_view basePlateName) {
    return basePlateName == "TALVO NV 400 4fach" || basePlateName == "TALVO KP 250 2fach";
}

std::vector<int32_t> Mismatches(const BasePlateRecord& plate, const std::vector<int32_t>& fixtures,
                                int32_t typeCode) {
    std::vector<int32_t> mismatching;
    const std::size_t segments = plate.Segments.size();
    for (std::size_t i = 0; i < segments; ++i) {
        const SegmentRecord& segment = plate.Segments[i];
        // An empty segment is skipped but still uses up its index, so the later segments stay
        // lined up with their codes.
        if (segment.ElementName.empty())
            continue;
        const int32_t fixture = segment.FixtureID;
        // A code that was not reported reads as 0, so a short or empty reading can match only a
        // fixture of 0.
        const auto code = [&](std::size_t index) { return index < fixtures.size() ? fixtures[index] : 0; };
        bool matches = false;
        if (segments > fixtures.size()) {
            matches = fixture == code(0);
        } else if (segments == 2 && typeCode == 3) {
            // With the codes 128, 0, 48 the first segment may expect 128 or 48, and the second
            // must expect 48.
            matches = i == 0
                          ? fixture == code(0) || (code(0) == FirstSlotCode && fixture == OlderFirstSlotCode)
                          : fixture == code(2);
        } else if (fixture == AnyFixture) {
            // This is reached only when segments and codes are compared one to one; the branches
            // above treat AnyFixture as an ordinary number.
            matches = AcceptsAnyFixture(plate.BasePlateName);
        } else {
            matches = fixture == code(i);
        }
        if (!matches)
            mismatching.push_back(static_cast<int32_t>(i));
    }
    return mismatching;
}

std::string MismatchText() {
    return OutputPass::MessageText("msg091");
}

bool ShowReading(const std::vector<int32_t>& mismatching, bool ask, const MismatchView& view) {
    const auto& segments = CurrentBasePlateRecord().Segments;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const auto segment = static_cast<int32_t>(i);
        if (!segments[i].ElementName.empty() && view.MarkSegment)
            view.MarkSegment(segment,
                             std::find(mismatching.begin(), mismatching.end(), segment) != mismatching.end());
    }
    if (mismatching.empty()) {
        if (view.ShowMatch)
            view.ShowMatch();
        return true;
    }
    if (view.ShowSegmentsPage)
        view.ShowSegmentsPage();
    if (view.ShowStatus)
        view.ShowStatus(MismatchText(), true);
    // Without ask a mismatch is refused with no warning box.
    return ask && Messages::ShowWarning("msg091", Messages::MbDefaultButton2);
}

bool CheckFixtures(bool ask, const MismatchView& view) {
    if (!NVPlotCalls::GetFixtures())
        return false;
    return ShowReading(Mismatches(CurrentBasePlateRecord(), PlotterFixtures, CurrentPlotter.TypeCode), ask,
                       view);
}

} // namespace FixtureCheck
