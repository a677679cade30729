#pragma once
// The element designer window of the plotter and the engraver designer (DesignerKind 1 or 2): the
// element page with the user element list, the support plate and the element kind, the tag-group
// page and the strip page, one enabled at a time. Its rules are plain code (ElementDesignerTables,
// ElementDesignerList, TagGroupPage, and TagGroupStore for the user file); this class wires them to
// the controls. The tag-group page's procedures are in frmElementDesignerTags.cpp, the strip page's and the
// measuring commands come from ElementDesigner::MakeStripProcedures and reach the window as its StripPageForm
// (frmElementDesignerStrips.cpp); the label editors' and exchange commands are LabelCommands'
// (frmElementDesignerCommands.cpp).

#include "designers/element/BasePlatePictures.h"
#include "designers/element/BoxEntryRules.h"
#include "designers/element/ElementDesignerPages.h"
#include "designers/element/ElementListRules.h"
#include "designers/element/ElementTransfer.h"
#include "designers/element/EngravingPanelRules.h"
#include "designers/element/LabelCommands.h"
#include "designers/element/StripPageForm.h"
#include "designers/element/SupportPlateRules.h"
#include "designers/element/TagPageRules.h"
#include "shell/forms/AcceptedBoxes.h"

#include <QDialog>

#include <array>
#include <map>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

class frmElementDesigner : public QDialog,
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
    bool isCopy() const { return state_.isCopy; }
    // The corner radius of the shown group's tags; a new value marks the parameters changed.
    void SetFrameRadius(int32_t radius);

    // The tag-group page (frmElementDesignerTags.cpp): lstUserLabels refilled from the user file, the
    // boxes of a group shown and the group stored.
    void GetUserLabels() override;
    bool ApplyTagGroup() override;

    // The strip page and the measuring commands (frmElementDesignerStrips.cpp).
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

    // Moving the selected element into the catalogue (frmElementDesignerTransfer.cpp).
    int32_t SelectedUserElementIndex() const override;
    int32_t UserElementCount() const override;
    void RemoveUserElement(int32_t index) override;
    void SelectUserElement(int32_t index) override;
    std::string ManufacturerText() const override;
    ElementTransfer::PanelState TransferPanel() const override;
    void SetTransferPanel(const ElementTransfer::PanelState& panel) override;

    // Importing an element (frmElementDesignerCommands.cpp).
    void RefillUserElements() override { GetUserElements(); }
    std::string UserElementName(int32_t index) const override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    // Columns of lstUserElements: the name and three hidden sub-items.
    enum ElementColumn { NameColumn = 0, BasePlateColumn = 1, FixtureColumn = 2, DeviceTypeColumn = 3 };

    void BuildElementPage(QWidget* page);
    void BuildPictures(QWidget* area);
    void BuildTagPage(QWidget* page);
    void BuildStripPage(QWidget* page);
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

    // The parameter boxes and the engraving panel (frmElementDesignerBoxes.cpp).
    bool BoxAccepted(int32_t index, const std::string& text);
    void BoxChanged(int32_t index);
    void MarkChanged(bool layoutCommandsToo);
    bool ThicknessAccepted(const std::string& text);
    void StoreEngravingParameter(bool materialChanged);
    void AllowEngravingClick(bool checked);
    void AutomaticClick(bool checked);

    // The group list and applying a group (frmElementDesignerTags.cpp).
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

    void Load();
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
    ElementDesigner::TagPageRules tags_{*this};
    ElementDesigner::BoxEntryRules boxes_{*this};
    AcceptedBoxes accepted_;
    std::unique_ptr<ElementDesigner::StripProcedures> strips_;
    bool loaded_ = false;
    bool waitCursor_ = false;
    bool unloaded_ = false;
    bool listQuiet_ = false;   // the list's selection changes by code
    bool comboQuiet_ = false;  // cmbSupportPlates is refilled
    bool labelsQuiet_ = false; // the group list's selection changes by code
    int currentPage_ = 0;

    QTabWidget* sstDesigner_ = nullptr;
    QTreeWidget* lstUserElements_ = nullptr;
    QPushButton *cmdNew_ = nullptr, *cmdDelete_ = nullptr, *cmdImport_ = nullptr, *cmdExport_ = nullptr,
                *cmdTransfer_ = nullptr, *cmdEdit_ = nullptr;
    QGroupBox* fraBasePlate_ = nullptr;
    QRadioButton *optGetBasePlateType_ = nullptr, *optSelectBasePlateType_ = nullptr,
                 *optSelectFullSize_ = nullptr;
    QButtonGroup* plateOptions_ = nullptr;
    QComboBox* cmbSupportPlates_ = nullptr;
    QLabel* lblSelectedSupportPlate_ = nullptr;
    std::map<ElementDesigner::Picture, ElementDesigner::PictureBox*> pictures_;
    std::map<std::string, QLabel*> pictureCaptions_;
    QGroupBox* fraElement_ = nullptr;
    QRadioButton *optSingleGroup_ = nullptr, *optMultipleGroups_ = nullptr, *optStrips_ = nullptr;
    QButtonGroup* kindOptions_ = nullptr;
    QGroupBox* fraEngravingMaterial_ = nullptr;
    QComboBox* cmbEngravingMaterial_ = nullptr;
    NumberBox* txtThickness_ = nullptr;
    QCheckBox* chkAllowEngraving_ = nullptr;
    QGroupBox* fraTransferData_ = nullptr;
    QComboBox* cmbManufacturer_ = nullptr;
    QPushButton *cmdOK_ = nullptr, *cmdCancel_ = nullptr;

    QTreeWidget* lstUserLabels_ = nullptr;
    QVBoxLayout *tagListColumn_ = nullptr, *stripListColumn_ = nullptr;
    QPushButton *cmdNewLabel_ = nullptr, *cmdCopyLabel_ = nullptr, *cmdDeleteLabel_ = nullptr;
    QGroupBox* fraLabelParameter_ = nullptr;
    std::vector<NumberBox*> txtParameter_;
    QComboBox* cmbOrientation_ = nullptr;
    QSpinBox* upDownOutline_ = nullptr;
    QLineEdit* txtTagOutline_ = nullptr;
    QPushButton *cmdApplyTags_ = nullptr, *cmdMeasureTags_ = nullptr, *cmdDrillingsAndFrames_ = nullptr,
                *cmdLabelLayout_ = nullptr;
    QCheckBox* chkAutomatic_ = nullptr;

    QGroupBox *fraStripParameter_ = nullptr, *fraStripLayout_ = nullptr;
    QComboBox* cmbDirection_ = nullptr;
    QPushButton *cmdApplyStrips_ = nullptr, *cmdMeasureStrips_ = nullptr;
    QLabel* lblPartition_ = nullptr;
    // The five section rows: lblSection(i), lblMM(6 + i) and cmdPartition(i) beside box 14 + i.
    std::array<QLabel*, 5> lblSection_{}, lblSectionMM_{};
    std::array<QPushButton*, 5> cmdPartition_{};

    QPushButton *cmdClose_ = nullptr, *cmdBack_ = nullptr;
    QLabel* statusArrow_ = nullptr;
    QLabel* statusText_ = nullptr;
};
