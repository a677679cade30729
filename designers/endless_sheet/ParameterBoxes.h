#pragma once
// The parameter boxes txtParameter of the endless and the sheet designer: the entry check run when a
// box is left, the change handling of an edit, the reset values, the section rule that keeps an
// endless strip's sections adding up to its height, and the section rows' enabled states.

#include "designers/endless_sheet/DesignerForm.h"

#include <cstdint>
#include <string>

namespace EndlessSheet {

// An endless strip has up to five sections, whose lengths stand in boxes 8 to 12.
inline constexpr int32_t FirstSectionBox = 8;
inline constexpr int32_t MaxSections = 5;

class ParameterBoxes {
public:
    ParameterBoxes(WindowKind kind, DesignerForm& form) : kind_(kind), form_(form) {}

    enum class Entry { Accepted, Refused, NotANumber };
    // The entry check of box index: an accepted entry is shown in its pattern (raising the change
    // handling where the text changes); a refused one shows nothing and a text that is no number (or
    // that overflows its conversion) shows "msg036". The caller keeps the focus in the box unless
    // accepted. Sheet boxes past 7 are not checked.
    Entry Check(int32_t index);
    // The change handling of box index (its text was changed by the operator or by Write).
    void Changed(int32_t index);
    // Sets the box's text and raises the change handling when it changed.
    void Write(int32_t index, const std::string& text);

    // Boxes 0 to 4 (endless tag row) to "0.00", "0.00", "1", "0.000", "0.000", the gap in a row
    // disabled with its count of 1.
    void ResetTagParameters();
    // Boxes 5 to 12 (endless strip) to 1000.00, "0.00", "1" and "0.00" five times.
    void ResetStripParameters();
    // Boxes 0 to 7 (sheet group) to their defaults, or empty, each gap box enabled unless its count
    // reads "1"; the first orientation.
    void ResetLabelParameters(bool withDefaults);
    // One section spanning the strip height of box 6; raises the change handling of the boxes it changes.
    void ResetSections();
    // The section rule for the section box just accepted (8 to 12); false when the sections would
    // exceed the strip height (nothing changed then).
    bool AdjustSections(int32_t index);
    // The enabled states of the section boxes, their rows and partition buttons.
    void ShowSections();

private:
    void ChangedEndless(int32_t index);
    void ChangedSheet(int32_t index);
    // A count box's gap box follows it: disabled and zero while the count reads "1".
    void FollowCount(int32_t countBox, int32_t gapBox, std::string& savedGap);
    // The gap box takes input unless its count box reads "1".
    void EnableGap(int32_t countBox, int32_t gapBox);
    std::string Millimetres(double micrometres) const;

    WindowKind kind_;
    DesignerForm& form_;
};

} // namespace EndlessSheet
