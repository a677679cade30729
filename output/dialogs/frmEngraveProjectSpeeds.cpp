// The engrave dialog's speed lists: texts, graphics and outlines.
#include "output/dialogs/frmEngraveProject.h"

#include "data/DataState.h"
#include "output/dialogs/frmEngraveProjectWidgets.h"
#include "output/engrave/EngraveListNumbers.h"
#include "shell/Messages.h"

#include <QGroupBox>

using namespace EngraveProject;
using namespace EngraveDialogWidgets;

// Fills, empties and reads the three speed lists of texts, graphics and outlines and sends the
// chosen speeds on. Each group is an array in the order engraving, rotation, immersion. The text
// speeds can be switched off one by one by their check boxes, while graphics and outlines count as
// switched on throughout. Sending also passes on whether the test plot box is checked.
SpeedSet frmEngraveProject::TextSpeedLists() const {
    return {SpeedsOf(textSpeedLists_[0], textSpeedBoxes_[0]->isChecked()),
            SpeedsOf(textSpeedLists_[1], textSpeedBoxes_[1]->isChecked()),
            SpeedsOf(textSpeedLists_[2], textSpeedBoxes_[2]->isChecked())};
}

SpeedSet frmEngraveProject::ListsOf(const std::array<QComboBox*, 3>& lists) {
    return {SpeedsOf(lists[0], true), SpeedsOf(lists[1], true), SpeedsOf(lists[2], true)};
}

// The position alone decides which range a list gets, so a swapped array would offer rotation
// speeds as engraving speeds.
void frmEngraveProject::FillSpeedLists(const std::array<QComboBox*, 3>& lists) {
    Fill(lists[0], EngravingSpeedList(EngravingSpeedRange));
    Fill(lists[1], RotationSpeedList(RotationSpeedRange));
    Fill(lists[2], ImmersionSpeedList(ImmersionSpeedRange));
}

// Valid values are 0 to 2, as which also indexes the arrays: 1 refills the rotation list and
// enables it with its unit. Switching off empties the list, so no old choice remains.
void frmEngraveProject::SwitchTextSpeed(int32_t which, bool on) {
    QComboBox* list = textSpeedLists_[static_cast<std::size_t>(which)];
    if (on) {
        Messages::IgnoreErrors([&] {
            Fill(list, which == 0   ? EngravingSpeedList(EngravingSpeedRange)
                       : which == 1 ? RotationSpeedList(RotationSpeedRange)
                                    : ImmersionSpeedList(ImmersionSpeedRange));
        });
    } else {
        Empty(list);
    }
    list->setEnabled(on);
    textSpeedUnits_[static_cast<std::size_t>(which)]->setEnabled(on);
}

// Both the given numbers and the current lists are handed over, and fromDialog tells Set which
// source the call stands for.
void frmEngraveProject::SetTextSpeeds(bool fromDialog, int32_t engravingSpeed, int32_t rotationSpeed,
                                      int32_t immersionSpeed) {
    textSpeeds_.Set(fromDialog, engravingSpeed, rotationSpeed, immersionSpeed, TextSpeedLists(),
                    chkTestPlot_->isChecked());
}

void frmEngraveProject::SetTextSpeedsFromDialog() {
    SetTextSpeeds(true, 0, 0, 0);
}

void frmEngraveProject::SetGraphicSpeeds() {
    SendSpeedSet(ListsOf(graphicSpeedLists_), chkTestPlot_->isChecked());
}

void frmEngraveProject::SetOutlineSpeeds() {
    SendSpeedSet(ListsOf(outlineSpeedLists_), chkTestPlot_->isChecked());
}

void frmEngraveProject::InitGraphicSpeeds() {
    const bool on = state_.GraphicsToEngrave;
    // The rotation and immersion lists need graphics and no test plot. With graphics and a checked
    // test plot all three lists are filled, but only list 0 is enabled.
    const bool spindle = on && !chkTestPlot_->isChecked();
    fraGraphicSpeeds_->setEnabled(on);
    if (on) {
        Messages::IgnoreErrors([this] { FillSpeedLists(graphicSpeedLists_); });
    } else {
        for (QComboBox* list : graphicSpeedLists_)
            Empty(list);
    }
    graphicSpeedLists_[0]->setEnabled(on);
    graphicSpeedLists_[1]->setEnabled(spindle);
    graphicSpeedLists_[2]->setEnabled(spindle);
}
