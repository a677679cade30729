#pragma once
// The list tab of the endless and the sheet designer: the user elements of the frame's device types
// with New, Delete, Import, Export, Edit and Transfer, the choice frames a new element is made with,
// and the transfer frame below the tabs that moves the selected element into the catalogue.

#include "designers/endless_sheet/FrameKinds.h"

#include <string>
#include <vector>

class QComboBox;
class QGroupBox;
class QRadioButton;
class QString;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace EndlessSheet {

class frmDesigner;

class ElementListTab {
public:
    ElementListTab(frmDesigner& window, const FrameKind& frame, const std::string& userElementName);
    ElementListTab(const ElementListTab&) = delete;
    ElementListTab& operator=(const ElementListTab&) = delete;

    QWidget* Build();
    QWidget* BuildTransferFrame();
    // The column caption and the transfer's offer; the transfer frame hidden.
    void Initialize();
    // The elements listed, the one the designer was opened for (else the first) selected and shown.
    void Fill();
    void EnableElementControls();
    std::string SelectedName() const;
    std::string SelectedBasePlate() const; // the hidden base-plate column of the selected entry

private:
    void ClearDesign();
    void GetUserElements();
    void ShowSelectedElement();
    void SelectionChanged();
    bool CheckName(int32_t row, const QString& name);
    void NameAccepted(QTreeWidgetItem* item);
    void NewElement();
    void DeleteElement();
    void ExportElement();
    void ImportElement();
    void KindChosen();
    bool Checked(const char* option) const;
    bool ChoicesComplete() const;
    void OpenTransfer();
    void CancelTransfer();
    void RunTransfer();

    int32_t SelectedRow() const;
    void SelectRow(int32_t row);
    void RemoveSelectedEntry();

    frmDesigner& window_;
    const FrameKind& frame_;
    FormState& state_;
    std::string userElementName_;
    bool listing_ = false; // code changes the list: its signals are passed over
    QTreeWidget* list_ = nullptr;
    std::vector<QRadioButton*> choiceOptions_;
    std::vector<QGroupBox*> choiceFrames_;
    QComboBox* manufacturer_ = nullptr;
    QGroupBox* transferFrame_ = nullptr;
};

} // namespace EndlessSheet
