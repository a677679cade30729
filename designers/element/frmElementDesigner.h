#pragma once
// The element designer window of the plotter and the engraver designer (DesignerKind 1 or 2): the
// element page with the user element list, the support plate and the element kind, the tag-group
// page and the strip page, one enabled at a time. The controls are ElementDesignerControls'; the
// rules are plain code the window forwards its events to and whose answers it shows: the element
// list (ElementListRules), the support plates (SupportPlateRules), the engraving panel
// (EngravingPanelRules), the tag-group page's commands (TagGroupCommands), the boxes' entries
// (BoxEntryRules) and the way between the pages (PageChangeRules). The strip page's procedures and
// the measuring commands reach the window as its StripPageForm, the transfer into the catalogue as
// its TransferForm and the import as its ImportForm. The frame, the page changes and the strip page
// are in frmElementDesigner.cpp, the element page in frmElementDesignerElements.cpp, the tag-group
// page in frmElementDesignerTags.cpp.

#include "designers/element/BoxEntryRules.h"
#include "designers/element/ElementDesignerControls.h"
#include "designers/element/ElementDesignerPages.h"
#include "designers/element/ElementListRules.h"
#include "designers/element/ElementTransfer.h"
#include "designers/element/EngravingPanelRules.h"
#include "designers/element/LabelCommands.h"
#include "designers/element/PageChangeRules.h"
#include "designers/element/StripPageForm.h"
#include "designers/element/SupportPlateRules.h"
#include "designers/element/TagGroupCommands.h"
#include "forms/AcceptedBoxes.h"
#include "forms/LoadedOnShow.h"

#include <QDialog>

#include <memory>
#include <string>
#include <vector>

class QButtonGroup;
class QTreeWidgetItem;

class frmElementDesigner : public Forms::LoadedOnShow<QDialog>,
                           private ElementDesigner::ElementDesignerControls,
                           public ElementDesigner::StripPageForm,
                           public ElementTransfer::TransferForm,
                           public ElementDesigner::ImportForm {
public:
    frmElementDesigner(int32_t projectNo, const std::string& userElementName, QWidget* parent = nullptr);
    ~frmElementDesigner() override;

    // Shows the designer of DesignerKind modally; installed from start-up for kinds 1 and 2.
    static void Open(int32_t projectNo, const std::string& userElementName);

    // The window's contract with the measuring dialog and the page rules.
    ElementDesigner::FormState& State() override { return state_; }
    std::string BoxText(int32_t index) const override;
    void SetBoxText(int32_t index, const std::string& text) override;
    ElementDesigner::Page CurrentPage() const override;
    int32_t DirectionIndex() const override;
    bool ConsiderTagCount() const override { return state_.groupKind == 0; }
    void ShowStatusMessage(const std::string& key) override;

    // The tag-group page: lstUserLabels refilled from the user file, the
    // boxes of a group shown and the group stored.
    void GetUserLabels() override;
    bool ApplyTagGroup() override;

    // The strip page and the measuring commands.
    ElementDesigner::UserElementEntry SelectedUserElement() const override;
    std::vector<ElementDesigner::UserLabelEntry> UserLabels() const override;
    void SetDirectionIndex(int32_t index) override;
    ElementDesigner::StripControls StripControlStates() const override;
    void SetStripControls(const ElementDesigner::StripControls& controls) override;
    bool AllowEngraving() const override;
    int32_t EngravingMaterialIndex() const override;
    std::string ThicknessText() const override;
    void SetWaitCursor(bool on) override;
    void SelectUserLabel(int32_t entry) override { SelectLabel(entry); }
    bool CheckDesignFixture() override;
    void ResetStripSections() override;

    // Moving the selected element into the catalogue.
    int32_t SelectedUserElementIndex() const override;
    int32_t UserElementCount() const override;
    void RemoveUserElement(int32_t index) override;
    void SelectUserElement(int32_t index) override;
    std::string ManufacturerText() const override;
    ElementTransfer::PanelState TransferPanel() const override;
    void SetTransferPanel(const ElementTransfer::PanelState& panel) override;

    // Importing an element.
    void RefillUserElements() override { GetUserElements(); }
    std::string UserElementName(int32_t index) const override;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Columns of lstUserElements: the name and three hidden sub-items.
    enum ElementColumn { NameColumn = 0, BasePlateColumn = 1, FixtureColumn = 2, DeviceTypeColumn = 3 };

    void WireStripPage();
    void WireTransfer();
    void WireLabelCommands();
    // Every box the shown page's commands read holds an accepted entry (the focused one checked
    // first): its boxes and the engraving depth that a new element is stored with.
    bool PageBoxesAccepted();
    // lstUserLabels stands on the tag-group page or on the strip page, whichever is shown.
    void PlaceUserLabels(int page);
    void WireElementPage();
    void WireTagPage();

    // The parameter boxes and the engraving panel.
    bool BoxAccepted(int32_t index, const std::string& text);
    void BoxChanged(int32_t index);
    void MarkChanged(bool layoutCommandsToo);
    bool ThicknessAccepted(const std::string& text);
    void StoreEngravingParameter(bool materialChanged);
    void AllowEngravingClick(bool checked);
    void AutomaticClick(bool checked);

    // The group list and applying a group.
    void ResetTagParameters(bool fillDefaults, bool resetAll);
    void LoadLabelParameter(int32_t entry);
    void UpdateTagControls();
    void LoadEngravingMaterial();
    void SelectLabel(int32_t entry);
    void LabelItemChanged(QTreeWidgetItem* current);
    bool LabelNameEdited(QTreeWidgetItem* item, const QString& name);
    void cmdNewLabelClick();
    void cmdCopyLabelClick();
    void cmdDeleteLabelClick();
    void cmdApplyTagsClick();
    ElementDesigner::TagGroupValues PageOfBoxes() const;

    void Load() override;
    void Unload();
    void InitDesignerControls();
    void EnableElementControls();
    void GetUserElements();
    void GoToParameterPage();
    void PageChanged(int previousPage);
    void ShowPage(ElementDesigner::Page page);
    bool ApplyCurrentPage(bool ok);
    void cmdBackClick();
    void GroupKindClick();
    void ClearOptions(QButtonGroup& group);

    // The element list.
    QTreeWidgetItem* Selected() const;
    std::string SelectedText(int column) const;
    void SetSelectedText(int column, const std::string& text);
    void ElementRowChanged(QTreeWidgetItem* current, QTreeWidgetItem* previous);
    bool ElementNameEdited(QTreeWidgetItem* item, const QString& name);
    void cmdNewClick();
    void cmdDeleteClick();
    void SelectQuietly(QTreeWidgetItem* item);

    // The support plate.
    void SetSupportPlateList(bool byDeviceType);
    void optGetBasePlateTypeClick();
    void optSelectBasePlateTypeClick();
    void optSelectFullSizeClick();
    void cmbSupportPlatesClick(int index);
    void PictureClick(ElementDesigner::Picture picture);
    void ShowBasePlatePictures(const std::string& basePlateType);
    void LoadElement() override;
    void ResetBasePlate() override;

    ElementDesigner::FormState state_;
    // The page rules over the window's boxes and state.
    ElementDesigner::ElementListRules elements_{*this};
    ElementDesigner::SupportPlateRules plates_{state_};
    ElementDesigner::EngravingPanelRules engraving_{state_};
    ElementDesigner::TagGroupCommands tags_{*this};
    ElementDesigner::BoxEntryRules boxes_{*this};
    ElementDesigner::PageChangeRules pages_{state_};
    AcceptedBoxes accepted_;
    std::unique_ptr<ElementDesigner::StripProcedures> strips_;
    bool waitCursor_ = false;
    bool unloaded_ = false;
    bool listQuiet_ = false;   // the list's selection changes by code
    bool comboQuiet_ = false;  // cmbSupportPlates is refilled
    bool labelsQuiet_ = false; // the group list's selection changes by code
    int currentPage_ = 0;
};
