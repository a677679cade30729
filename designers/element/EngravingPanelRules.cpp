/*
 * Checks a typed engraving depth and passes depth, material and release on to be stored.
 * AcceptDepth compares with storedDepth_, which Store updates after a successful write, so Store
 * should be given the text AcceptDepth showed. The form state is held by reference and must
 * outlive the object.
 */
#include "designers/element/EngravingPanelRules.h"

#include "designers/element/DesignerNumbers.h"
#include "designers/element/TagGroupStore.h"
#include "shell/NumberText.h"

namespace ElementDesigner {

namespace {

constexpr double MaximumDepth = 2.0;

} // namespace

DepthEntry EngravingPanelRules::AcceptDepth(const std::string& text) const {
    if (text.empty())
        return {};
    const std::optional<double> depth = NumberText::Parse(text);
    if (!depth)
        return {false, DesignerNumbers::MillimetreText(0, 1), "msg036", false};
    // Tested before rounding, so 2.04 is refused and not shown as 2.0.
    if (*depth < 0 || *depth > MaximumDepth)
        return {};
    DepthEntry entry{true, NumberText::FormatHalfAway(*depth, 1), "", false};
    // Texts are compared, not numbers; until the first successful Store, storedDepth_ is empty and
    // each accepted depth counts as changed.
    entry.changed = *entry.shown != storedDepth_;
    return entry;
}

void EngravingPanelRules::Store(const std::string& elementName, bool listEmpty, int32_t materialIndex,
                                const std::string& depth, bool materialChanged) {
    if (listEmpty || state_.isNewElement || !state_.eventsEnabled)
        return;
    if (StoreEngravingParameter(elementName, materialIndex, depth, materialChanged))
        storedDepth_ = depth;
}

void EngravingPanelRules::Release(const UserElementEntry& element, bool released) const {
    if (!state_.eventsEnabled || state_.isNewElement)
        return;
    StoreEngravingRelease(element.Name, element.BasePlateType, element.Fixture, released);
}

} // namespace ElementDesigner
