#pragma once
// The state the endless and the sheet designer share with the rules of their pages, and what those
// rules reach of the window. Plain code: the window implements DesignerForm, tests implement it without
// a window.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace EndlessSheet {

// The window's variables; Booleans False and numbers 0 when the window is created.
struct FormState {
    bool newElement = false;              // the selected entry is not yet stored
    bool stripMode = false;               // endless: strips (tab 2), else tags (tab 1)
    bool newLabel = false;                // the label in the boxes was never stored
    bool labelChanged = false;            // the boxes differ from the stored label
    bool labelCopied = false;             // sheet: the group in the boxes is an unsaved copy
    bool parametersLoaded = false;        // the change handling acts only while set
    int32_t sectionCount = 0;             // endless: sections of the strip, 1 to 5
    int32_t stripHeight = 0;              // endless: micrometres, the sum of the sections
    std::string savedGap;                 // endless: box 3 kept while a row holds one tag
    std::array<std::string, 2> savedGaps; // sheet: boxes 6 and 7 kept while their count is 1
    int16_t currentLabelItem = 0;         // sheet: 1-based position of the group in lstUserLabels
    int16_t storedOrientation = 0;        // sheet: the loaded group's code, kept while no order is chosen
    int32_t tabCaptionLength = 0;
};

// What the box rules read and write of the window. Writing a text raises no change handling: the
// rules raise it themselves.
class DesignerForm {
public:
    virtual ~DesignerForm() = default;
    virtual FormState& State() = 0;
    // txtParameter(index) as the user sees it.
    virtual std::string BoxText(int32_t index) const = 0;
    virtual void SetBoxText(int32_t index, const std::string& text) = 0;
    virtual bool BoxEnabled(int32_t index) const = 0;
    virtual void SetBoxEnabled(int32_t index, bool enabled) = 0;
    // A button by name ("cmdLabelLayout", "cmdNewLabel", "cmdCopyLabel") or a control array's item
    // ("cmdPartition", index), "lblPartition" and the section rows ("lblSection", index).
    virtual void SetControlEnabled(std::string_view name, int32_t index, bool enabled) = 0;
    // Sheet: the entry of cmbOrientation shown.
    virtual void SetOrientationIndex(int32_t index) = 0;
};

} // namespace EndlessSheet
