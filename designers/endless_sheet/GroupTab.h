#pragma once
// The sheet designer's group tab: the group list lstUserLabels with its commands (new, copy, delete,
// rename, select) and the numbering order, boxes 0 to 7 of the group shown, and the Apply that
// stores the group in the boxes and shows the element again. A single-group sign shows its one group
// without the list.

#include "designers/endless_sheet/DesignerTab.h"
#include "designers/endless_sheet/GroupBoxes.h"
#include "designers/endless_sheet/LabelGroups.h"

#include <QString>

#include <vector>

class QComboBox;
class QHBoxLayout;
class QTreeWidget;
class QTreeWidgetItem;

namespace EndlessSheet {

class GroupTab : public DesignerTab {
public:
    explicit GroupTab(frmDesigner& frame);

    QWidget* Build() override;
    void Initialize() override;
    void Enter() override;
    void Reset() override;
    bool Apply() override;
    void SetOrientationIndex(int32_t index) override;

private:
    // Items count from 1 as the list shows them.
    void GetUserLabels();
    void LoadLabelParameter(int32_t item);
    void EnableLabelGroupControls();
    void SelectLabelItem(int32_t item);
    void HighlightLabel(int32_t label);
    std::vector<GroupItem> GroupItems() const;
    void ApplyTags();
    void NewLabel();
    void CopyLabel();
    void DeleteLabel();
    bool GroupNameEdited(int32_t row, const QString& name);
    void GroupClicked(QTreeWidgetItem* item);
    void OrientationClicked();
    // The tab for one group (the frame alone, centred) or several (the list beside it).
    void LayOut(bool single);

    std::string SelectedName() const;
    void ShowStatusMessage(const std::string& key);
    bool PendingChanges() const;

    FormState& state_;
    GroupBoxes boxes_;
    QTreeWidget* labels_ = nullptr;
    QComboBox* orientation_ = nullptr;
    QHBoxLayout* groupRow_ = nullptr; // list, stretch, frame and Layout, stretch
    bool labelsQuiet_ = false;        // code changes lstUserLabels: its signals are passed over
};

} // namespace EndlessSheet
