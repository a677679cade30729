#pragma once
// LabelPreview: what the marking editor tells the label preview window beside it. The preview
// shows one tag of the current label with the texts of one grid row in the working format.

#include <cstdint>

namespace MarkingEditorRules {

class LabelPreview {
public:
    virtual ~LabelPreview() = default;
    // The usable text width and height of a strip marking, micrometres.
    virtual void SetMarkingWidth(int32_t width) = 0;
    virtual void SetMarkingHeight(int32_t height) = 0;
    // The number of grid rows the preview pages through.
    virtual void SetMarkingRange(int32_t rows) = 0;
    // Takes the working format over and redraws.
    virtual void RefreshPreviewParameter() = 0;
    // Takes the texts of grid row `row` (1-based) over, redraws and updates its buttons.
    virtual void RefreshPreviewTexts(int32_t row) = 0;
    // Takes the current label and the working format over; the editor calls it once its settings
    // are loaded, before it fills its grid.
    virtual void Load() {}
};

} // namespace MarkingEditorRules
