// The three layouts of a Tfpoints import: the label texts alone, grouped under headers, or grouped
// under headers and branches. A filling pass writes the label texts tag by tag, adding copies of the
// element (and base plates) as they are needed; the heading passes then write one header (and
// branch) text per block of label tags.

#include "import/TfpointsImport.h"

#include "data/CheckedMath.h"
#include "data/DataState.h"
#include "model/FontsWorkingFormats.h"
#include "model/ProjectBasePlates.h"
#include "model/ProjectPlacement.h"
#include "model/ProjectState.h"
#include "model/TagMarking.h"
#include "platform/error/AppError.h"
#include "platform/error/QuotedText.h"
#include "shell/ErrorBoundary.h"

#include <cmath>

namespace Import {

namespace {

// The element in the first slot of the first base plate: the pattern of every copy.
const SegmentRecord& ModelElement() {
    return CurrentProjectRecord().BasePlates.at(0).Segments.at(0);
}

int32_t LastSlot() {
    return static_cast<int32_t>(CurrentProjectRecord().BasePlates.at(0).Segments.size()) - 1;
}

int32_t LastLabel() {
    return static_cast<int32_t>(ModelElement().Labels.size()) - 1;
}

int32_t LastMarking(int32_t label) {
    return static_cast<int32_t>(ModelElement().Labels.at(static_cast<size_t>(label)).Markings.size()) - 1;
}

// The first label of the model element with the name; -1 when none.
int32_t FirstLabelNamed(const std::string& name) {
    const auto& labels = ModelElement().Labels;
    for (size_t l = 0; l < labels.size(); ++l)
        if (labels[l].LabelName == name)
            return static_cast<int32_t>(l);
    return -1;
}

const std::string& LabelNameAtCursor() {
    return CurrentBasePlateRecord()
        .Segments.at(static_cast<size_t>(CurrentSegment))
        .Labels.at(static_cast<size_t>(CurrentLabel))
        .LabelName;
}

// Moves to the next label, and to the next slot after the last label.
void NextLabel() {
    if (++CurrentLabel > LastLabel())
        ++CurrentSegment;
}

// The label tags per header tag: label count / header count to the nearest whole number, a half to
// the even one; 0 without header tags.
int32_t GroupRatio(int32_t labelCount, int32_t headerCount) {
    return headerCount > 0 ? CheckedMath::Round(static_cast<double>(labelCount) / headerCount) : 0;
}

} // namespace

std::string TfpointsImport::GroupKey(Layout layout, size_t identification) const {
    const TfpointsIdentification& entry = file.Identifications[identification];
    // The header and the branch kept apart by a character no text holds.
    return layout == Layout::HeadersAndBranches ? entry.Header + '\n' + entry.Branch : entry.Header;
}

bool TfpointsImport::StartPass(const std::string& labelName, int32_t labelIndex) {
    const int32_t first = FirstLabelNamed(labelName);
    if (first < 0)
        throw AppError(ErrSubscriptOutOfRange, "The element has no label " + Quoted(labelName));
    const MarkingRecord& tag = ModelElement().Labels[static_cast<size_t>(first)].Markings.at(0);
    tagWidth_ = CheckedMath::Sub(tag.Right, tag.Left);
    tagHeight_ = CheckedMath::Sub(tag.Bottom, tag.Top);
    const SegmentRecord& element = ModelElement();
    if (!TagMarking::GetDefaultSettings(element.ElementName,
                                        element.Labels.at(static_cast<size_t>(labelIndex)).LabelName,
                                        IsSet(element.UserDefined), tagWidth_, tagHeight_))
        return false;
    defaultCodePage_ = FontProperties.CodePage;
    defaultCharDistance_ = FontProperties.CharDistance;
    CurrentBasePlate = 0;
    CurrentSegment = 0;
    CurrentLabel = 0;
    CurrentMarking = 0;
    lastFormatId_.reset();
    return true;
}

void TfpointsImport::FillingPass(Layout layout, int32_t ratio) {
    const size_t count = file.Identifications.size();
    size_t i = 0;
    int32_t k = 0;
    std::string key = GroupKey(layout, 0);
    while (i < count) {
        if (CurrentSegment > LastSlot()) {
            project::AddBasePlate(modelBasePlateName, false);
            project::AddElement(modelElementName, modelFixtureId, FlagFalse, "TAV", FlagFalse, FlagFalse);
            CurrentSegment = 0;
            CurrentLabel = 0;
            CurrentMarking = 0;
        } else if (CurrentLabel > LastLabel()) {
            project::AddElement(modelElementName, modelFixtureId, FlagFalse, "TAV", FlagFalse, FlagFalse);
            CurrentLabel = 0;
            CurrentMarking = 0;
        } else if (CurrentMarking > LastMarking(CurrentLabel)) {
            CurrentMarking = 0;
        }
        if (LabelNameAtCursor() != roles.Label) {
            NextLabel();
            continue;
        }
        if (layout != Layout::Labels && k >= ratio) {
            k = 0;
            key = GroupKey(layout, i);
            continue;
        }
        if (layout == Layout::Labels || GroupKey(layout, i) == key) {
            const TfpointsIdentification& entry = file.Identifications[i];
            if (!entry.Label.empty())
                FitTextToLabel(entry.LabelFormatId, entry.Label, i, "Label");
            ++i;
        }
        ++CurrentMarking;
        ++k;
        if (CurrentMarking > LastMarking(CurrentLabel))
            NextLabel();
    }
}

void TfpointsImport::HeadingPass(Layout layout, bool branches, int32_t ratio) {
    const std::string& role = branches ? roles.Branch : roles.Header;
    const size_t count = file.Identifications.size();
    size_t i = 0;
    int32_t k = 0;
    // A key no identification has, so that the first one starts a heading.
    std::string key(1, '\0');
    const auto& basePlates = CurrentProjectRecord().BasePlates;
    while (i < count) {
        if (CurrentSegment <= LastSlot()) {
            if (CurrentLabel <= LastLabel()) {
                if (CurrentMarking > LastMarking(CurrentLabel))
                    CurrentMarking = 0;
            } else if (CurrentBasePlateRecord()
                           .Segments.at(static_cast<size_t>(CurrentSegment))
                           .ElementName.empty()) {
                return;
            } else {
                CurrentLabel = 0;
                CurrentMarking = 0;
            }
        } else {
            if (++CurrentBasePlate > static_cast<int32_t>(basePlates.size()) - 1)
                return;
            CurrentSegment = 0;
            CurrentLabel = 0;
            CurrentMarking = 0;
        }
        if (LabelNameAtCursor() != role) {
            NextLabel();
            continue;
        }
        const std::string identificationKey = GroupKey(layout, i);
        if (identificationKey != key || k >= ratio) {
            const TfpointsIdentification& entry = file.Identifications[i];
            const std::string& text = branches ? entry.Branch : entry.Header;
            if (!text.empty())
                FitTextToLabel(branches ? entry.BranchFormatId : entry.HeaderFormatId, text, i,
                               branches ? "Branch" : "Header");
            ++CurrentMarking;
            k = 0;
            key = identificationKey;
        }
        ++i;
        ++k;
        if (CurrentMarking > LastMarking(CurrentLabel))
            NextLabel();
    }
}

bool TfpointsImport::RunLayout(Layout layout) {
    static constexpr const char* Locations[] = {"Import.ImportLabels", "Import.ImportHeaderAndLabels",
                                                "Import.ImportHeaderBranchAndLabels"};
    bool result = false;
    Messages::Guard(Locations[static_cast<int>(layout)], [&] {
        if (layout == Layout::Labels) {
            if (!StartPass(roles.Label, 0))
                return;
            FillingPass(layout, 0);
            result = true;
            return;
        }
        int32_t headerCount = 0;
        int32_t labelCount = 0;
        for (const LabelRecord& label : ModelElement().Labels) {
            if (label.LabelName == roles.Header)
                headerCount += static_cast<int32_t>(label.Markings.size());
            else if (label.LabelName == roles.Label &&
                     (layout == Layout::Headers || label.LabelName != roles.Branch))
                labelCount += static_cast<int32_t>(label.Markings.size());
        }
        // Without a whole label tag per header tag no block would ever take a text.
        const int32_t ratio = GroupRatio(labelCount, headerCount);
        if (ratio == 0)
            return;
        if (!StartPass(roles.Label, FirstLabelNamed(roles.Label)))
            return;
        FillingPass(layout, ratio);
        if (layout == Layout::HeadersAndBranches) {
            if (!StartPass(roles.Branch, FirstLabelNamed(roles.Branch)))
                return;
            HeadingPass(layout, true, ratio);
        }
        if (!StartPass(roles.Header, FirstLabelNamed(roles.Header)))
            return;
        HeadingPass(layout, false, ratio);
        result = true;
    });
    return result;
}

bool TfpointsImport::ImportLabels() {
    return RunLayout(Layout::Labels);
}

bool TfpointsImport::ImportHeaderAndLabels() {
    return RunLayout(Layout::Headers);
}

bool TfpointsImport::ImportHeaderBranchAndLabels() {
    return RunLayout(Layout::HeadersAndBranches);
}

} // namespace Import
