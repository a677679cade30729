#pragma once
// The controls of the element designer's window, built and laid out: the element page (the user
// element list and its commands, the support-plate frame with its pictures, the element kind, the
// engraving panel and the transfer panel), the tag-group page, the strip page, Close and Back and the
// status line. Nothing is wired here: frmElementDesigner connects them to the page rules.

#include "designers/element/BasePlatePictures.h"
#include "designers/element/ElementDesignerTables.h"

#include <array>
#include <map>
#include <string>
#include <vector>

class NumberBox;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDialog;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QVBoxLayout;
class QWidget;

namespace ElementDesigner {

// The parameter boxes txtParameter(0) to txtParameter(18): 0 to 7 on the tag-group page, 8 to 18 on
// the strip page.
inline constexpr int ParameterBoxCount = 19;

struct ElementDesignerControls {
    // Builds every control on the window and its three pages.
    void BuildControls(QDialog& window);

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

private:
    void BuildElementPage(QDialog& window, QWidget* page);
    void BuildPictures(QWidget* area);
    void BuildTagPage(QWidget* page);
    void BuildStripPage(QWidget* page);
};

} // namespace ElementDesigner
