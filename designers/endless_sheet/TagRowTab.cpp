/*
 * Builds the page for a row of tags and links its boxes with the stored label. Enter resets the
 * boxes for a new element or loads the stored row. Apply stores and reloads through StoreTagRow
 * and LoadTagParameter. The label layout button is enabled only while the row is stored without
 * pending edits on entry, and again after a successful Apply.
 */
#include "designers/endless_sheet/TagRowTab.h"

#include "designers/endless_sheet/TagRows.h"
#include "designers/endless_sheet/frmDesigner.h"
#include "forms/NamedControl.h"
#include "view/Highlighting.h"
#include "view/Win32ApiLayouts.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace EndlessSheet {

TagRowTab::TagRowTab(frmDesigner& frame) : EndlessTab(frame), boxes_(frame.Kind(), frame.Form()) {}

QWidget* TagRowTab::Build() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    auto* group = Forms::Keyed<QGroupBox>(page, "fraLabelParameter", "fraLabelParameter");
    auto* grid = new QGridLayout(group);
    // A negative second box leaves out the slash, the second box and the unit, as the row for the
    // tag count needs.
    const auto pair = [&](int row, const char* key, int first, int second) {
        grid->addWidget(frmDesigner::Caption(group, "lblParameter", key), row, 0);
        grid->addWidget(frame_.AddBox(first, group, boxes_), row, 1);
        if (second >= 0) {
            grid->addWidget(frmDesigner::Slash(group), row, 2);
            grid->addWidget(frame_.AddBox(second, group, boxes_), row, 3);
            grid->addWidget(frmDesigner::Caption(group, "lblMM", "lblMillimeter"), row, 4);
        }
    };
    // Across the web first: a tag's height, then its width along the web; the gap between the tags of
    // a row, then between two rows.
    pair(0, "lblEndlessLabelDimension", 0, 1);
    pair(1, "lblLabelsPerRow", 2, -1);
    pair(2, "lblEndlessLabelDistance", 3, 4);
    grid->addWidget(frame_.AddButton("cmdApplyTags", group), 3, 3, 1, 2);
    layout->addWidget(group);
    layout->addWidget(frame_.AddButton("cmdLabelLayout", page));
    layout->addStretch();
    frame_.OnClick(
        "cmdApplyTags", [this] { ApplyTags(); }, true);
    frame_.OnClick(
        "cmdLabelLayout", [this] { frame_.OpenLabelLayout(); }, true);
    return page;
}

void TagRowTab::Enter() {
    Begin(true);
    FormState& state = frame_.State();
    if (state.newElement) {
        boxes_.Reset();
    } else {
        LoadTagParameter(frame_.Form(), frame_.SelectedName());
        Highlighting::ShowLabelHighlight(0);
    }
    Win32Api::ShowDesignBasePlate();
    // Read after loading, so the button follows the flags as they stand at the end of Enter.
    frame_.Control("cmdLabelLayout")->setEnabled(!state.newLabel && !state.labelChanged);
}

void TagRowTab::Reset() {
    boxes_.Reset();
}

// When storing or reloading fails, the method returns before it touches the highlight, the layout
// button or the status message.
bool TagRowTab::Apply() {
    if (!frame_.StoreAndReload(StoreTagRow, LoadTagParameter))
        return false;
    Highlighting::ShowLabelHighlight(0);
    Win32Api::ShowDesignBasePlate();
    frame_.Control("cmdLabelLayout")->setEnabled(true);
    frame_.ShowStatusMessage("");
    return true;
}

void TagRowTab::ApplyTags() {
    // The order matters: without pending changes neither the size comparison nor the question
    // takes place. If the change is not accepted, the boxes keep their text and nothing is stored.
    if (frame_.PendingChanges() && frame_.SizeChangeAccepted(TagParametersChanged(frame_.Form())))
        Apply();
}

} // namespace EndlessSheet
