#pragma once
// frmEndlessDesigner and frmSheetDesigner: one frame, their differences in FrameKind. The list tab of
// user elements with its commands and the transfer into the catalogue, the parameter tabs with the
// boxes txtParameter, Close and Back, the status line, the sheet's group list. The rules are
// ParameterBoxes, UserElements, Transfer, TagRows, Strips and LabelGroups; this class wires the
// controls to them and to the design project.

#include "designers/endless_sheet/FrameKinds.h"
#include "designers/endless_sheet/LabelGroups.h"
#include "designers/endless_sheet/ParameterBoxes.h"

#include <QDialog>

#include <functional>
#include <map>
#include <string>
#include <vector>

class NumberBox;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace EndlessSheet {

class frmDesigner : public QDialog, private DesignerForm {
public:
    frmDesigner(const FrameKind& frame, int32_t projectNo, const std::string& userElementName,
                QWidget* owner = nullptr);

    FormState& State() override { return state_; }
    ParameterBoxes& Boxes() { return boxes_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // DesignerForm.
    std::string BoxText(int32_t index) const override;
    void SetBoxText(int32_t index, const std::string& text) override;
    bool BoxEnabled(int32_t index) const override;
    void SetBoxEnabled(int32_t index, bool enabled) override;
    void SetControlEnabled(std::string_view name, int32_t index, bool enabled) override;
    void SetOrientationIndex(int32_t index) override;

    void BuildControls();
    QWidget* BuildListTab();
    QWidget* BuildTagTab();
    QWidget* BuildStripTab();
    QWidget* BuildGroupTab();
    // The group tab for one group (the frame alone, centred) or several (the list beside it).
    void LayOutGroupTab(bool single);
    QWidget* BuildTransferFrame();
    NumberBox* AddBox(int32_t index, QWidget* parent);
    QPushButton* AddButton(const char* name, QWidget* parent, bool validates = true);

    void Load();
    void InitializeControls();
    void ShowStatusMessage(const std::string& key);
    void EnableElementControls();
    void ClearDesign();
    void GetUserElements();
    void ShowSelectedElement();
    void OpenParameterTab();
    void TabClicked(int32_t shown);
    void Back();
    bool Unload();
    void SetHeight(int32_t twips);
    // Stores the shown parameter tab; false when nothing was stored.
    bool ApplyCurrentTab();
    bool ApplyTagRow();
    void ApplyTags();
    // A tab's store, then the stored element reloaded into the design project and the boxes.
    using TabStore = bool (*)(DesignerForm&, const std::string&);
    using TabLoad = void (*)(DesignerForm&, const std::string&);
    bool StoreAndReload(TabStore store, TabLoad load);
    bool ApplyStrips();
    void ApplyStripButton();
    void DivideSection(int32_t section);
    void OpenLabelLayout();

    // The sheet's group tab (frmDesignerGroups.cpp); items count from 1 as the list shows them.
    void EnterGroupTab();
    void GetUserLabels();
    void LoadLabelParameter(int32_t item);
    void EnableLabelGroupControls();
    bool ApplyLabelGroup();
    void SelectLabelItem(int32_t item);
    void HighlightLabel(int32_t label);
    std::vector<GroupItem> GroupItems() const;
    void NewLabel();
    void CopyLabel();
    void DeleteLabel();
    bool GroupNameEdited(int32_t row, const QString& name);
    void GroupClicked(QTreeWidgetItem* item);
    void OrientationClicked();

    void SelectionChanged();
    bool CheckName(const QString& name);
    void NameAccepted(QTreeWidgetItem* item);
    void NewElement();
    void DeleteElement();
    void ExportElement();
    void ImportElement();
    void KindChosen();
    bool ChoicesComplete() const;
    void OpenTransfer();
    void CancelTransfer();
    void RunTransfer();
    // The focused box refused its entry when the click took the focus away.
    bool EntryRefused() const;

    int32_t SelectedRow() const;
    std::string SelectedName() const;
    void SelectRow(int32_t row);
    void RemoveSelectedEntry();
    bool PendingChanges() const;

    const FrameKind& frame_;
    int32_t projectNo_;
    std::string userElementName_;
    FormState state_;
    ParameterBoxes boxes_;
    bool listing_ = false;     // code changes the list: its signals are passed over
    bool labelsQuiet_ = false; // the same for lstUserLabels
    bool loaded_ = false;
    int32_t shownTab_ = 0;
    NumberBox* lastBox_ = nullptr;

    QTabWidget* tabs_ = nullptr;
    QTreeWidget* list_ = nullptr;
    QTreeWidget* labels_ = nullptr;
    QHBoxLayout* groupRow_ = nullptr; // the group tab: list, stretch, frame and Layout, stretch
    std::map<std::string, QWidget*, std::less<>> controls_;
    std::map<int32_t, NumberBox*> parameterBoxes_;
    std::vector<QWidget*> partitionButtons_;
    std::vector<QWidget*> sectionLabels_;
    std::vector<QRadioButton*> choiceOptions_;
    std::vector<QGroupBox*> choiceFrames_;
    QComboBox* orientation_ = nullptr;
    QComboBox* manufacturer_ = nullptr;
    QGroupBox* transferFrame_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* statusPicture_ = nullptr;
};

// How cmdLabelLayout opens the layout editor (label name, frame type, width, height and frame radius in
// micrometres): LayoutEditors::OpenTagLayout unless a test records the call.
using TagLayoutOpener = std::function<void(const std::string&, int32_t, int32_t, int32_t, int32_t)>;
void SetTagLayoutOpener(TagLayoutOpener opener);

// The windows as start-up installs them for DesignerKind 8 and 4.
void ShowEndlessDesigner(int32_t projectNo, const std::string& userElementName);
void ShowSheetDesigner(int32_t projectNo, const std::string& userElementName);

} // namespace EndlessSheet
