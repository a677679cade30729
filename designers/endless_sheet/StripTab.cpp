/*
 * Builds the page for a strip element and carries its values between the boxes, the user file and
 * the view of the design. Build comes first, because it creates the boxes, labels and buttons that
 * the other methods use. Enter fills the boxes with fresh values for a new element or with the
 * stored strip. Apply stores the boxes through StoreStrips, reads them back through
 * LoadStripParameter and then refreshes the view. The apply button takes the longer way through
 * ApplyStripButton, which can ask the user before it calls Apply.
 */
#include "designers/endless_sheet/StripTab.h"

#include "cataloguewidgets/frmStripLayout.h"
#include "designers/element/LabelLayoutFlags.h"
#include "designers/endless_sheet/DesignLabels.h"
#include "designers/endless_sheet/Strips.h"
#include "designers/endless_sheet/frmDesigner.h"
#include "forms/NamedControl.h"
#include "forms/NumberBox.h"
#include "shell/Messages.h"
#include "shell/ProgramGlobals.h"
#include "shellwidgets/LanguageWindow.h"
#include "view/Highlighting.h"
#include "view/Win32ApiLayouts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace EndlessSheet {

StripTab::StripTab(frmDesigner& frame) : EndlessTab(frame), boxes_(frame.Kind(), frame.Form()) {}

QWidget* StripTab::Build() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = Forms::Keyed<QGroupBox>(page, "fraStripSizeAndLayout", "fraStripSizeAndLayout");
    auto* grid = new QGridLayout(group);
    grid->addWidget(frmDesigner::Caption(group, "lblParameter", "lblStripDimension"), 0, 0);
    grid->addWidget(frame_.AddBox(5, group, boxes_), 0, 1);
    grid->addWidget(frmDesigner::Slash(group), 0, 2);
    grid->addWidget(frame_.AddBox(6, group, boxes_), 0, 3);
    grid->addWidget(frmDesigner::Caption(group, "lblMM", "lblMillimeter"), 0, 4);
    grid->addWidget(frmDesigner::Caption(group, "lblParameter", "lblNoOfStrips"), 1, 0);
    grid->addWidget(frame_.AddBox(7, group, boxes_), 1, 1);
    auto* partition = frmDesigner::Caption(group, "lblPartition", "lblPartition");
    frame_.AddControl("lblPartition", partition);
    grid->addWidget(partition, 2, 0);
    // Section numbers count from 0 here but captions from 1. Section 2 gets the key "lblSection3",
    // grid row 5 and box 10.
    for (int32_t section = 0; section < 5; ++section) {
        const std::string key = "lblSection" + std::to_string(section + 1);
        auto* label = frmDesigner::Caption(group, "lblSection", "");
        Language::SetDesignCaption(*label, key);
        label->setText(QString::fromStdString(key));
        // Caption and unit are pushed in turn, so section n owns entries 2n and 2n + 1.
        // SetItemEnabled depends on this order.
        sectionLabels_.push_back(label);
        grid->addWidget(label, 3 + section, 0);
        grid->addWidget(frame_.AddBox(8 + section, group, boxes_), 3 + section, 1);
        auto* unit = frmDesigner::Caption(group, "lblMM", "lblMillimeter");
        sectionLabels_.push_back(unit);
        grid->addWidget(unit, 3 + section, 2);
        auto* button = new QPushButton("cmdPartition", group);
        button->setObjectName("cmdPartition");
        Language::SetDesignCaption(*button, "cmdPartition");
        partitionButtons_.push_back(button);
        // The frame is the context object, so the connection ends when the frame is destroyed. The
        // section is captured by value because the loop variable is gone when the click arrives.
        QObject::connect(button, &QPushButton::clicked, &frame_, [this, section] {
            if (frame_.ShownBoxesAccepted())
                DivideSection(section);
        });
        grid->addWidget(button, 3 + section, 3);
    }
    grid->addWidget(frame_.AddButton("cmdApplyStrips", group), 8, 3, 1, 2);
    frame_.OnClick(
        "cmdApplyStrips", [this] { ApplyStripButton(); }, true);
    // The width cannot be typed here. The box is still filled by LoadStripParameter and read by
    // StripRecord.
    frame_.Box(5)->setEnabled(false);
    layout->addWidget(group);
    layout->addStretch();
    return page;
}

// Returns false for another name or an index out of range, which includes any call before Build
// while the vectors are empty. For "lblSection", index 2 switches entries 4 and 5.
bool StripTab::SetItemEnabled(std::string_view name, int32_t index, bool enabled) {
    if (name == "cmdPartition" && index >= 0 && index < static_cast<int32_t>(partitionButtons_.size())) {
        partitionButtons_[static_cast<std::size_t>(index)]->setEnabled(enabled);
        return true;
    }
    if (name == "lblSection" && index >= 0 && 2 * index + 1 < static_cast<int32_t>(sectionLabels_.size())) {
        sectionLabels_[static_cast<std::size_t>(2 * index)]->setEnabled(enabled);
        sectionLabels_[static_cast<std::size_t>(2 * index + 1)]->setEnabled(enabled);
        return true;
    }
    return false;
}

void StripTab::Enter() {
    Begin(false);
    FormState& state = frame_.State();
    if (state.newElement) {
        boxes_.Reset();
    } else {
        LoadStripParameter(frame_.Form(), frame_.SelectedName());
        // The state is held by reference, so this loop runs to the section count that
        // LoadStripParameter has just set.
        for (int32_t section = 0; section < state.sectionCount; ++section)
            Highlighting::ShowLabelHighlight(section);
    }
    Win32Api::ShowDesignBasePlate();
    boxes_.ShowSections();
}

void StripTab::Reset() {
    boxes_.Reset();
}

// A failed store or reload leaves the highlights and the base plate view as they were. The section
// count is read after the reload, since loading sets it anew.
bool StripTab::Apply() {
    if (!frame_.StoreAndReload(StoreStrips, LoadStripParameter))
        return false;
    for (int32_t section = 0; section < frame_.State().sectionCount; ++section)
        Highlighting::ShowLabelHighlight(section);
    Win32Api::ShowDesignBasePlate();
    boxes_.ShowSections();
    return true;
}

void StripTab::ApplyStripButton() {
    const FormState& state = frame_.State();
    if (!state.newLabel && !state.labelChanged)
        return;
    // The comparison must come before Apply, which stores the boxes and fills them again from the
    // file.
    const bool changed = StripParametersChanged(frame_.Form());
    if (TagDesigning::HasAnyLabelLayout(state.newLabel) && changed) {
        // A refusal leaves the edited boxes as they are and stores nothing.
        if (!Messages::ShowWarning("msg119", Messages::MbDefaultButton2))
            return;
        TagDesigning::ResetLabelLayouts();
    }
    Apply();
}

// The size handed to the strip layout is that of the section's first tag in the design, not the
// text in the boxes. A tag with Top 10000 and Bottom 25000 gives a height of 15000. CurrentLabel
// is set before the layout opens, and a section without a design label does nothing.
void StripTab::DivideSection(int32_t section) {
    const LabelRecord* label = DesignLabel(section);
    if (label == nullptr)
        return;
    CurrentLabel = section;
    const TagPosition& tag = label->TagPositions[0];
    ShowStripLayout(label->LabelName, tag.Right - tag.Left, tag.Bottom - tag.Top, &frame_);
}

} // namespace EndlessSheet
