#pragma once
// frmImport: the modal window in which the operator takes marking texts out of a foreign file. It
// reads the file into the raw grid fgdRawData (the first read starts once the window shows), lets
// the operator copy cells into the target grid fgdSelectedData, one tag a row and one text line a
// column, and on Done writes the target rows into the marking editor's grid. The rules are plain code
// (ImportDispatch.h, CopyCellRange.h, ImportOptions.h); the window wires its controls to them.
//
// A read lets the window's events run at most every 50 ms, so that Cancel stops it after its current
// row; Done and closing the window during a read stop it too and act once the reader has returned.

#include "import/CopyCellRange.h"
#include "import/ImportDispatch.h"
#include "import/ImportOptions.h"

#include <QDialog>

#include <string>

class ImportGridModel;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;
class SplitterBar;

class frmImport : public QDialog {
public:
    // Done writes the target rows into grid; the window stands over parent.
    explicit frmImport(MarkingEditorRules::EditGrid& grid, QWidget* parent = nullptr);
    ~frmImport() override;

    // The full path of the file to import; set before the window is shown.
    void ImportFile(const std::string& path);
    // False only after Done handed rows over.
    bool CancelImport() const { return !importDone_; }

    // The marking editor's import window, run modally. True when cancelled.
    static bool Run(const std::string& importFile, MarkingEditorRules::EditGrid& grid);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class ReadSink;

    void BuildControls();
    void InitializeImportForm();
    bool LoadImportFile();
    void EnableSeparatorControls(bool enable);
    void ShowStatus(const std::string& text, bool warning);
    Import::SeparatorChoice Separators() const;
    Import::TextOptions ReadOptions() const;
    void CopyCells(const Import::CellRange& range);
    void CopySelection();
    void Done();
    void MoveSplitter(int wantedLeftPixels);
    void PlaceGrids();
    void LayOutTargetGrid();
    int Px(int twips) const;
    int Twips(int pixels) const;

    MarkingEditorRules::EditGrid& grid_;
    std::string importFile_;
    Import::FileKind kind_ = Import::FileKind::Text;
    bool loadPending_ = false;
    bool isReading_ = false;
    bool cancelRequested_ = false;
    bool importDone_ = false;
    // Done or a close asked for during a read, done once the reader returned.
    bool doneAfterRead_ = false;
    bool closeAfterRead_ = false;
    int splitterTwips_ = 0;

    Import::SheetChoice sheets_;
    Import::ImportGrid rawData_;
    Import::ImportGrid selectedData_;
    ImportGridModel* rawModel_ = nullptr;
    ImportGridModel* selectedModel_ = nullptr;
    QTableView* fgdRawData_ = nullptr;
    QTableView* fgdSelectedData_ = nullptr;
    SplitterBar* picMove_ = nullptr;
    QGroupBox* fraSheetsAndTables_ = nullptr;
    QListWidget* lstSheetsAndTables_ = nullptr;
    QGroupBox* fraSeparators_ = nullptr;
    QRadioButton* optSeparators_ = nullptr;
    QRadioButton* optFixedLen_ = nullptr;
    QCheckBox* chkTab_ = nullptr;
    QCheckBox* chkSpace_ = nullptr;
    QCheckBox* chkComma_ = nullptr;
    QCheckBox* chkSemicolon_ = nullptr;
    QLabel* lblOther_ = nullptr;
    QLineEdit* txtOther_ = nullptr;
    QLineEdit* txtFixedLen_ = nullptr;
    QGroupBox* fraOptions_ = nullptr;
    QCheckBox* chkOverwrite_ = nullptr;
    QCheckBox* chkEmpty_ = nullptr;
    QCheckBox* chkLeftToRight_ = nullptr;
    QGroupBox* fraApply_ = nullptr;
    QPushButton* cmdCopySelection_ = nullptr;
    QPushButton* cmdCopyAll_ = nullptr;
    QPushButton* cmdDone_ = nullptr;
    QPushButton* cmdCancel_ = nullptr;
    QStatusBar* sbrMessage_ = nullptr;
    QLabel* statusPicture_ = nullptr;
    QLabel* statusText_ = nullptr;
};
