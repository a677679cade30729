#pragma once
// The support-plate finder: which support plate carries which catalogue elements, searched by
// support-plate or element name and restricted to a manufacturer, with its report and the export of
// an element. Its rules are SupportPlateFinder's; this class wires the controls.

#include "forms/LoadedOnShow.h"
#include "printing/SupportPlateFinder.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class QTreeWidget;

class frmSupportPlates : public Forms::LoadedOnShow<QDialog> {
    Q_OBJECT

public:
    explicit frmSupportPlates(QWidget* parent = nullptr);

    SupportPlates::Finder& finder() { return finder_; }
    // Builds the report from the present filters and shows its preview modally.
    void PrintSupportPlates();

private:
    void Load() override;
    void ShowFinder();

    SupportPlates::Finder finder_;
    QLineEdit* txtSearch_;
    QComboBox* cmbManufacturer_;
    QLabel* adoDataControl_;
    QLineEdit* txtFixtureID_;
    QLineEdit* txtSupportPlateName_;
    QTreeWidget* lstElements_;
    QToolButton* btnPrint_;
    QToolButton* btnExport_;
    bool showing_ = false;
};

// The finder, modal.
void ShowSupportPlates(QWidget* owner = nullptr);
