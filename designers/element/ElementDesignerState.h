#pragma once
// The state the element designer's window shares with the rules of its pages, and what the tag
// measuring dialog and the page procedures reach of the window. Plain code: the window implements
// ElementDesignerForm, tests implement it without a window.

#include <cstdint>
#include <string>

namespace ElementDesigner {

// The window's form values; Booleans False and numbers 0 when the window is created.
struct FormState {
    bool eventsEnabled = false;     // change handlers act only while set
    int32_t deviceFixture = 0;      // fixture code read from the device
    bool isNewElement = false;      // the selected list element is not yet stored
    bool isStripElement = false;    // the element is a strip element
    int32_t groupKind = 0;          // 0 free, -1 not chosen, 1 single group, 2 one group per row
    bool newGroupPending = false;   // the shown group or strip set is not yet stored
    bool parametersChanged = false; // a parameter was changed since load or apply
    bool isCopy = false;            // the shown group is a copy not yet stored
    int32_t projectNo = 0;
    std::string userElementName;
    int32_t FrameRadius = 0;  // micrometres
    int32_t sectionCount = 0; // sections of one strip
    int32_t stripLength = 0;  // micrometres
    int32_t savedCaptionLength = 0;
    int16_t selectedGroupIndex = 0; // 1-based position in the label list

    // A new group or strip set, a change or a copy is not yet stored.
    bool Pending() const { return newGroupPending || parametersChanged || isCopy; }
    void ClearPending() { newGroupPending = parametersChanged = isCopy = false; }
};

// One entry of lstUserLabels: the label part of the name and the stored Left and Top as shown.
struct UserLabelEntry {
    std::string Text;
    std::string Left;
    std::string Top;
};

// Pages of sstDesigner.
enum Page : int32_t { ElementPage = 0, TagGroupPage = 1, StripPage = 2 };

// What the page rules and the tag measuring dialog read and write of the window.
class ElementDesignerForm {
public:
    virtual ~ElementDesignerForm() = default;
    virtual FormState& State() = 0;
    // The parameter boxes txtParameter(0) to txtParameter(18), as the user sees their texts.
    virtual std::string BoxText(int32_t index) const = 0;
    virtual void SetBoxText(int32_t index, const std::string& text) = 0;
    virtual Page CurrentPage() const = 0;
    virtual int32_t DirectionIndex() const = 0; // cmbDirection's entry
    // True when groupKind is 0: the whole group with its counts must fit the design area.
    virtual bool ConsiderTagCount() const = 0;
    virtual void ShowStatusMessage(const std::string& key) = 0;
};

} // namespace ElementDesigner
