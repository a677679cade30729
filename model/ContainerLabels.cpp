/*
 * Changes the layout flag and the type of design labels together in the current project's records.
 * Both operations select by name through ForEachDesignLabel, so labels sharing a name change
 * together and an unknown name changes nothing.
 */
#include "model/ContainerLabels.h"

#include "model/ProjectState.h"

namespace TagDesigning {

namespace {

template <class Change> void ForEachDesignLabel(const std::string& labelName, Change&& change) {
    for (LabelRecord& label : CurrentProjectRecord().BasePlates.at(0).Segments.at(0).Labels)
        if (label.LabelName == labelName)
            change(label);
}

} // namespace

void SetContainerLabel(const std::string& labelName) {
    ForEachDesignLabel(labelName, [](LabelRecord& label) {
        label.HasLayout = FlagTrue;
        // Repeating the call is harmless: "Container" and "EndlessContainer" match neither branch
        // and stay.
        if (label.LabelType == "Tag")
            label.LabelType = "Container";
        else if (label.LabelType == "Endless")
            label.LabelType = "EndlessContainer";
    });
}

void ResetContainerLabel(const std::string& labelName) {
    ForEachDesignLabel(labelName, [](LabelRecord& label) {
        label.HasLayout = FlagFalse;
        if (label.LabelType == "Container")
            label.LabelType = "Tag";
        else if (label.LabelType == "EndlessContainer")
            label.LabelType = "Endless";
    });
}

} // namespace TagDesigning
